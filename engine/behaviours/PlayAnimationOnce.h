#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {

class SpriteRenderer;

// Shows a list of sprites on its object's SpriteRenderer, one after the
// other at a frame rate of game time, from the first each time it is
// enabled; after the last frame the object is switched off or destroyed.
class PlayAnimationOnce final : public Component {
public:
    std::vector<std::string> frames;
    float framesPerSecond = 12.0f;
    bool destroyWhenDone = false;

    static void Register(TypeBuilder<PlayAnimationOnce>& t);

    void OnEnable() override;
    void Update() override;

private:
    void Show(std::size_t frame);
    void Finish();

    SpriteRenderer* renderer_ = nullptr;
    double startTime_ = 0.0;
};

}  // namespace engine
