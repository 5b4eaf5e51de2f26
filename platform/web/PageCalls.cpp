// The functions the page calls into the module, for its events and for the
// harness it offers tests.

#include "platform/web/PageCalls.h"

#include "engine/platform/PageClient.h"
#include "platform/web/WebDisplay.h"
#include "platform/web/WebSocialClient.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

EM_JS(void, skyquill_page_saved, (), { Module.skyquillPage.saved(); });

namespace platform {

namespace {

// One page, one game: the browser's frames outlive main.
engine::PageClient* client = nullptr;
WebDisplay* display = nullptr;
WebSocialClient* social = nullptr;

// The reply stays valid until the next call.
std::string reply;

WebInput::Phase ToPhase(int phase) { return static_cast<WebInput::Phase>(phase); }

// The control's centre and size in page pixels.
std::string PageControl(const std::optional<engine::Rect>& control) {
    if (!control || !display) return "null";
    const engine::Letterbox& letterbox = display->input().letterbox();
    const engine::Vector2 centre = letterbox.ReferenceToWindow(control->center());
    return nlohmann::json({{"x", centre.x},
                           {"y", centre.y},
                           {"width", control->width * letterbox.scale},
                           {"height", control->height * letterbox.scale}})
        .dump();
}

}  // namespace

void PageCalls::Serve(engine::PageClient& game) { client = &game; }

void PageCalls::ServeShares(WebSocialClient& shares) { social = &shares; }

void PageCalls::Attach(WebDisplay& opened) { display = &opened; }

void PageCalls::Detach(WebDisplay& closed) {
    if (display == &closed) display = nullptr;
}

extern "C" {

// `timeStamp`: the event's, in milliseconds of the page's clock.
EMSCRIPTEN_KEEPALIVE void skyquill_touch(int phase, int identifier, float x, float y, double timeStamp) {
    if (display) display->input().OnTouch(ToPhase(phase), identifier, {x, y}, display->EventSeconds(timeStamp));
}

EMSCRIPTEN_KEEPALIVE void skyquill_mouse(int phase, float x, float y, double timeStamp) {
    if (display) display->input().OnMouse(ToPhase(phase), {x, y}, display->EventSeconds(timeStamp));
}

EMSCRIPTEN_KEEPALIVE void skyquill_back() {
    if (display) display->input().OnBackKey();
}

// The page's size and its safe-area insets, in CSS pixels.
EMSCRIPTEN_KEEPALIVE void skyquill_resize(int width, int height, int left, int top, int right, int bottom) {
    if (display) display->input().SetPageSize(width, height, {left, top, right, bottom});
}

EMSCRIPTEN_KEEPALIVE void skyquill_visible(int visible) {
    if (display) display->SetVisible(visible != 0);
}

// Once told, the page copies a preference file that changed to its storage.
EMSCRIPTEN_KEEPALIVE void skyquill_save() {
    if (!client) return;
    client->SaveNow();
    skyquill_page_saved();
}

// The page put another page's stored values into the preference file.
EMSCRIPTEN_KEEPALIVE void skyquill_prefs_changed() {
    if (client) client->ReloadPrefs();
}

// How the share sheet closed: 0 shared, 1 cancelled, 2 failed (`reason`).
EMSCRIPTEN_KEEPALIVE void skyquill_share_ended(int how, const char* reason) {
    if (!social) return;
    const std::string failure = how == 2 ? std::string(reason) : std::string();
    social->Ended({how == 1, how == 2 && failure.empty() ? "the share failed" : failure});
}

EMSCRIPTEN_KEEPALIVE const char* skyquill_get(const char* field) {
    reply = client ? client->Get(field) : R"({"error":"the game has not started"})";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* skyquill_recorded_run() {
    reply = client ? client->RecordedRun() : std::string();
    return reply.c_str();
}

// `argument` < 0: any argument.
EMSCRIPTEN_KEEPALIVE const char* skyquill_locate(const char* call, int argument) {
    if (!client) return "null";
    const std::optional<int> wanted = argument < 0 ? std::nullopt : std::optional<int>(argument);
    reply = PageControl(client->Locate(call, wanted));
    return reply.c_str();
}

}  // extern "C"

}  // namespace platform
