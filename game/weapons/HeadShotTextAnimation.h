#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstddef>

namespace game {

// A pooled head-shot text: parks its own object a short while after it is
// switched on. A text that would cover one still showing moves up a line
// above it, so rapid head shots stack instead of piling into one blot.
class HeadShotTextAnimation final : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    static void Register(engine::TypeBuilder<HeadShotTextAnimation>& t);

private:
    // As many as the level's pool shows at once.
    static constexpr std::size_t kRemembered = 8;

    void KeepClearOfLiveTexts();
    const engine::GameObject* LiveTextCovering(engine::Vector3 at, float width, float height) const;
    void Remember();

    // Seconds of game time one text shows.
    float showTime = 0.5f;
    float shownFor = 0.0f;

    static inline std::array<engine::ObjectRef<engine::GameObject>, kRemembered> liveTexts{};
    static inline std::size_t nextSlot = 0;
};

}  // namespace game
