/*
 * Follows a path from a component type to a JSON value through the engine's type registry. Read
 * looks up the type, tries the first member as a registered field, finds the live component if one
 * is needed, and reads any further members from the object reached. A step that finds nothing
 * throws ReadError.
 */
#include "app/FieldReader.h"

#include "app/ScriptParser.h"
#include "app/Session.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace app {

namespace {

// The member that follows a field naming an object.
nlohmann::json ObjectMember(const FieldPath& path, const engine::GameObject* object, const std::string& member) {
    if (!object) throw FieldReader::ReadError(path.ToString() + ": nothing to read " + member + " from");
    if (member == "activeInHierarchy") return object->activeInHierarchy();
    if (member == "position") {
        const engine::Vector3 p = object->transform().position();
        return nlohmann::json::array({p.x, p.y});
    }
    throw FieldReader::ReadError(path.ToString() + ": unknown member " + member);
}

}  // namespace

nlohmann::json FieldReader::Read(Session& session, const FieldPath& path) {
    const engine::TypeInfo* type = session.engine().world().registry().Find(path.component);
    if (!type) throw ReadError("no component type " + path.component);
    // Counts the members already used: 1 after a registered field, 0 when the path goes straight
    // to the component's own object.
    std::size_t next = 0;
    const engine::FieldInfo* field = path.members.empty() ? nullptr : type->FindField(path.members[0]);
    engine::Component* component = nullptr;
    // A class-wide field belongs to no instance, so it can be read with no live component;
    // `component` then stays null.
    if (!field || !field->classWide) component = &FindComponent(session, path.component, path.instance);
    const engine::GameObject* object = nullptr;
    nlohmann::json value;
    if (field) {
        value = field->write(component);
        object = field->target(component);
        next = 1;
    } else if (!path.members.empty() && path.members[0] != "position" && path.members[0] != "activeInHierarchy") {
        throw ReadError(path.component + " has no field " + path.members[0]);
    } else {
        object = &component->gameObject();
        // This stands when the path names only a component; otherwise the loop below replaces it.
        value = object->activeSelf();
    }
    for (; next < path.members.size(); ++next) value = ObjectMember(path, object, path.members[next]);
    return value;
}

nlohmann::json FieldReader::Read(Session& session, std::string_view path) {
    const std::optional<FieldPath> parsed = ScriptParser::ParseField(path);
    if (!parsed) throw ReadError("expected Component.field[.sub], got '" + std::string(path) + "'");
    return Read(session, *parsed);
}

engine::Component& FieldReader::FindComponent(Session& session, const std::string& type, int instance) {
    int seen = 0;
    for (engine::Component* c : session.engine().world().components()) {
        if (c->isDestroyed() || !c->typeInfo() || c->typeInfo()->name != type) continue;
        // Only live components of the type are counted. For instance 1 the first match compares 0
        // and goes on, and the second compares 1 and is returned.
        if (seen++ == instance) return *c;
    }
    throw ReadError("no component " + type + (instance ? "#" + std::to_string(instance) : std::string{}));
}

}  // namespace app
