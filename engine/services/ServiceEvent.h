#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>

namespace engine {

// What a headless client was asked to do, as one trace object
// ({"ad":"show","placement":"rewardedVideo"}); the runner writes it to the trace.
using ServiceEventFn = std::function<void(const nlohmann::ordered_json&)>;

}  // namespace engine
