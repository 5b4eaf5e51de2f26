#pragma once

#include <string>

namespace engine {

// What is wrong with a sound recipe and where, as a JSON path inside it ("" for
// the recipe as a whole).
struct RecipeError {
    std::string path;
    std::string message;
};

}  // namespace engine
