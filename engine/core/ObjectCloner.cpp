/*
 * Copies an object tree in two passes that share a clone map. The first makes the objects and
 * components and records each original with its copy; the second copies the designer fields. The
 * split is needed because a field may refer to an object that comes later in the tree, whose copy
 * must exist before the reference can be remapped.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

namespace {

GameObject& CopyObjects(World& world, const GameObject& original, GameObject* parent, bool asTemplate, CloneMap& map) {
    GameObject& copy = world.CreateObject(original.name, parent);
    if (asTemplate) {
        copy.SetTemplate(true);
        copy.SetSceneId(Scene::kTemplateId);
    }
    copy.tag = original.tag;
    // Sets the flag without running activation hooks, as the copy is not awake yet.
    copy.SetActiveSilently(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    map.objects[&original] = &copy;
    for (const auto& component : original.components()) {
        // Skipping these also means that each key in map.components has type info, which Clone
        // uses without a test.
        if (!component->typeInfo()) continue;  // made in code, not known to files
        Component* made = copy.AddComponent(*component->typeInfo());
        made->SetEnabledSilently(component->enabled());
        map.components[component.get()] = made;
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        CopyObjects(world, *original.GetChild(i), &copy, false, map);
    }
    return copy;
}

}  // namespace

GameObject& ObjectCloner::Clone(World& world, const GameObject& original, GameObject* parent, bool asTemplate) {
    CloneMap map;
    GameObject& copy = CopyObjects(world, original, parent, asTemplate, map);
    for (const auto& [from, to] : map.components) {
        for (const FieldInfo& field : from->typeInfo()->fields) {
            if (field.designer && !field.classWide) field.copy(*from, *to, map);
        }
    }
    return copy;
}

}  // namespace engine
