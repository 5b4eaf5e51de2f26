/*
 * Runs a full-screen advertisement card as a small state machine. Initialize makes it ready, Show
 * starts the countdown, and Advance ends it as finished while a tap on Skip or the back key ends
 * it as skipped. Both ways out go through End, so a show queues one finish for its placement.
 * While no card shows, time, touches and the back key are ignored.
 */
#include "platform/common/OverlayAdNetwork.h"

#include "engine/input/ReferenceScreen.h"
#include "engine/platform/OverlayItems.h"
#include "engine/services/ScriptedAdNetwork.h"
#include "engine/services/Settings.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using engine::OverlayItems;
using engine::ReferenceScreen;

constexpr engine::Rect kScreen{0.0f, 0.0f, ReferenceScreen::kWidth, ReferenceScreen::kHeight};
// The right edge lies 60 units inside the screen: 340 from the edge less the width of 280.
constexpr engine::Rect kSkipRect{ReferenceScreen::kWidth - 340.0f, 50.0f, 280.0f, 130.0f};
constexpr engine::Rect kHeadingRect{0.0f, 840.0f, ReferenceScreen::kWidth, 120.0f};
constexpr engine::Rect kMessageRect{0.0f, 640.0f, ReferenceScreen::kWidth, 100.0f};
constexpr engine::Rect kCountdownRect{0.0f, 400.0f, ReferenceScreen::kWidth, 220.0f};
constexpr engine::Rect kBarRect{460.0f, 320.0f, 1000.0f, 24.0f};
constexpr engine::Color kBarTrack{1.0f, 1.0f, 1.0f, 0.2f};
// Opaque: the card stands in for a video that fills the screen.
constexpr engine::Color kCardBackground{0.05f, 0.07f, 0.12f, 1.0f};

constexpr std::string_view kHeading = "Advertisement";
constexpr std::string_view kMessage = "The game goes on when the countdown ends";

}  // namespace

OverlayAdNetwork::OverlayAdNetwork() : skip_(kSkipRect, "Skip") {}

// Call it before Initialize: advertisements count as enabled until the settings are read, so a
// later call cannot hold back the ready event. A negative duration becomes 0.
void OverlayAdNetwork::Configure(const engine::Settings& settings) {
    enabled_ = settings.GetBool("ads.enabled", true);
    cardSeconds_ = std::max(settings.GetNumber("ads.cardSeconds", kDefaultCardSeconds), 0.0);
}

void OverlayAdNetwork::Initialize(const std::string&, bool) {
    // Comparing readiness before and after keeps a repeated Initialize from queuing a second ready
    // event.
    const bool wasReady = IsReady();
    initialized_ = true;
    if (IsReady() && !wasReady) QueueReady(engine::ScriptedAdNetwork::defaultPlacement);
}

bool OverlayAdNetwork::IsReady() const { return initialized_ && enabled_ && !showing_; }

void OverlayAdNetwork::Show() { Show(engine::ScriptedAdNetwork::defaultPlacement); }

void OverlayAdNetwork::Show(const std::string& placementId) {
    if (!IsReady()) return;
    showing_ = true;
    placement_ = placementId;
    remaining_ = cardSeconds_;
    // 0 never equals a displayed number, which is at least 1, so the text is rebuilt for the new
    // card.
    shownSeconds_ = 0;
    skip_.Reset();
    UpdateCountdownText();
    QueueStart(placement_);
}

void OverlayAdNetwork::Advance(double seconds) {
    if (!showing_) return;
    remaining_ -= seconds;
    if (remaining_ <= 0.0) {
        End(engine::ShowResult::Finished);
        return;
    }
    UpdateCountdownText();
}

void OverlayAdNetwork::PointerDown(engine::Vector2 position) {
    if (showing_) skip_.PointerDown(position);
}

void OverlayAdNetwork::PointerUp(engine::Vector2 position) {
    // While hidden, the button is not asked at all. A release counts only if the touch also went
    // down on Skip.
    if (showing_ && skip_.PointerUp(position)) End(engine::ShowResult::Skipped);
}

void OverlayAdNetwork::BackKey() {
    if (showing_) End(engine::ShowResult::Skipped);
}

void OverlayAdNetwork::End(engine::ShowResult result) {
    // Cleared before the finish is queued, so the network is ready for another show by then.
    showing_ = false;
    skip_.Reset();
    QueueFinish(placement_, result);
}

// Rebuilt only when the whole seconds change, so a frame allocates nothing.
void OverlayAdNetwork::UpdateCountdownText() {
    // Rounding up shows 4.2 seconds left as 5. The floor of 1 matters for a card of zero seconds,
    // which shows 1 until the next Advance ends it.
    const int seconds = std::max(1, static_cast<int>(std::ceil(remaining_)));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    countdownText_ = std::to_string(seconds);
}

void OverlayAdNetwork::AppendDrawItems(std::vector<engine::DrawItem>& items) const {
    if (!showing_) return;
    items.push_back(OverlayItems::Box(kScreen, kCardBackground));
    items.push_back(OverlayItems::Label(kHeadingRect, kHeading, 96.0f, OverlayItems::kLightInk));
    items.push_back(OverlayItems::Label(kMessageRect, kMessage, 48.0f, OverlayItems::kLightInk));
    items.push_back(OverlayItems::Label(kCountdownRect, countdownText_, 200.0f, OverlayItems::kAccent));
    items.push_back(OverlayItems::Box(kBarRect, kBarTrack));
    // The bar fills as time passes: with 2 of 5 seconds left it is at 0.6. A zero-second card has
    // a full bar, which also avoids dividing by zero.
    const double shown = cardSeconds_ > 0.0 ? std::clamp(1.0 - remaining_ / cardSeconds_, 0.0, 1.0) : 1.0;
    items.push_back(OverlayItems::Box(kBarRect, OverlayItems::kAccent, static_cast<float>(shown)));
    skip_.AppendDrawItems(items);
}

}  // namespace platform
