/*
 * Keeps a list of caches keyed by type, all built on the transform of one root object. Caches are
 * added first, then filled, and found by a linear scan in the order they were added. Disposing
 * empties the list and destroys the root, after which adding is refused.
 */
#include "pw/pooling/CacheManager.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace pw::Pooling {

CacheManager::CacheManager(eng::World& world) : _cacheRoot(world.createObject("CacheManager")) {}

void CacheManager::addCache(CacheType type, int size, int initFill, int step) {
    if (cacheOf(type.type)) {
        eng::Log::error("[CacheManager](addCache) A cache for " + type.fullName +
                        " exists already");
        return;
    }
    if (!_cacheRoot) {
        eng::Log::error("[CacheManager](addCache) The root object is gone, no cache for " +
                        type.fullName);
        return;
    }
    // Copied out first, because type is moved into the new Cache in the statement below.
    const std::type_index key = type.type;
    _caches.emplace_back(key, std::make_unique<Cache>(_cacheRoot->transform(), std::move(type),
                                                      size, initFill, step));
}

bool CacheManager::processFill(int amount) {
    for (auto& [type, cache] : _caches)
        if (!cache->fillCache(amount)) return false;
    return true;
}

void CacheManager::dispose() {
    // Caches go before the root whose transform they were built on; a second call finds nothing
    // left to do.
    for (auto& [type, cache] : _caches)
        cache->dispose();
    _caches.clear();
    if (eng::GameObject* root = _cacheRoot.get()) root->world().destroy(root);
    _cacheRoot.reset();
}

Cache* CacheManager::cacheOf(std::type_index type) const {
    for (const auto& [key, cache] : _caches)
        if (key == type) return cache.get();
    return nullptr;
}

}  // namespace pw::Pooling
