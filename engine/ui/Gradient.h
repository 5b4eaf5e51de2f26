#pragma once

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"

#include <vector>

namespace engine {

// A colour that varies along 0..1: colour keys give red, green and blue,
// alpha keys give the opacity, each blended linearly between neighbouring
// keys and held flat before the first and after the last. No colour keys
// means white, no alpha keys means opaque.
class Gradient {
public:
    struct ColorKey {
        Color color;  // its alpha is ignored; alpha keys give the opacity
        float time = 0.0f;
        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
        bool operator==(const AlphaKey&) const = default;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }

    // Keys are kept in time order whatever order they come in.
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    // t is clamped to 0..1.
    Color Evaluate(float t) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

// {"colorKeys": [{"color": [1, 0, 0], "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
template <> struct FieldTraits<Gradient> : detail::PlainCopy<Gradient> {
    static void Read(const nlohmann::json& j, Gradient& v, ReadContext& ctx);
    static void Write(const Gradient& v, nlohmann::json& out);
};

}  // namespace engine
