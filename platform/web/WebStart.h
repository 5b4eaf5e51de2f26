#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace platform {

// The page's start spread over turns of its event loop, so that no one task
// holds the page long and its loading bar moves on: the clip cache's folder
// filled from the browser's store, the sounds rendered a clip a turn unless
// an earlier visit kept them (then kept in the cache and the store), and the
// game launched in turns of its own, its session reading the clips from the
// cache.
class WebStart {
public:
    // Each step a turn, in order: together they build and run the game; one
    // that returns false (having reported why) ends the start. A recipe file
    // that cannot be rendered is left to the session's own load, which
    // reports it.
    using LaunchSteps = std::vector<std::function<bool()>>;
    static void Run(const std::filesystem::path& soundsJson, const std::filesystem::path& clipFolder,
                    LaunchSteps launch);
    // Tells the page the start is over, the game launched or not.
    static void Ended();
};

}  // namespace platform
