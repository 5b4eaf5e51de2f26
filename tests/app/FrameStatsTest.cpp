#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

using app::FrameStats;

namespace {

TEST(FrameStatsTest, ShowsAverageTickAndDrawTimesAndTheFrameRateEachRefresh) {
    FrameStats stats;
    // Eight frames a second (0.125 s is exact in binary), two ticks each.
    for (int frame = 0; frame < 3; ++frame) stats.Record(0.125, 2, 0.003, 0.004);
    EXPECT_EQ(stats.text(), "") << "nothing before the first half second";
    stats.Record(0.125, 2, 0.005, 0.008);
    EXPECT_EQ(stats.text(), "tick 1.75 ms   draw 5.00 ms   8 fps");
    // The next half second is measured on its own.
    for (int frame = 0; frame < 4; ++frame) stats.Record(0.125, 1, 0.0005, 0.001);
    EXPECT_EQ(stats.text(), "tick 0.50 ms   draw 1.00 ms   8 fps");
}

TEST(FrameStatsTest, FramesWithoutTicksDoNotDivideByZero) {
    FrameStats stats;
    stats.Record(0.5, 0, 0.0, 0.002);
    EXPECT_EQ(stats.text(), "tick 0.00 ms   draw 2.00 ms   2 fps");
}

// Clear of the menu's coin counters (top left) and of the level's counters
// and buttons (above the bottom strip), between their labels.
TEST(FrameStatsTest, TheTextIsDrawnInAThinStripAtTheBottomsMiddle) {
    FrameStats stats;
    std::vector<engine::DrawItem> items;
    stats.AppendDrawItems(items);
    EXPECT_TRUE(items.empty());
    stats.Record(0.5, 1, 0.001, 0.001);
    stats.AppendDrawItems(items);
    ASSERT_EQ(items.size(), 2u);
    const engine::DrawItem& label = items[1];
    EXPECT_EQ(label.kind, engine::DrawKind::UiText);
    EXPECT_EQ(label.text, stats.text());
    const engine::Rect strip = items[0].rect;
    EXPECT_NEAR(strip.x + strip.width / 2.0f, 960.0f, 1.0f);
    EXPECT_LE(strip.width, 640.0f);
    EXPECT_LE(strip.y + strip.height, 36.0f);
    EXPECT_GE(label.rect.x, strip.x);
    EXPECT_LE(label.rect.y + label.rect.height, strip.y + strip.height);
}

}  // namespace
