/*
 * Picks the player the options ask for; only the casual one is handed the seed.
 */
#include "app/BuiltInPlayer.h"

#include "app/AutoPlayer.h"
#include "app/CasualPlayer.h"
#include "app/CommandLine.h"

namespace app {

std::unique_ptr<BuiltInPlayer> BuiltInPlayer::Make(engine::Engine& engine, const Options& options) {
    if (options.casual) return std::make_unique<CasualPlayer>(engine, options.seed);
    return std::make_unique<AutoPlayer>(engine);
}

}  // namespace app
