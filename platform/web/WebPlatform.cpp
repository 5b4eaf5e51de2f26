/*
 * The engine's clock, advertisements, shares, sound, display and links are served here for a
 * browser, largely through calls on the page's object. The constructor settles once which
 * advertisement network is used, so ads() gives the same answer for the platform's life. Shares
 * leave through the handler given to social_, and their results come back to it from the page.
 */
#include "platform/web/WebPlatform.h"

#include "platform/common/MixerAudioBackend.h"
#include "platform/web/PageCalls.h"
#include "platform/web/WebDisplay.h"
#include "platform/web/WebMixer.h"

#include <emscripten.h>

#include <string_view>

// The text is copied into a JavaScript string during the call, so the caller's pointer need only
// last that long.
EM_JS(int, skyquill_page_open, (const char* url), { return Module.skyquillPage.open(UTF8ToString(url)) ? 1 : 0; });
EM_JS(void, skyquill_page_copy, (const char* text), { Module.skyquillPage.copy(UTF8ToString(text)); });
// A browser without matchMedia answers 0, which hasKeyboard takes as having keys.
EM_JS(int, skyquill_page_coarse_pointer, (),
      { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
EM_JS(void, skyquill_page_error, (const char* text), { console.error("skyquill: " + UTF8ToString(text)); });
// The page answers through skyquill_share_ended.
EM_JS(void, skyquill_page_share, (const char* link, const char* title, const char* text),
      { Module.skyquillPage.share(UTF8ToString(link), UTF8ToString(title), UTF8ToString(text)); });

namespace platform {

namespace {

constexpr std::string_view kMarketPrefix = "market://details?";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?";

}  // namespace

WebPlatform::WebPlatform(bool fast)
    : fast_(fast), clock_(fast), social_([](const engine::ShareRequest& request) {
          skyquill_page_share(request.link.c_str(), request.title.c_str(), request.description.c_str());
      }) {
    PageCalls::ServeShares(social_);
    if (PageAdNetwork::PageNamesOne()) pageAds_ = std::make_unique<PageAdNetwork>();
}

engine::AdNetwork& WebPlatform::ads() {
    if (pageAds_) return *pageAds_;
    return ads_;
}

void WebPlatform::ConfigureClients(const engine::Settings& settings) {
    // The card gets its settings even when the page's network is in use; OpenDisplay lists it as
    // an overlay either way.
    ads_.Configure(settings);
    if (pageAds_) pageAds_->Configure(settings);
}

std::unique_ptr<engine::AudioBackend> WebPlatform::OpenAudio(const engine::ClipLibrary& clips, std::string&) {
    auto mixer = std::make_unique<WebMixer>();
    // The clips reach the page before the backend is handed out, so a first play need not upload
    // them.
    mixer->Prepare(clips);
    return std::make_unique<MixerAudioBackend>(std::move(mixer));
}

bool WebPlatform::OpenUrl(const std::string& url, std::string& error) {
    if (skyquill_page_open(WebAddress(url).c_str()) != 0) return true;
    error = "the browser refused to open a tab";
    return false;
}

void WebPlatform::SetClipboardText(const std::string& text) { skyquill_page_copy(text.c_str()); }

bool WebPlatform::hasKeyboard() const { return skyquill_page_coarse_pointer() == 0; }

void WebPlatform::ShowError(const std::string& message) { skyquill_page_error(message.c_str()); }

std::unique_ptr<engine::Display> WebPlatform::OpenDisplay(const DisplayOptions&, engine::InputSystem& input) {
    // The display receives a pointer to this platform's own ads_, so it must not outlive the
    // platform.
    return std::make_unique<WebDisplay>(input, clock_, std::vector<Overlay*>{&ads_}, fast_);
}

std::string WebPlatform::WebAddress(const std::string& url) {
    if (!url.starts_with(kMarketPrefix)) return url;
    // Both prefixes end at the question mark, so the query carries over unchanged: a tail of
    // id=a.b stays id=a.b.
    return std::string(kStorePage) + url.substr(kMarketPrefix.size());
}

}  // namespace platform
