/*
 * Draws through standard distributions, whose results can differ between standard library
 * implementations.
 */
#include <random>

int Odds(std::mt19937_64& generator) {
    std::uniform_int_distribution<int> pick(0, 3);   // refused
    using Spread = std::normal_distribution<float>;  // refused
    return pick(generator) + static_cast<int>(Spread(0.0f, 1.0f)(generator));
}
