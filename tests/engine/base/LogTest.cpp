/*
 * Swaps in a recording sink, logs through both entry points, and checks the filled-in text and the
 * numeric level.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Log, SinkReceivesFormattedTextsWithTheirLevel) {
    std::vector<std::pair<int, WString>> got;
    LogSink old =
        SetLogSink([&](int level, const WString& text) { got.emplace_back(level, text); });
    LogFormat(LogError, u"CCBottomPanel::SetValue: id (%d) more than element size (%d)", 9, 4);
    Log(LogInfo, u"plain");
    // got is captured by reference, so the old sink returns before the vector goes away.
    SetLogSink(old);
    Log(LogInfo, u"discarded");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 2);
    EXPECT_EQ(got[0].second, u"CCBottomPanel::SetValue: id (9) more than element size (4)");
    EXPECT_EQ(got[1].second, u"plain");
}

}  // namespace
