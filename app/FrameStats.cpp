/*
 * Averages frame timings over short windows and draws them as one line of text on a dark strip.
 * Record adds up each frame's times and counts; once a window is full, Refresh formats the
 * averages and starts the next. AppendDrawItems shows the last finished text, which stays the same
 * between refreshes.
 */
#include "app/FrameStats.h"

#include "engine/input/ReferenceScreen.h"
#include "engine/platform/OverlayItems.h"

#include <array>
#include <cstdio>

namespace app {

namespace {

// A thin strip at the bottom's middle: the menu's coin counters sit top left,
// the level's counters and controls above this strip, its labels beside it.
constexpr float kMargin = 12.0f;
constexpr float kStripWidth = 600.0f;
constexpr float kStripHeight = 32.0f;
constexpr float kStripBottom = 2.0f;
constexpr float kFontSize = 22.0f;
constexpr engine::Color kStripColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kTextColor{1.0f, 1.0f, 0.6f, 1.0f};

// A window may hold no ticks at all, and then shows 0.00 instead of dividing by zero.
double PerItemMs(double seconds, int count) { return count > 0 ? seconds * 1000.0 / count : 0.0; }

}  // namespace

void FrameStats::Record(double frameSeconds, int ticks, double tickSeconds, double drawSeconds) {
    elapsed_ += frameSeconds;
    ++frames_;
    ticks_ += ticks;
    tickSeconds_ += tickSeconds;
    drawSeconds_ += drawSeconds;
    // The window closes on the first frame that reaches the limit, so elapsed_ is above zero when
    // Refresh divides by it.
    if (elapsed_ >= kRefreshSeconds) Refresh();
}

void FrameStats::Refresh() {
    std::array<char, 96> line{};
    // With 30 frames in 0.5 s and 0.06 s spent on 30 ticks, the line reads 2.00 ms a tick and 60
    // fps.
    std::snprintf(line.data(), line.size(), "tick %.2f ms   draw %.2f ms   %.0f fps", PerItemMs(tickSeconds_, ticks_),
                  PerItemMs(drawSeconds_, frames_), frames_ / elapsed_);
    text_ = line.data();
    elapsed_ = 0.0;
    frames_ = 0;
    ticks_ = 0;
    tickSeconds_ = 0.0;
    drawSeconds_ = 0.0;
}

void FrameStats::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    if (text_.empty()) return;
    const engine::Rect strip{(engine::ReferenceScreen::kWidth - kStripWidth) / 2.0f, kStripBottom, kStripWidth,
                             kStripHeight};
    // The box goes in before the label, which is inset by the margin on both sides.
    items.push_back(engine::OverlayItems::Box(strip, kStripColor));
    const engine::Rect inside{strip.x + kMargin, strip.y, strip.width - 2 * kMargin, strip.height};
    items.push_back(engine::OverlayItems::Label(inside, text_, kFontSize, kTextColor, engine::TextAnchor::MiddleLeft));
}

}  // namespace app
