/*
 * Logs a raised channel's name in the current world, if there is one.
 */
#include "engine/core/EventChannel.h"

#include "engine/core/LogSink.h"
#include "engine/core/World.h"

namespace engine {

void LogChannelRaised(const char* channel) {
    if (World::hasCurrent()) World::current().log().Event(channel);
}

}  // namespace engine
