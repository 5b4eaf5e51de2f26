#pragma once

#include "engine/render/DrawItem.h"

#include <string>
#include <vector>

namespace app {

// The frame statistics shown in a corner with --fps: the average time of
// one engine tick and of one draw, and the frames drawn a second, renewed
// twice a second so the figures can be read.
class FrameStats {
public:
    static constexpr double kRefreshSeconds = 0.5;

    // One display frame: the real time since the last one, the ticks it ran
    // and the time they took, and the time its draw took.
    void Record(double frameSeconds, int ticks, double tickSeconds, double drawSeconds);

    // Empty until the first refresh.
    const std::string& text() const { return text_; }
    // A dark strip with the text, top-left, in reference pixels.
    void AppendDrawItems(std::vector<engine::DrawItem>& items) const;

private:
    void Refresh();

    double elapsed_ = 0.0;
    int frames_ = 0;
    int ticks_ = 0;
    double tickSeconds_ = 0.0;
    double drawSeconds_ = 0.0;
    std::string text_;
};

}  // namespace app
