/*
 * Spells refused maths calls with std::, with a bare :: and unqualified, including f and l
 * suffixes.
 */
#include <cmath>

float Spin(float angle, double turns) {
    float s = std::sin(angle);                      // refused
    s += sinf(angle) + std::cos(angle);             // refused
    s += static_cast<float>(::atan2(turns, 1.0));   // refused
    s += std::atan2f(s, angle);                     // refused
    s += static_cast<float>(std::pow(turns, 2.0));  // refused
    s += std::exp(angle);                           // refused
    s += logf(angle) * tanl(turns);                 // refused
    // The argument sits on the next line, so this line alone must identify the call.
    return s + std::asin(                           // refused
                   angle);
}
