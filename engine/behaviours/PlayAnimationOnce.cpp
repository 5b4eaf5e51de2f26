#include "engine/behaviours/PlayAnimationOnce.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

namespace {

// Ticks land on frame boundaries only up to float rounding.
constexpr float kFrameSlack = 1e-4f;

}  // namespace

void PlayAnimationOnce::Register(TypeBuilder<PlayAnimationOnce>& t) {
    t.field("frames", &PlayAnimationOnce::frames)
        .field("framesPerSecond", &PlayAnimationOnce::framesPerSecond)
        .field("destroyWhenDone", &PlayAnimationOnce::destroyWhenDone)
        .state("elapsed", &PlayAnimationOnce::elapsed_);
}

void PlayAnimationOnce::OnEnable() {
    renderer_ = GetComponent<SpriteRenderer>();
    elapsed_ = 0.0f;
    if (!frames.empty()) Show(0);
}

void PlayAnimationOnce::Update() {
    elapsed_ += Time::deltaTime;
    const auto frame = static_cast<std::size_t>(std::floor(elapsed_ * framesPerSecond + kFrameSlack));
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
        gameObject().engine().Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace engine
