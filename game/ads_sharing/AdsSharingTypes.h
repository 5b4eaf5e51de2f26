/*
 * Lets RegisterGameTypes add the advertising and sharing components without including their
 * classes.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterAdsSharingTypes(engine::TypeRegistry& registry);

}  // namespace game
