#pragma once

namespace engine {

// How a shown advertisement ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace engine
