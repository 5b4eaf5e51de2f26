#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

// What a field needs while it is read from a file: references to objects of
// the same file ("/Canvas/Panel/Label") or to prefabs ("prefab:Spark"), and
// the engine's asset libraries.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Throws LoadError (through FieldError) when the reference dangles.
    virtual GameObject* ResolveObject(std::string_view reference) = 0;
    virtual World& world() = 0;
};

// Thrown by a field reader; the loader adds the file and the JSON path.
struct FieldError {
    std::string message;
};

}  // namespace engine
