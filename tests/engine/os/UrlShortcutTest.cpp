/*
 * Shortcut parsing is checked on plain text, and opening on real files in a temporary folder. For
 * opening, a fixture swaps the process starter for one that only records its arguments, so no
 * browser is launched. The last test leaves the real starter in place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/os/TempHome.h"
#include "engine/os/UrlShortcut.h"

namespace {

TEST(UrlShortcutTest, ReadsTheAddressOfTheUrlLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/play\r\n", "https://example.org/play"},
        {"[InternetShortcut]\nIconIndex=0\nurl = http://example.org/?a=1&b=2 \n",
         "http://example.org/?a=1&b=2"},
        {"URL=https://first.example\nURL=https://second.example\n", "https://first.example"},
        {"[InternetShortcut]\n", ""},
        {"", ""},
        {"URL=\n", ""},
        {"URLX=https://example.org\n", ""},
        // Only web addresses, never something xdg-open would take as a file, a program
        // or an option of its own.
        {"URL=file:///etc/passwd\n", ""},
        {"URL=--help\n", ""},
        {"URL=/usr/bin/xterm\n", ""},
        {"URL=https://example.org/a b\n", ""},
        {"URL=https://example.org/\x01\n", ""},
    };
    for (const auto& [text, url] : cases) {
        EXPECT_EQ(ReadShortcutUrl(text), url) << text;
    }
}

class RecordedSpawn : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda holds this, so TearDown must put the earlier function back before the fixture
        // is destroyed.
        previous_ = SetSpawnFunction([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return true;
        });
    }
    void TearDown() override { SetSpawnFunction(previous_); }

    TempHome home;
    std::vector<std::vector<std::string>> calls;

  private:
    SpawnFunction previous_;
};

TEST_F(RecordedSpawn, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    const std::string path = home.Sub("play.url");
    // A shell would act on these characters; they must arrive unchanged within a single argument.
    std::ofstream(path) << "[InternetShortcut]\nURL=https://example.org/$(reboot);x\n";
    EXPECT_TRUE(OpenUrlShortcut(path));
    // ASSERT, because calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.org/$(reboot);x"}));
}

TEST_F(RecordedSpawn, NoAddressStartsNothing) {
    EXPECT_FALSE(OpenUrlShortcut(home.Sub("missing.url")));
    const std::string path = home.Sub("play.url");
    std::ofstream(path) << "[InternetShortcut]\n";
    EXPECT_FALSE(OpenUrlShortcut(path));
    EXPECT_TRUE(calls.empty());
}

TEST(UrlShortcutSpawnTest, RealSpawnReportsAProgramThatIsNotThere) {
    // The real starter: a program missing from PATH is a failure, not a hang.
    TempHome home;
    const std::string path = home.Sub("play.url");
    std::ofstream(path) << "URL=https://example.org\n";
    const char* savedPath = std::getenv("PATH");
    const std::string saved = savedPath ? savedPath : "";
    // PATH now names only the temporary folder, which holds no xdg-open. TempHome does not restore
    // PATH, so the test does it itself.
    setenv("PATH", home.Path().c_str(), 1);
    EXPECT_FALSE(OpenUrlShortcut(path));
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
