#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Display.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AdNetwork;
class ClipLibrary;
class InputSystem;
class Settings;
class SocialClient;

// What the game needs of the machine it runs on: real time, a display that
// drives the frames, sound, the advertisement and share clients, opening an
// address and the clipboard. Each platform (the desktop's, the browser's)
// implements it; the runner talks only to this.
class Platform {
public:
    struct DisplayOptions {
        std::string title;
        // The window's first size, where the platform has windows.
        int width = 0;
        int height = 0;
        std::filesystem::path spritesFolder;
    };

    virtual ~Platform() = default;

    virtual const Clock& clock() const = 0;

    // The clients live as long as the platform.
    virtual AdNetwork& ads() = 0;
    virtual SocialClient& social() = 0;
    // Reads what the clients take from the settings (the advertisement
    // card's length, ...); throws LoadError for a value of the wrong type.
    virtual void ConfigureClients(const Settings& settings) = 0;

    // The sound device, with the clips made ready to play; null, with the
    // reason in `error`, when there is none.
    virtual std::unique_ptr<AudioBackend> OpenAudio(const ClipLibrary& clips, std::string& error) = 0;
    // Whether OpenAudio may run on a thread of its own while the display
    // opens (a device takes about as long to open as a window); a platform
    // without threads says no.
    virtual bool opensAudioAside() const = 0;

    // False, with the reason in `error`, when the address cannot be opened.
    virtual bool OpenUrl(const std::string& url, std::string& error) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Whether the player has keys to press, so the game names keys in its
    // hints; a touch screen without one gets hints for fingers.
    virtual bool hasKeyboard() const = 0;
    // Tells the player why the game cannot start (a player who started it
    // from an icon sees no terminal); returns once it has been seen.
    virtual void ShowError(const std::string& message) = 0;

    // The display, its touches and keys going to `input` (which must outlive
    // it). Throws std::runtime_error when there is none.
    virtual std::unique_ptr<Display> OpenDisplay(const DisplayOptions& options, InputSystem& input) = 0;
};

}  // namespace engine
