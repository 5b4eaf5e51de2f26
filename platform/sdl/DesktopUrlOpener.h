#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
class Settings;
}

namespace platform {

class DesktopNotice;

// Opens the game's addresses on the desktop. A store address in the
// application's scheme ("market://...") means nothing to a desktop browser,
// so it opens the web form the settings give beside it ("store.gameUrl" and
// "store.gameWebUrl"); when the desktop reports at once that it cannot open
// an address, a notice says so (a later failure is BrowserLauncher's to tell).
class DesktopUrlOpener {
public:
    // False, with the reason in `error`, when the address cannot be opened.
    using Opener = std::function<bool(const std::string& url, std::string& error)>;

    DesktopUrlOpener(Opener open, DesktopNotice& notice);

    // Reads the pairs "store.<name>Url" / "store.<name>WebUrl"; throws
    // LoadError for a value that is not a string.
    void Configure(const engine::Settings& settings);
    // The address a desktop opens for `url`: its web form, or itself.
    const std::string& WebFormOf(const std::string& url) const;
    bool Open(const std::string& url, std::string& error);

private:
    Opener open_;
    DesktopNotice& notice_;
    std::unordered_map<std::string, std::string> webForms_;
};

}  // namespace platform
