/*
 * Collects harmless code that resembles refused maths calls: engine::Maths functions, members
 * named log and exp, and calls quoted in text.
 */
#include "engine/core/Maths.h"

#include <cmath>

// Comments may say sin(x) or std::uniform_int_distribution freely.
struct Sink {
    int log() const;
    float exp() const;
};

float Allowed(const Sink& sink, float angle, const char* text) {
    const float length = std::sqrt(angle) + std::fmod(angle, 2.0f) + std::fabs(angle);
    const float turned = engine::Maths::Sin(angle) + engine::Maths::Atan2(angle, 1.0f);
    const float member = sink.exp() + static_cast<float>(sink.log()) + (&sink)->exp();
    const bool named = text[0] == 's' && std::string_view(text) != "cos(1)";
    // These names merely begin with cos, sin and exp, so matching must respect whole names.
    const float cosine = 1.0f, sine = cosine, expected = sine; /* tan(1) in a comment */
    return length + turned + member + (named ? expected : 0.0f);
}
