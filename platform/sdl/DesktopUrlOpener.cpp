/*
 * Opens an address through the given opener, swapped for its web form if Configure found one.
 * Configure rebuilds the table from the settings' "store" object; before it runs, addresses open
 * as they stand.
 */
#include "platform/sdl/DesktopUrlOpener.h"

#include "engine/services/Settings.h"
#include "platform/sdl/DesktopNotice.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace platform {

namespace {

constexpr std::string_view kAddressEnd = "Url";
constexpr std::string_view kWebAddressEnd = "WebUrl";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Opener open, DesktopNotice& notice) : open_(std::move(open)), notice_(notice) {}

void DesktopUrlOpener::Configure(const engine::Settings& settings) {
    webForms_.clear();
    const nlohmann::json* store = settings.Find("store");
    if (store == nullptr || !store->is_object()) return;
    for (const auto& [key, value] : store->items()) {
        // "WebUrl" ends in "Url" too, so the web keys themselves are passed over here.
        if (!EndsWith(key, kAddressEnd) || EndsWith(key, kWebAddressEnd)) continue;
        // "gameUrl" gives the name "game" and the web key "store.gameWebUrl"; without that key the
        // address gets no entry.
        const std::string name = key.substr(0, key.size() - kAddressEnd.size());
        const std::string webKey = "store." + name + std::string(kWebAddressEnd);
        if (settings.Find(webKey) == nullptr) continue;
        webForms_[settings.GetString("store." + key)] = settings.GetString(webKey);
    }
}

// The reference is into the table or to `url` itself, so it must not outlive either.
const std::string& DesktopUrlOpener::WebFormOf(const std::string& url) const {
    const auto found = webForms_.find(url);
    return found == webForms_.end() ? url : found->second;
}

bool DesktopUrlOpener::Open(const std::string& url, std::string& error) {
    if (open_(WebFormOf(url), error)) return true;
    notice_.Show(std::string(DesktopNotice::kCannotOpenPage));
    return false;
}

}  // namespace platform
