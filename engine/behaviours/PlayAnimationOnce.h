#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace engine {

class SpriteRenderer;

// Frames a second of game time. A file may give only a rate above 0 and at
// most kMax: a negative one would count frames backwards past the first.
struct FrameRate {
    static constexpr float kMax = 1000.0f;

    FrameRate(float perSecond = 12.0f) : value(perSecond) {}
    operator float() const { return value; }

    float value;
};

template <> struct FieldTraits<FrameRate> : detail::PlainCopy<FrameRate> {
    static void Read(const nlohmann::json& j, FrameRate& v, ReadContext&);
    static void Write(FrameRate v, nlohmann::json& out);
};

// Shows a list of sprites on its object's SpriteRenderer, one after the
// other at a frame rate of game time, from the first each time it is
// enabled; after the last frame the object is switched off or destroyed.
class PlayAnimationOnce final : public Component {
public:
    std::vector<std::string> frames;
    FrameRate framesPerSecond;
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
