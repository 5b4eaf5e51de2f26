/*
 * Builds game objects from JSON files, either as a live scene or as a sleeping prefab template.
 * FileBuilder works in passes: it creates objects and components while setting their component
 * fields aside, then applies patches, then fills in the fields, by which time every object a
 * reference may name exists. Included files share the same builder, and file_ follows whichever
 * file is being handled so that errors name the right one. Objects wake only after all passes
 * succeed; on failure every root built so far is discarded.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/DataJson.h"
#include "engine/data/FileText.h"
#include "engine/data/LoadError.h"
#include "engine/data/PrefabLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// Any other key is an error, so a misspelt one is not silently ignored. "include" and "patch" are
// absent because they are recognised only among the entries of a scene's "objects" list.
const std::set<std::string> kObjectKeys = {"name",  "tag",      "active", "position",          "rotation",
                                           "scale", "children", "prefab", "dontDestroyOnLoad", "components"};
constexpr std::string_view kPrefabPrefix = "prefab:";

// Resolves references against the roots built from one file.
class FileContext final : public ReadContext {
public:
    FileContext(World& world, const std::vector<GameObject*>& roots) : world_(world), roots_(roots) {}

    GameObject* ResolveObject(std::string_view reference) override {
        if (reference.starts_with(kPrefabPrefix)) {
            // May load the prefab's file on the spot, so resolving a reference can throw LoadError
            // as well as FieldError.
            return &world_.subsystems().Get<PrefabLibrary>().Get(reference.substr(kPrefabPrefix.size()));
        }
        if (reference.empty() || reference.front() != '/') {
            throw FieldError{"expected \"/path/to/object\" or \"prefab:Name\", got \"" + std::string(reference) + "\""};
        }
        std::string_view path = reference.substr(1);
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // "/Hud/Score/Text" splits into root "Hud" and rest "Score/Text". The search goes on past
        // a root of that name which lacks the rest, so roots may share a name.
        for (GameObject* root : roots_) {
            if (root->name != rootName) continue;
            if (GameObject* found = root->FindChild(rest)) return found;
        }
        throw FieldError{"no object at " + std::string(reference)};
    }

    World& world() override { return world_; }

private:
    World& world_;
    // A reference to the builder's own list, so roots added later are visible through it too.
    const std::vector<GameObject*>& roots_;
};

struct PendingFields {
    Component* component;
    // A copy, because the document of an included file is gone by the time the fields are set.
    json fields;
    std::string jsonPath;
    std::filesystem::path file;
};

class FileBuilder {
public:
    FileBuilder(World& world, std::filesystem::path file, bool asTemplate)
        : world_(world), file_(std::move(file)), asTemplate_(asTemplate) {}

    // Creates the object, then its placement, components and children, recursively. The path grows
    // along the way, so the first child of the third entry is "/objects/2/children/0" in messages.
    GameObject& BuildObject(const json& j, GameObject* parent, const std::string& path) {
        if (!j.is_object()) Fail(path, "expected an object, got " + j.dump());
        for (const auto& [key, value] : j.items()) {
            if (!kObjectKeys.contains(key)) Fail(path + "/" + key, "unknown key \"" + key + "\"");
        }
        GameObject& object = j.contains("prefab") ? InstantiatePrefab(j, parent, path) : NewObject(j, parent, path);
        if (!parent) roots_.push_back(&object);  // at once, so a failure below discards it
        ApplyPlacement(object, j, path);
        // On a prefab instance the listed components adjust those copied from the prefab; on a new
        // object each entry adds one.
        if (j.contains("components"))
            AddComponents(object, j["components"], path + "/components", j.contains("prefab"));
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) Fail(path + "/children", "expected a list of objects");
            for (std::size_t i = 0; i < children.size(); ++i) {
                BuildObject(children[i], &object, path + "/children/" + std::to_string(i));
            }
        }
        return object;
    }

    // {"objects": [...]}, where an entry {"include": "1/hud.json"} splices in
    // the objects of another scene file (relative to this one) at its place;
    // references resolve across all of them.
    void BuildSceneFile(const std::filesystem::path& file) {
        // The starting file goes on the stack too, so an include that leads back to it is caught.
        including_.push_back(IdentityOf(file));
        BuildSceneDocument(file, ReadDataJson(file));
        including_.pop_back();
    }

    void BuildSceneDocument(const std::filesystem::path& file, const json& document) {
        // Relative includes and error messages both depend on file_, so it is switched here and
        // put back at the end. After a throw it need not be restored, as loading stops.
        const std::filesystem::path outer = std::exchange(file_, file);
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            Fail("", "expected {\"objects\": [...]}");
        }
        const json& objects = document["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const std::string at = "/objects/" + std::to_string(i);
            if (objects[i].is_object() && objects[i].contains("include")) {
                BuildInclude(objects[i], at);
            } else if (objects[i].is_object() && objects[i].contains("patch")) {
                // Kept for later, since the target may be defined further down or in another file.
                patches_.push_back({objects[i], at, file_});
            } else {
                BuildObject(objects[i], nullptr, at);
            }
        }
        file_ = outer;
    }

    // {"patch": "/Controller", "components": [...]} sets fields of an
    // object made elsewhere in the scene (or adds components to it), after
    // that object's own fields, so each part of a scene wires in its own objects.
    void ApplyPatches() {
        // Must run after every object is built, so that targets resolve, and before SetAllFields,
        // because patches add to the pending fields.
        FileContext context(world_, roots_);
        for (const Patch& patch : patches_) {
            file_ = patch.file;
            for (const auto& [key, value] : patch.entry.items()) {
                if (key != "patch" && key != "components") Fail(patch.at + "/" + key, "unknown key \"" + key + "\"");
            }
            GameObject* target = nullptr;
            try {
                if (!patch.entry["patch"].is_string()) throw FieldError{"expected an object path"};
                target = context.ResolveObject(patch.entry["patch"].get<std::string>());
            } catch (const FieldError& e) {
                Fail(patch.at + "/patch", e.message);
            }
            if (patch.entry.contains("components")) {
                AddComponents(*target, patch.entry["components"], patch.at + "/components", true);
            }
        }
    }

    void SetAllFields() {
        FileContext context(world_, roots_);
        // Where each field of each component was set, so no part of a scene
        // silently overwrites what another part gave.
        std::map<std::pair<const Component*, std::string>, std::string> setAt;
        // Pending entries stand in the order they were met, with those from patches last.
        for (const PendingFields& pending : pending_) {
            const TypeInfo& type = *pending.component->typeInfo();
            file_ = pending.file;
            for (const auto& [key, value] : pending.fields.items()) {
                const std::string at = pending.jsonPath + "/" + key;
                const FieldInfo* field = type.FindField(key);
                // Only fields open to designers can be set from a file, and class-wide ones are
                // refused because they do not belong to a single component.
                if (!field || !field->designer || field->classWide) {
                    Fail(at, type.name + " has no designer field \"" + key + "\"");
                }
                // Keyed by component and field, with the place as the value: if a scene object
                // sets a field and a patch sets it again, the patch fails and names the first
                // place. Values a prefab gave are not in this map, so an instance may override
                // them.
                const auto [first, isNew] = setAt.try_emplace({pending.component, key}, file_.string() + ": " + at);
                if (!isNew) Fail(at, type.name + "." + key + " is already set by " + first->second);
                try {
                    field->read(pending.component, value, context);
                } catch (const FieldError& e) {
                    Fail(at, e.message);
                } catch (const LoadError& e) {
                    // Comes from a prefab that this field refers to; rethrown so the message also
                    // tells where the reference stands.
                    Fail(at, e.what());
                }
            }
        }
    }

    void DiscardAll() {
        // Roots are enough, as Discard takes the whole tree below each.
        for (GameObject* root : roots_) world_.Discard(*root);
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    const std::vector<GameObject*>& persistent() const { return persistent_; }

    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) const {
        throw LoadError(file_.string() + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message);
    }

private:
    void BuildInclude(const json& entry, const std::string& at) {
        if (entry.size() != 1 || !entry["include"].is_string()) Fail(at, "expected {\"include\": \"file.json\"}");
        const std::filesystem::path written = entry["include"].get<std::string>();
        if (written.is_absolute()) {
            Fail(at + "/include", "\"" + written.string() + "\" is absolute; include a file by its path from this one");
        }
        // Relative to the including file: "../hud.json" written in "scenes/1/main.json" gives
        // "scenes/hud.json".
        const std::filesystem::path included = (file_.parent_path() / written).lexically_normal();
        const std::filesystem::path identity = IdentityOf(included);
        // The list holds only files currently open around this one, so including a file twice side
        // by side is allowed; only a cycle is refused.
        if (std::find(including_.begin(), including_.end(), identity) != including_.end()) {
            Fail(at + "/include", included.string() + " includes itself");
        }
        std::string text;
        try {
            // Reading is separate from parsing so that a missing file is reported at the include
            // entry, while bad JSON is reported at its place in the included file.
            text = ReadDataFile(included);
        } catch (const LoadError& e) {
            Fail(at + "/include", e.what());
        }
        including_.push_back(identity);
        BuildSceneDocument(included, ParseDataJson(text, included.string()));
        including_.pop_back();
    }

    // One name per file however it is spelt ("./world.json", a link), so
    // cycles are found on the first repeat.
    static std::filesystem::path IdentityOf(const std::filesystem::path& file) {
        std::error_code error;
        std::filesystem::path identity = std::filesystem::weakly_canonical(file, error);
        // If links cannot be resolved, the absolute path with its dots removed stands in.
        return error ? std::filesystem::absolute(file, error).lexically_normal() : identity;
    }

    GameObject& NewObject(const json& j, GameObject* parent, const std::string& path) {
        std::string name = "Object";
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(path + "/name", "expected a text");
            name = j["name"].get<std::string>();
        }
        GameObject& object = world_.CreateObject(std::move(name), parent);
        // Only the root is marked here. Children are created afterwards and take the template flag
        // and scene id from their parent in CreateObject.
        if (asTemplate_ && !parent) {
            object.SetTemplate(true);
            object.SetSceneId(Scene::kTemplateId);
        }
        return object;
    }

    GameObject& InstantiatePrefab(const json& j, GameObject* parent, const std::string& path) {
        if (!j["prefab"].is_string()) Fail(path + "/prefab", "expected a prefab name");
        GameObject* prefab = nullptr;
        try {
            // A prefab not yet loaded is built by a FileBuilder of its own, so its fields are
            // already set when it is cloned below.
            prefab = &world_.subsystems().Get<PrefabLibrary>().Get(j["prefab"].get<std::string>());
        } catch (const LoadError& e) {
            // Wraps the prefab's own error, so the message names both this entry and the fault
            // inside the prefab.
            Fail(path + "/prefab", e.what());
        }
        GameObject& object = ObjectCloner::Clone(world_, *prefab, parent, asTemplate_ && !parent);
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(path + "/name", "expected a text");
            object.name = j["name"].get<std::string>();
        }
        return object;
    }

    void ApplyPlacement(GameObject& object, const json& j, const std::string& path) {
        FileContext context(world_, roots_);
        auto read = [&](const char* key, auto& value) {
            // An absent key leaves the object untouched, so a prefab instance keeps the values it
            // was cloned with.
            if (!j.contains(key)) return false;
            try {
                // The type of the variable selects the reader, so each call below only has to
                // declare one of the right type.
                FieldTraits<std::decay_t<decltype(value)>>::Read(j[key], value, context);
            } catch (const FieldError& e) {
                Fail(path + "/" + key, e.message);
            }
            return true;
        };
        std::string tag;
        if (read("tag", tag)) object.tag = tag;
        bool active = true;
        if (read("active", active)) object.SetActiveSilently(active);
        Vector3 position;
        if (read("position", position)) object.transform().setLocalPosition(position);
        Quaternion rotation;
        if (read("rotation", rotation)) object.transform().setLocalRotation(rotation);
        Vector3 scale;
        if (read("scale", scale)) object.transform().setLocalScale(scale);
        bool keep = false;
        // Only collected here; Load acts on the list once the whole scene has been built.
        if (read("dontDestroyOnLoad", keep) && keep) persistent_.push_back(&object);
    }

    // With overrideExisting (a prefab instance, a patch), a listed component of
    // a type the object already has sets that component's fields instead of
    // adding another.
    void AddComponents(GameObject& object, const json& list, const std::string& path, bool overrideExisting) {
        if (!list.is_array()) Fail(path, "expected a list of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            const std::string at = path + "/" + std::to_string(i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Fail(at, "expected {\"type\": \"Name\", \"fields\": {...}}");
            }
            for (const auto& [key, value] : entry.items()) {
                if (key != "type" && key != "fields" && key != "enabled")
                    Fail(at + "/" + key, "unknown key \"" + key + "\"");
            }
            const std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = world_.registry().Find(typeName);
            if (!type) Fail(at + "/type", "unknown component type \"" + typeName + "\"");
            // When overriding, two entries of one type both land on the first such component, and
            // setting the same field in both then fails in SetAllFields. Without overriding they
            // make two components.
            Component* component = overrideExisting ? FirstOfType(object, *type) : nullptr;
            if (!component) component = object.AddComponent(*type);
            if (entry.contains("enabled")) {
                if (!entry["enabled"].is_boolean()) Fail(at + "/enabled", "expected true or false");
                component->SetEnabledSilently(entry["enabled"].get<bool>());
            }
            if (entry.contains("fields")) {
                if (!entry["fields"].is_object()) Fail(at + "/fields", "expected an object of fields");
                // Deferred because a field may refer to an object further down the file that does
                // not exist yet.
                pending_.push_back({component, entry["fields"], at + "/fields", file_});
            }
        }
    }

    static Component* FirstOfType(GameObject& object, const TypeInfo& type) {
        for (const auto& c : object.components()) {
            // Compares the exact type, so a component of a derived type does not match.
            if (c->typeInfo() == &type) return c.get();
        }
        return nullptr;
    }

    World& world_;
    std::filesystem::path file_;
    bool asTemplate_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> persistent_;
    std::vector<PendingFields> pending_;
    std::vector<std::filesystem::path> including_;
    struct Patch {
        json entry;
        std::string at;
        std::filesystem::path file;
    };
    std::vector<Patch> patches_;
};

template <class F> void ForEachInTree(const GameObject& root, F&& visit) {
    visit(root);
    for (std::size_t i = 0; i < root.childCount(); ++i) ForEachInTree(*root.GetChild(i), visit);
}

}  // namespace

void SceneLoader::Load(World& world, const std::filesystem::path& file) {
    FileBuilder builder(world, file, false);
    try {
        builder.BuildSceneFile(file);
        builder.ApplyPatches();
        builder.SetAllFields();
    } catch (...) {
        // Nothing has been woken at this point, so the trees can go without OnDisable or
        // OnDestroy.
        builder.DiscardAll();
        throw;
    }
    // Done before waking, so that Awake already finds the persistent scene id, and so does
    // whatever it creates under the object.
    for (GameObject* object : builder.persistent()) world.DontDestroyOnLoad(*object);
    for (GameObject* root : builder.roots()) world.Wake(*root);
}

GameObject& SceneLoader::LoadTemplate(World& world, const std::filesystem::path& file) {
    // Parsed before the builder exists, so a bad file leaves nothing to discard.
    const json document = ReadDataJson(file);
    FileBuilder builder(world, file, true);
    try {
        // The document itself is the root object, hence the empty path. The tree is returned
        // without being woken, and patches play no part because they belong to scene files.
        GameObject& root = builder.BuildObject(document, nullptr, "");
        builder.SetAllFields();
        return root;
    } catch (...) {
        builder.DiscardAll();
        throw;
    }
}

}  // namespace engine
