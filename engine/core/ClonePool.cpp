/*
 * Recycles destroyed clones of a template as whole trees, laid end to end in one vector per
 * template. NoteNewCopy reserves room, Keep moves a disposed tree in and Take moves the last one
 * out. The shape is compared with the template both ways, since the template may change while a
 * copy is kept. The offsets rely on each kept tree having exactly treeSize objects in creation
 * order.
 */
#include "engine/core/ClonePool.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <typeindex>
#include <utility>

namespace engine {

namespace {

// The copy has exactly the registered components the cloner gives a copy of
// original, each of a type that can be made again in place.
bool SameComponents(const GameObject& original, const GameObject& copy) {
    const auto& made = copy.components();
    std::size_t next = 0;
    for (const auto& component : original.components()) {
        const TypeInfo* type = component->typeInfo();
        if (!type) continue;  // made in code: the cloner skips it
        if (next == made.size()) return false;
        const Component& copied = *made[next++];
        // Besides the TypeInfo pointer, the copy's dynamic class must be the registered one.
        if (copied.typeInfo() != type || !type->remake || std::type_index(typeid(copied)) != type->type) return false;
    }
    // Components left over on the copy fail too: 2 registered originals do not match 3 copies.
    return next == made.size();
}

bool SameShape(const GameObject& original, const GameObject& copy) {
    if (!SameComponents(original, copy) || original.childCount() != copy.childCount()) return false;
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        // Children are paired by index, so their order is part of the shape.
        if (!SameShape(*original.GetChild(i), *copy.GetChild(i))) return false;
    }
    return true;
}

// Every object of the tree is destroyed and lies at objects[next...] in the
// order the cloner made them (the object, then each child's tree).
bool DisposedInOrder(const GameObject& object, const std::vector<std::unique_ptr<GameObject>>& objects,
                     std::size_t& next) {
    // On success next ends one past the tree, which Keep uses as the end of the range to move.
    if (next == objects.size() || objects[next].get() != &object || !object.isDisposed()) return false;
    ++next;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (!DisposedInOrder(*object.GetChild(i), objects, next)) return false;
    }
    return true;
}

std::size_t TreeSize(const GameObject& root) {
    std::size_t size = 1;
    for (std::size_t i = 0; i < root.childCount(); ++i) size += TreeSize(*root.GetChild(i));
    return size;
}

}  // namespace

void ClonePool::NoteNewCopy(const GameObject& original) {
    Pool& pool = PoolOf(original, TreeSize(original));
    ++pool.copiesMade;
    // With 3 objects a copy, the third copy reserves 9 slots, enough for all three to be kept at
    // once.
    pool.objects.reserve(pool.copiesMade * pool.treeSize);
}

bool ClonePool::Keep(std::vector<std::unique_ptr<GameObject>>& objects, std::size_t first) {
    GameObject& root = *objects[first];
    const GameObject* original = root.cloneOrigin();
    // Both checks come before any change, so a refused tree stays in objects untouched.
    if (!original || !SameShape(*original, root)) return false;
    std::size_t end = first;
    if (!DisposedInOrder(root, objects, end)) return false;
    Pool& pool = PoolOf(*original, end - first);
    root.transform().SetParent(nullptr, false);
    for (std::size_t i = first; i < end; ++i) {
        objects[i]->Retire();
        pool.objects.push_back(std::move(objects[i]));
    }
    return true;
}

// The reference points into pools_, so it holds only until a pool is added or erased.
ClonePool::Pool& ClonePool::PoolOf(const GameObject& original, std::size_t treeSize) {
    Pool* pool = Find(original);
    if (!pool) pool = &pools_.emplace_back(Pool{&original, treeSize, 0, {}});
    if (pool->treeSize != treeSize) {
        // The template changed shape: what was kept no longer fits.
        pool->objects.clear();
        pool->treeSize = treeSize;
    }
    return *pool;
}

GameObject* ClonePool::Take(const GameObject& original, std::vector<std::unique_ptr<GameObject>>& objects) {
    Pool* pool = Find(original);
    if (!pool || pool->objects.empty()) return nullptr;
    // With 6 objects kept and a treeSize of 3, first is 3: the last copy is taken and the earlier
    // ones stay in place.
    const std::size_t first = pool->objects.size() - pool->treeSize;
    GameObject& root = *pool->objects[first];
    if (!SameShape(original, root)) {
        // One mismatch drops every kept copy of this template, and the caller gets nullptr as if
        // none had been kept.
        pool->objects.clear();
        return nullptr;
    }
    for (std::size_t i = first; i < pool->objects.size(); ++i) objects.push_back(std::move(pool->objects[i]));
    // The moved-out entries are null; cutting them off keeps the size a multiple of treeSize.
    pool->objects.resize(first);
    return &root;
}

void ClonePool::DropOrphans() {
    std::erase_if(pools_, [](const Pool& pool) { return !pool.original; });
}

std::size_t ClonePool::keptCopies(const GameObject& original) const {
    const Pool* pool = Find(original);
    return pool && pool->treeSize > 0 ? pool->objects.size() / pool->treeSize : 0;
}

ClonePool::Pool* ClonePool::Find(const GameObject& original) {
    return const_cast<Pool*>(std::as_const(*this).Find(original));
}

const ClonePool::Pool* ClonePool::Find(const GameObject& original) const {
    for (const Pool& pool : pools_) {
        if (pool.original.get() == &original) return &pool;
    }
    return nullptr;
}

}  // namespace engine
