// One pool: idle objects of one type on a stack, parked under a container
// object "Container: <type>" while they wait. The pool keeps no record of
// the objects it has handed out.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "pw/pooling/CacheType.h"
#include "pw/pooling/ICacheable.h"
#include "pw/util/ManagedArray.h"

namespace eng {
class Transform;
}

namespace pw::Pooling {

class Cache {
public:
    // size: first capacity of the stack; step: how much it grows when full.
    Cache(eng::Transform& rootTransform, CacheType type, int size, int initFill, int step);
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Makes sure initFill objects are idle; the amount is not used. False
    // when a new object does not come back from its dispose.
    bool fillCache(int amount);
    // Takes an object back: on the stack, parked under the container.
    void returnFunction(std::shared_ptr<ICacheable> object);
    // The most recently returned object, or a new one when none is idle;
    // null when the idle object is not a T.
    template <class T>
    std::shared_ptr<T> request();
    // Destroys the idle objects (bottom of the stack first) and the container.
    // Objects that come back later are left alone.
    void dispose();

    const CacheType& type() const { return _type; }
    const ManagedArray<std::shared_ptr<ICacheable>>& idle() const { return _cache; }
    eng::GameObject* container() const { return _cacheContainer.get(); }

private:
    ICacheable::ReturnFunction makeReturnFunction();

    eng::Ref<eng::GameObject> _cacheContainer;
    ManagedArray<std::shared_ptr<ICacheable>> _cache;
    CacheType _type;
    int _initFill;
    // Lets return functions held by objects notice a disposed or deleted pool.
    std::shared_ptr<bool> _open = std::make_shared<bool>(true);
};

template <class T>
std::shared_ptr<T> Cache::request() {
    if (_cache.Length() == 0) {
        auto object = std::make_shared<T>();
        object->setReturnFunction(makeReturnFunction());
        return object;
    }
    auto typed = std::dynamic_pointer_cast<T>(_cache.Pop());
    if (!typed)
        eng::Log::warning("[Cache](request) Idle object is not a " + typeFullName(typeid(T)) +
                          ", dropped");
    return typed;
}

}  // namespace pw::Pooling
