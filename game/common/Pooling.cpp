/*
 * Clones templates into pools, hands out the first free object and parks it again. No list of used
 * objects is kept: being active in the hierarchy is the only mark, so switching an object off is
 * what gives it back.
 */
#include "game/common/Pooling.h"

#include "engine/core/Objects.h"

#include <cstddef>

namespace game {

PooledRef ClonePooled(const PooledRef& prefab, engine::GameObject* parent) {
    if (!prefab) return {};
    engine::GameObject& clone = engine::Instantiate(*prefab, parent);
    clone.SetActive(false);
    return &clone;
}

std::vector<PooledRef> ClonePooled(const PooledRef& prefab, engine::GameObject* parent, int count) {
    // A negative count becomes 0 before the cast, because -1 as a size_t would ask for an enormous
    // vector.
    std::vector<PooledRef> pool(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!prefab) return pool;
    for (PooledRef& slot : pool) slot = ClonePooled(prefab, parent);
    return pool;
}

std::vector<PooledRef> ClonePoolInPlace(const PooledRef& prefab, engine::GameObject* parent, int count) {
    std::vector<PooledRef> pool(static_cast<std::size_t>(count > 0 ? count : 0));
    if (!prefab) return pool;
    engine::Transform* parentTransform = parent ? &parent->transform() : nullptr;
    for (PooledRef& slot : pool) {
        engine::GameObject& clone = engine::Instantiate(*prefab);
        clone.SetActive(false);
        // Attaching after cloning, with true, keeps the world placement; cloning straight under
        // the parent would keep the local one.
        clone.transform().SetParent(parentTransform, true);
        slot = &clone;
    }
    return pool;
}

engine::GameObject* FirstFree(const std::vector<PooledRef>& pool) {
    for (const PooledRef& slot : pool) {
        engine::GameObject* object = slot.get();
        // An object that is switched on beneath a switched-off parent also counts as free.
        if (object && !object->activeInHierarchy()) return object;
    }
    return nullptr;
}

engine::GameObject* ReleaseFirstFree(const std::vector<PooledRef>& pool, engine::Vector3 at) {
    engine::GameObject* object = FirstFree(pool);
    if (!object) return nullptr;
    object->transform().setPosition(at);
    object->SetActive(true);
    return object;
}

engine::GameObject* ReleaseFirstFree(const std::vector<PooledRef>& pool, engine::Vector3 at,
                                     engine::Quaternion rotation) {
    // Turning the object leaves it switched off, so the second search below finds the same one.
    if (engine::GameObject* object = FirstFree(pool)) object->transform().setRotation(rotation);
    return ReleaseFirstFree(pool, at);
}

void Park(engine::GameObject& object) {
    object.SetActive(false);
    if (const engine::GameObject* parent = object.parentObject()) {
        object.transform().setPosition(parent->transform().position());
    }
}

}  // namespace game
