/*
 * Copies an object tree in two passes over the same shape. The first makes or renews the objects
 * and components and records each original with its copy in the World's CloneMap; the second
 * copies designer fields through that map. The split lets a field refer to something later in the
 * tree, because its copy already exists by then. Clone and Renew share one map per World, so each
 * clears it at the start.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

namespace {

void CopyPlacement(const GameObject& original, GameObject& copy) {
    copy.tag = original.tag;
    // Silent: the flag and the cached chain change, but no activation hooks run on a copy whose
    // fields are not filled in yet.
    copy.SetActiveSilently(original.activeSelf());
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
}

GameObject& CopyObjects(World& world, const GameObject& original, GameObject* parent, bool asTemplate, CloneMap& map) {
    GameObject& copy = world.CreateObject(original.name, parent);
    if (asTemplate) {
        copy.SetTemplate(true);
        copy.SetSceneId(Scene::kTemplateId);
    }
    CopyPlacement(original, copy);
    map.Add(original, copy);
    for (const auto& component : original.components()) {
        if (!component->typeInfo()) continue;  // made in code, not known to files
        Component* made = copy.AddComponent(*component->typeInfo());
        made->SetEnabledSilently(component->enabled());
        map.Add(*component, *made);
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        CopyObjects(world, *original.GetChild(i), &copy, false, map);
    }
    return copy;
}

// The same steps and creation orders as CopyObjects, on objects and
// components that exist already.
void RenewObjects(World& world, const GameObject& original, GameObject& copy, GameObject* parent, CloneMap& map) {
    world.RenewObject(copy, parent);
    copy.name = original.name;
    CopyPlacement(original, copy);
    map.Add(original, copy);
    std::size_t next = 0;
    for (const auto& component : original.components()) {
        if (!component->typeInfo()) continue;
        // next counts only components with type info, because the copy holds no others. With
        // originals typed, untyped, typed, the third pairs with index 1. This relies on the copy
        // having the original's shape.
        Component& made = *copy.components()[next++];
        world.RegisterComponent(made, copy, component->typeInfo());
        made.SetEnabledSilently(component->enabled());
        map.Add(*component, made);
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        RenewObjects(world, *original.GetChild(i), *copy.GetChild(i), &copy, map);
    }
}

void CopyFields(const GameObject& original, GameObject& copy, const CloneMap& map) {
    const auto& made = copy.components();
    std::size_t next = 0;
    for (const auto& component : original.components()) {
        if (!component->typeInfo()) continue;
        Component& to = *made[next++];
        for (const FieldInfo& field : component->typeInfo()->fields) {
            // Class-wide fields are left out. The map is passed along so that references into the
            // original tree can become references to the copies.
            if (field.designer && !field.classWide) field.copy(*component, to, map);
        }
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) CopyFields(*original.GetChild(i), *copy.GetChild(i), map);
}

}  // namespace

GameObject& ObjectCloner::Clone(World& world, const GameObject& original, GameObject* parent, bool asTemplate) {
    CloneMap& map = world.cloneMap();
    map.Clear();
    GameObject& copy = CopyObjects(world, original, parent, asTemplate, map);
    // Every pair must be in the map before the first field is copied, so Seal stands between the
    // two passes.
    map.Seal();
    CopyFields(original, copy, map);
    return copy;
}

GameObject& ObjectCloner::Renew(World& world, const GameObject& original, GameObject& kept, GameObject* parent) {
    CloneMap& map = world.cloneMap();
    map.Clear();
    RenewObjects(world, original, kept, parent, map);
    map.Seal();
    CopyFields(original, kept, map);
    return kept;
}

}  // namespace engine
