/*
 * The game's start runs as a chain of short turns, each naming its successor and asking the page
 * to call back. Run sets up the shared state and asks for the clip store; the page's answer then
 * leads to rendering or straight to launching. Rendering repeats its turn until the clips are done
 * and kept, after which the launch steps run one by one. The state lives until the last step or
 * the first that returns false.
 */
#include "platform/web/WebStart.h"

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipRendering.h"
#include "engine/data/LoadError.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

EM_JS(void, skyquill_page_open_clip_store, (const char* folder),
      { Module.skyquillPage.openClipStore(UTF8ToString(folder)); });
EM_JS(void, skyquill_page_starting, (int done, int total), { Module.skyquillPage.starting(done, total); });
EM_JS(void, skyquill_page_clips_ready, (int rendered), { Module.skyquillPage.clipsReady(rendered); });
EM_JS(void, skyquill_page_launched, (), { Module.skyquillPage.launched(); });
// A message to itself: the next task at once, where a timer would wait its 4 ms.
EM_JS(void, skyquill_page_next_turn, (), { Module.skyquillPage.nextTurn(); });

namespace platform {

namespace {

struct Start {
    Start(std::filesystem::path sounds, const std::filesystem::path& clipFolder, WebStart::LaunchSteps launchSteps)
        : soundsJson(std::move(sounds)), cache(clipFolder), launch(std::move(launchSteps)) {}

    std::filesystem::path soundsJson;
    engine::ClipCache cache;
    WebStart::LaunchSteps launch;
    std::size_t launched = 0;
    // Empty until the clip store has answered.
    std::optional<engine::ClipRendering> rendering;
};

// One page, one start.
std::unique_ptr<Start> start;
// One turn can wait at a time; naming another replaces it.
void (*nextTurn)() = nullptr;

void InNextTurn(void (*turn)()) {
    nextTurn = turn;
    skyquill_page_next_turn();
}

void LaunchNextTurn();

void LaunchStep() {
    // The index moves on before the step runs. The list needs at least one step, as the first is
    // called without a check.
    const bool goesOn = start->launch[start->launched++]();
    if (goesOn && start->launched < start->launch.size()) {
        LaunchNextTurn();
        return;
    }
    // The step has returned by now, so its function object can be destroyed with the rest.
    start.reset();
    WebStart::Ended();
}

void LaunchNextTurn() { InNextTurn(&LaunchStep); }

void KeepClips() {
    engine::ClipRendering& rendering = *start->rendering;
    // Stored with the same recipe text that the read on a later visit passes.
    start->cache.Write(rendering.text(), rendering.TakeClips());
    skyquill_page_clips_ready(static_cast<int>(rendering.total()));
}

void RenderTurn() {
    engine::ClipRendering& rendering = *start->rendering;
    try {
        rendering.Step();
    } catch (const engine::LoadError&) {
        // Nothing is kept, but the launch goes on, so that the session's own load reports the
        // error.
        LaunchNextTurn();
        return;
    }
    // Sent before the check for the end, so the last clip is counted too.
    skyquill_page_starting(static_cast<int>(rendering.rendered()), static_cast<int>(rendering.total()));
    if (!rendering.done()) {
        InNextTurn(&RenderTurn);
        return;
    }
    KeepClips();
    LaunchNextTurn();
}

}  // namespace

void WebStart::Run(const std::filesystem::path& soundsJson, const std::filesystem::path& clipFolder,
                   LaunchSteps launch) {
    // Set before the page is asked, because an answer that finds no start is ignored.
    start = std::make_unique<Start>(soundsJson, clipFolder, std::move(launch));
    skyquill_page_open_clip_store(clipFolder.c_str());
}

void WebStart::Ended() { skyquill_page_launched(); }

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyquill_start_turn() {
    // The slot is cleared before the call, since the turn may fill it with its successor; clearing
    // it afterwards would lose that.
    if (void (*turn)() = std::exchange(nextTurn, nullptr)) turn();
}

// The page has filled the clip cache's folder from its store, or found none.
EMSCRIPTEN_KEEPALIVE void skyquill_clip_store_opened() {
    if (!start) return;
    try {
        start->rendering.emplace(start->soundsJson);
    } catch (const engine::LoadError&) {
        LaunchNextTurn();
        return;
    }
    // A stored render is read whole here, so one that is damaged is rendered and stored again.
    if (start->cache.Read(start->rendering->text())) {
        // Zero says that no clip was rendered on this visit.
        skyquill_page_clips_ready(0);
        LaunchNextTurn();
        return;
    }
    InNextTurn(&RenderTurn);
}

}  // extern "C"

}  // namespace platform
