// One pool per object type under a root object "CacheManager". Register a
// type once, optionally pre-fill, then request objects by type; an object
// goes back to its pool by disposing itself.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "pw/pooling/Cache.h"
#include "pw/pooling/CacheType.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace pw::Pooling {

class CacheManager {
public:
    // The root goes into the world's current scene.
    explicit CacheManager(eng::World& world);
    CacheManager(const CacheManager&) = delete;
    CacheManager& operator=(const CacheManager&) = delete;

    // A second registration of a type is refused with a log line.
    void addCache(CacheType type, int size, int initFill, int step);
    template <class T>
    void addCache(int size, int initFill, int step) {
        addCache(CacheType::of<T>(), size, initFill, step);
    }
    // Fills every pool in registration order; false at the first that fails.
    bool processFill(int amount);
    // Null, with a log line, for a type never registered.
    template <class T>
    std::shared_ptr<T> request();
    void dispose();

    Cache* cacheOf(std::type_index type) const;
    eng::GameObject* root() const { return _cacheRoot.get(); }

private:
    // In registration order, which is the order pools are filled in.
    std::vector<std::pair<std::type_index, std::unique_ptr<Cache>>> _caches;
    eng::Ref<eng::GameObject> _cacheRoot;
};

template <class T>
std::shared_ptr<T> CacheManager::request() {
    Cache* cache = cacheOf(typeid(T));
    if (!cache) {
        eng::Log::error("[CacheManager](request) No cache for " + typeFullName(typeid(T)));
        return nullptr;
    }
    return cache->request<T>();
}

}  // namespace pw::Pooling
