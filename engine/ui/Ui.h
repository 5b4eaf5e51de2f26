#pragma once

namespace engine {

// What game code asks of the current engine's UI.
class Ui {
public:
    // A touch of this tick or the pointer lies over a UI element that takes
    // touches; false when no engine runs.
    static bool IsPointerOverUi();
};

}  // namespace engine
