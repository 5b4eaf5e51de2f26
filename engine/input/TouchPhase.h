#pragma once

namespace engine {

// Where a touch is in its life during one tick.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
