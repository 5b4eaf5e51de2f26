// The browser build: the game on the page's canvas. The page passes its
// address's parameters as arguments (--scene, --seed, --autoplay, and
// --fast for ticks unthrottled) and calls into the module for its events
// and for the harness (platform/web/PageCalls).

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/PageHarness.h"
#include "app/Session.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebStart.h"

#include "engine/audio/ClipCache.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kFastFlag = "--fast";

// --fast is the page's own; the rest are the game's flags.
bool TakeFastFlag(std::vector<std::string_view>& arguments) {
    const auto before = arguments.size();
    std::erase(arguments, kFastFlag);
    return arguments.size() != before;
}

// The game is kept for the page's whole life.
std::unique_ptr<app::Boot> boot;

// The game's steps between the page's turns: the session built, the sound
// and the display opened, then run.
platform::WebStart::LaunchSteps LaunchSteps(platform::WebPlatform& page, const app::Options& options) {
    const auto build = [&page, &options] {
        boot = app::Boot::Open(page, options, std::cerr);
        return boot != nullptr;
    };
    const auto openDevices = [] {
        if (boot->OpenDevicesOrReport()) return true;
        boot.reset();
        return false;
    };
    const auto run = [] {
        if (!boot->RunOrReport()) {
            boot.reset();
            return false;
        }
        static app::PageHarness harness(boot->session());
        // The page records every run, so its link can always be made once
        // flown; the page's share resolves it against its own address.
        boot->session().services().app().SetRunLinkSource([]() -> std::optional<std::string> {
            const std::string text = harness.RecordedRun();
            if (text.empty()) return std::nullopt;
            return "?replay=" + text;
        });
        platform::PageCalls::Serve(harness);
        return true;
    };
    return {build, openDevices, run};
}

}  // namespace

// The browser's frames and the start's later turns go on after main returns.
int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool fast = TakeFastFlag(arguments);
    const auto parsed = app::CommandLine::Parse(arguments);
    if (!parsed) {
        std::cerr << parsed.error() << "\n";
        platform::WebStart::Ended();
        return app::kExitBadInput;
    }
    static platform::WebPlatform page(fast);
    static const app::Options options = parsed.value();
    const std::filesystem::path assets = options.assets.value_or(app::Session::DefaultAssetsDir());
    // The folder the session's clip cache reads.
    platform::WebStart::Run(assets / "sounds.json", engine::ClipCache::DefaultFolder("skyquill"),
                            LaunchSteps(page, options));
    return app::kExitOk;
}
