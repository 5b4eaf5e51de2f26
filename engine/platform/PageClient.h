#pragma once

#include "engine/ui/Rect.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the page around the game (a browser's) asks of it between frames: a
// save before the page may go without notice, a read of the preference file
// that another page of the game changed and, for the page's tests, a field
// read and a control found. The game implements it; the platform that
// hears the page calls it.
class PageClient {
public:
    virtual ~PageClient() = default;

    // The page may be closed without notice from now: what is kept is written now.
    virtual void SaveNow() = 0;
    // The preference file now holds what another page stored too: the game reads it again.
    virtual void ReloadPrefs() = 0;
    // A field path ("Component.field[.sub]") read, as JSON text:
    // {"value": ...}, or {"error": "..."}.
    virtual std::string Get(std::string_view field) = 0;
    // The rectangle, in reference pixels, of the visible control bound to
    // `call` ("Component.Operation"), with `argument` when one is given.
    virtual std::optional<Rect> Locate(std::string_view call, std::optional<int> argument) = 0;
    // The input recorded so far, as the text a link carries; empty when
    // this run records none.
    virtual std::string RecordedRun() = 0;
};

}  // namespace engine
