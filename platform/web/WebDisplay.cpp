/*
 * Runs the game's frames from the browser's main loop and sends each drawing to the page in one
 * call. Run registers FrameCallback, and RunFrame then advances the clock, the panels and the
 * input before the client's Frame. Draw gathers the list, the panels' items and the top items into
 * one batch. The loop ends when Frame returns false or throws a std::exception, while SetVisible
 * only pauses and resumes it.
 */
#include "platform/web/WebDisplay.h"

#include "engine/platform/FrameClient.h"
#include "engine/render/DrawList.h"
#include "platform/common/Overlay.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebClock.h"

#include <emscripten.h>

#include <exception>
#include <iostream>
#include <stdexcept>

// The page's renderer walks the records (see DrawBatch) after learning the
// strings first seen this frame.
EM_JS(void, skyquill_page_draw, (const float* records, int count, const char* fresh, int freshLength), {
    const first = records >> 2;
    Module.skyquillPage.draw(HEAPF32.subarray(first, first + count * 16), HEAPU8.subarray(fresh, fresh + freshLength));
});

EM_JS(void, skyquill_page_stopped, (), { Module.skyquillPage.stopped(); });

// After every frame the page copies a preference file that changed to its storage.
EM_JS(void, skyquill_page_frame_done, (), { Module.skyquillPage.frameDone(); });

namespace platform {

// The panels are copied into panels_ before being moved into input_; this relies on panels_ being
// declared ahead of input_.
WebDisplay::WebDisplay(engine::InputSystem& input, WebClock& clock, std::vector<Overlay*> panels, bool fast)
    : clock_(clock), panels_(panels), input_(input, std::move(panels)), fast_(fast) {
    PageCalls::Attach(*this);
}

WebDisplay::~WebDisplay() {
    PageCalls::Detach(*this);
    if (running_) emscripten_cancel_main_loop();
}

void WebDisplay::Run(engine::FrameClient& client) {
    client_ = &client;
    running_ = true;
    // Seeds the first frame's elapsed time, which would otherwise count from the clock's zero.
    lastFrame_ = clock_.Seconds();
    // The first 0 leaves the pace to requestAnimationFrame; the second makes the call return, so
    // the display and client must outlive Run.
    emscripten_set_main_loop_arg(&WebDisplay::FrameCallback, this, 0, 0);
    // The timing can only be changed once a main loop is set, hence after the call above.
    if (fast_) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

void WebDisplay::FrameCallback(void* display) { static_cast<WebDisplay*>(display)->RunFrame(); }

// A frame that throws ends the run with its message, as the desktop's would.
void WebDisplay::RunFrame() {
    // The clock moves before it is read: in fast mode this adds 5/60 s, so the panels advance by
    // about 0.083 s a frame.
    clock_.BeginFrame();
    const double frameStart = clock_.Seconds();
    AdvancePanels(frameStart - lastFrame_);
    lastFrame_ = frameStart;
    input_.BeginFrame();
    // Stays false when Frame throws, so an exception takes the same way out as a client that is
    // done.
    bool goOn = false;
    try {
        goOn = client_->Frame();
        skyquill_page_frame_done();
    } catch (const std::exception& error) {
        std::cerr << "skyquill: " << error.what() << "\n";
    }
    if (goOn) return;
    emscripten_cancel_main_loop();
    running_ = false;
    skyquill_page_stopped();
}

void WebDisplay::Draw(const engine::DrawList& list, std::span<const engine::DrawItem> topItems) {
    overlayItems_.clear();
    for (const Overlay* panel : panels_) panel->AppendDrawItems(overlayItems_);
    overlayItems_.insert(overlayItems_.end(), topItems.begin(), topItems.end());
    batch_.Clear();
    // Records keep this order: the game's list, then the panels, then topItems.
    batch_.Add(list.items());
    batch_.Add(overlayItems_);
    const std::string& fresh = batch_.strings().fresh();
    // The records lie back to back, so the first one's address serves for the whole block. The
    // page's side steps 16 floats a record, which must stay equal to kRecordFloats. An empty batch
    // passes null, as front() needs an element.
    skyquill_page_draw(batch_.records().empty() ? nullptr : batch_.records().front().data(),
                       static_cast<int>(batch_.records().size()), fresh.data(), static_cast<int>(fresh.size()));
    // Cleared only after the page has received the strings; cleared sooner, it would meet ids it
    // has no text for.
    batch_.strings().ClearFresh();
}

void WebDisplay::SaveScreenshot(const std::filesystem::path& file) {
    throw std::runtime_error("the browser keeps no screenshot files: " + file.string());
}

double WebDisplay::EventSeconds(double timeStampMs) const { return clock_.EventSeconds(timeStampMs); }

void WebDisplay::SetVisible(bool visible) {
    // Before Run and after the end there is no client or loop to pause or resume.
    if (!running_) return;
    if (visible) {
        // The time spent hidden is not the game's.
        lastFrame_ = clock_.Seconds();
        client_->Resume();
        emscripten_resume_main_loop();
    } else {
        // Touches held as the page hides are cancelled now, before the frames stop.
        input_.CancelGameTouches();
        emscripten_pause_main_loop();
    }
}

void WebDisplay::AdvancePanels(double seconds) {
    for (Overlay* panel : panels_) panel->Advance(seconds);
}

}  // namespace platform
