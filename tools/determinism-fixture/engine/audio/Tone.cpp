#include <cmath>

// Sound synthesis may use the maths library.
double Tone(double phase) { return std::sin(phase) * std::exp(-phase); }
