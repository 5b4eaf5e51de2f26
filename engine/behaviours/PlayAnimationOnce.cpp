/*
 * Steps a sprite through a list of frames by the game time passed since enabling, then ends its
 * object. Enabling records the start time and shows the first frame; each update turns elapsed
 * time into an index, and one past the list switches the object off or destroys it.
 */
#include "engine/behaviours/PlayAnimationOnce.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

void FieldTraits<FrameRate>::Read(const nlohmann::json& j, FrameRate& v, ReadContext&) {
    const std::optional<double> rate = detail::NumberOf(j);
    // The negated range refuses a missing number together with one outside it; *rate is read only
    // once it exists.
    if (!rate || !(*rate > 0.0 && *rate <= FrameRate::kMax)) {
        throw FieldError{"expected a frame rate above 0 and at most 1000, got " + detail::Dump(j)};
    }
    v = static_cast<float>(*rate);
}

void FieldTraits<FrameRate>::Write(FrameRate v, nlohmann::json& out) { FieldTraits<float>::Write(v.value, out); }

void PlayAnimationOnce::Register(TypeBuilder<PlayAnimationOnce>& t) {
    t.field("frames", &PlayAnimationOnce::frames)
        .field("framesPerSecond", &PlayAnimationOnce::framesPerSecond)
        .field("destroyWhenDone", &PlayAnimationOnce::destroyWhenDone)
        .state("startTime", &PlayAnimationOnce::startTime_);
}

void PlayAnimationOnce::OnEnable() {
    renderer_ = GetComponent<SpriteRenderer>();
    startTime_ = Time::time;
    if (!frames.empty()) Show(0);
}

void PlayAnimationOnce::Update() {
    // From game time itself: summing frame times would drift off the frame boundaries.
    const double elapsed = Time::time - startTime_;
    // At 12 frames a second, 0.3 s elapsed gives floor(3.6), frame 3. An empty list finishes at
    // its first update.
    const auto frame = static_cast<std::size_t>(std::floor(elapsed * framesPerSecond));
    if (frame >= frames.size()) {
        Finish();
    } else {
        Show(frame);
    }
}

void PlayAnimationOnce::Show(std::size_t frame) {
    if (renderer_ && renderer_->sprite != frames[frame]) renderer_->sprite = frames[frame];
}

void PlayAnimationOnce::Finish() {
    if (destroyWhenDone) {
        gameObject().world().Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace engine
