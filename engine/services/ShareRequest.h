#pragma once

#include <string>

namespace engine {

// A link to share on the social network; an empty picture means none.
struct ShareRequest {
    std::string link;
    std::string title;
    std::string description;
    std::string picture;
};

}  // namespace engine
