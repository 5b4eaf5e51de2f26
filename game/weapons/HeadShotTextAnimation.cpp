#include "game/weapons/HeadShotTextAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/common/Pooling.h"

#include <cmath>

namespace game {

namespace {

// A glyph of the text's font is about this wide for its line's height.
constexpr float kGlyphAspect = 0.55f;
// A text placed just a line above another is clear of it, rounding aside.
constexpr float kClearance = 0.99f;

}  // namespace

void HeadShotTextAnimation::Register(engine::TypeBuilder<HeadShotTextAnimation>& t) {
    t.state("showTime", &HeadShotTextAnimation::showTime)
        .state("shownFor", &HeadShotTextAnimation::shownFor)
        .onReset([] {
            liveTexts.fill({});
            nextSlot = 0;
        });
}

void HeadShotTextAnimation::OnEnable() {
    shownFor = 0.0f;
    KeepClearOfLiveTexts();
    Remember();
}

void HeadShotTextAnimation::Update() {
    shownFor += engine::Time::deltaTime;
    if (shownFor >= showTime) Park(gameObject());
}

void HeadShotTextAnimation::KeepClearOfLiveTexts() {
    const auto* mesh = GetComponent<engine::TextMesh>();
    if (!mesh) return;
    const float height = mesh->LineHeight();
    const float width = static_cast<float>(mesh->text.size()) * height * kGlyphAspect;
    engine::Vector3 at = gameObject().transform().position();
    // Each step clears one text; a stack no higher than the texts remembered.
    for (std::size_t step = 0; step < kRemembered; ++step) {
        const engine::GameObject* cover = LiveTextCovering(at, width, height);
        if (!cover) break;
        at.y = cover->transform().position().y + height;
    }
    gameObject().transform().setPosition(at);
}

const engine::GameObject* HeadShotTextAnimation::LiveTextCovering(engine::Vector3 at, float width, float height) const {
    for (const auto& text : liveTexts) {
        const engine::GameObject* other = text.get();
        if (!other || other == &gameObject() || !other->activeInHierarchy()) continue;
        const engine::Vector3 there = other->transform().position();
        if (std::abs(there.x - at.x) < width && std::abs(there.y - at.y) < height * kClearance) return other;
    }
    return nullptr;
}

void HeadShotTextAnimation::Remember() {
    liveTexts[nextSlot] = &gameObject();
    nextSlot = (nextSlot + 1) % kRemembered;
}

}  // namespace game
