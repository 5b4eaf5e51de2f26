// The browser build: the game on the page's canvas. The page passes its
// address's parameters as arguments (--scene, --seed, --autoplay, and
// --fast for ticks unthrottled) and calls the functions below for its
// events and for the harness.

#include "app/CommandLine.h"
#include "engine/data/LoadError.h"
#include "platform/web/WebDisplay.h"
#include "platform/web/main/WebGame.h"

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page's game, for the page's whole life (the browser's frames outlive main).
platform::WebGame* game = nullptr;

constexpr std::string_view kFastFlag = "--fast";

// --fast is the page's own; the rest are the game's flags.
bool TakeFastFlag(std::vector<std::string_view>& arguments) {
    const auto before = arguments.size();
    std::erase(arguments, kFastFlag);
    return arguments.size() != before;
}

platform::WebInput::Phase ToPhase(int phase) { return static_cast<platform::WebInput::Phase>(phase); }

std::string reply;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyquill_touch(int phase, int identifier, float x, float y) {
    if (game) game->display().input().OnTouch(ToPhase(phase), identifier, {x, y});
}

EMSCRIPTEN_KEEPALIVE void skyquill_mouse(int phase, float x, float y) {
    if (game) game->display().input().OnMouse(ToPhase(phase), {x, y});
}

EMSCRIPTEN_KEEPALIVE void skyquill_back() {
    if (game) game->display().input().OnBackKey();
}

EMSCRIPTEN_KEEPALIVE void skyquill_resize(int width, int height) {
    if (game) game->display().input().SetPageSize(width, height);
}

EMSCRIPTEN_KEEPALIVE void skyquill_visible(int visible) {
    if (game) game->display().SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void skyquill_save() {
    if (game) game->SavePreferences();
}

// The reply stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* skyquill_get(const char* field) {
    reply = game ? game->Get(field) : R"({"error":"the game has not started"})";
    return reply.c_str();
}

// `argument` < 0: any argument.
EMSCRIPTEN_KEEPALIVE const char* skyquill_locate(const char* call, int argument) {
    reply = game ? game->Locate(call, argument < 0 ? std::nullopt : std::optional<int>(argument)) : "null";
    return reply.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const bool fast = TakeFastFlag(arguments);
    const auto parsed = app::CommandLine::Parse(arguments);
    if (!parsed) {
        std::cerr << parsed.error() << "\n";
        return 2;
    }
    try {
        game = new platform::WebGame(parsed.value(), fast);
        game->Start();
    } catch (const engine::LoadError& error) {
        std::cerr << "skyquill: " << error.what() << "\n";
        return 1;
    } catch (const std::runtime_error& error) {
        std::cerr << "skyquill: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
