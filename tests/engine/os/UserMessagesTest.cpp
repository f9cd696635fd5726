/*
 * Error messages are followed to both outlets: a replaceable box handler and captured standard
 * error.
 */
#include <gtest/gtest.h>

#include "engine/os/UserMessages.h"

namespace {

TEST(UserMessagesTest, ErrorGoesToTheBoxAndToStandardError) {
    std::vector<std::pair<std::string, std::string>> shown;
    MessageBoxHandler previous =
        SetMessageBoxHandler([&](const std::string& title, const std::string& text) {
            shown.push_back({title, text});
        });
    ::testing::internal::CaptureStderr();
    ShowErrorMessage("Error!", "Some files are corrupt.");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Restored before the ASSERT, which would return early on failure and leave the handler
    // behind.
    SetMessageBoxHandler(previous);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Error!");
    EXPECT_EQ(shown[0].second, "Some files are corrupt.");
    // Searches for the text, leaving room for the title or other wording around it.
    EXPECT_NE(printed.find("Some files are corrupt."), std::string::npos);
}

TEST(UserMessagesTest, WithoutADisplayTheRealBoxDoesNotWait) {
    // The tests run with SDL's dummy video driver: only standard error gets the text.
    ::testing::internal::CaptureStderr();
    // No handler is replaced here; a box waiting for a click would hang the test.
    ShowErrorMessage("Error!", "headless");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("headless"), std::string::npos);
}

}  // namespace
