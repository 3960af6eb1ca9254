/*
 * Keeps idle objects for reuse and gives each object it creates a function that brings it back. An
 * object's dispose is expected to call that function, which pushes it on the stack and parks it
 * under the container. A shared open flag cuts this path once the pool is disposed or deleted.
 */
#include "pw/pooling/Cache.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/transform.h"
#include "engine/world.h"

namespace pw::Pooling {

namespace {

// A negative count converted straight to an unsigned size would turn into a huge one.
std::size_t atLeastZero(int v) {
    return static_cast<std::size_t>(std::max(v, 0));
}

}  // namespace

Cache::Cache(eng::Transform& rootTransform, CacheType type, int size, int initFill, int step)
    : _cache(atLeastZero(size), true, atLeastZero(step)),
      _type(std::move(type)),
      _initFill(initFill) {
    eng::World& world = rootTransform.gameObject().world();
    _cacheContainer = world.createObject("Container: " + _type.fullName);
    _cacheContainer->setParent(&rootTransform.gameObject());
}

Cache::~Cache() {
    *_open = false;
}

ICacheable::ReturnFunction Cache::makeReturnFunction() {
    // Held weakly, so objects that outlive the pool do not keep the flag alive. The lock fails
    // after deletion, and the flag itself reads false after dispose, before the captured this is
    // touched.
    std::weak_ptr<bool> open = _open;
    return [this, open](std::shared_ptr<ICacheable> object) {
        auto token = open.lock();
        if (!token || !*token) return;
        returnFunction(std::move(object));
    };
}

bool Cache::fillCache(int /*amount*/) {
    while (static_cast<int>(_cache.Length()) < _initFill) {
        const std::size_t before = _cache.Length();
        std::shared_ptr<ICacheable> object = _type.create();
        // Must be set before dispose, which relies on it to bring the object back. With initFill 3
        // and one object idle, this runs twice.
        object->setReturnFunction(makeReturnFunction());
        object->dispose();
        // An object that does not come back would have this loop make new ones forever.
        if (_cache.Length() <= before) {
            eng::Log::error("[Cache](fillCache) A new " + _type.fullName +
                            " did not return itself from dispose");
            return false;
        }
    }
    return true;
}

void Cache::returnFunction(std::shared_ptr<ICacheable> object) {
    if (!object) return;
    // Read before the push, because the move leaves the pointer empty.
    eng::Transform* root = object->rootTransform();
    _cache.Push(std::move(object));
    if (root && _cacheContainer) root->setParent(&_cacheContainer->transform());
}

// The flag is cleared first, so an object that tries to return while being destroyed cannot change
// the stack during the loop.
void Cache::dispose() {
    *_open = false;
    for (std::size_t i = 0; i < _cache.Length(); ++i)
        _cache[i]->destroy();
    _cache.clear();
    if (eng::GameObject* container = _cacheContainer.get()) container->world().destroy(container);
    _cacheContainer.reset();
}

}  // namespace pw::Pooling
