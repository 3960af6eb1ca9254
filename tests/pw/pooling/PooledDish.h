// Pooled test objects: each carries its own scene object.
#pragma once

#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/world.h"
#include "pw/pooling/ICacheable.h"

namespace pooltest {

struct Dish : pw::Pooling::ICacheable {
    // Needs a current world, so one must exist before a pool creates the object.
    Dish() : go(eng::World::current()->createObject("Dish")) {}
    void dispose() override {
        // Works only on an object owned by a shared_ptr. Before a return function is set, dispose
        // does nothing.
        if (back) back(shared_from_this());
    }
    void destroy() override {
        // Counts each call, even when the scene object has already gone.
        ++destroyed;
        if (go) go->world().destroy(go.get());
    }
    eng::Transform* rootTransform() override { return go ? &go->transform() : nullptr; }
    void setReturnFunction(ReturnFunction fn) override { back = std::move(fn); }

    eng::Ref<eng::GameObject> go;
    ReturnFunction back;
    int destroyed = 0;
};

// A type of its own, so it gets its own pool although it is also a Dish.
struct Cup : Dish {};

// Forgets to give itself back.
struct Leaky : Dish {
    void dispose() override {}
};

}  // namespace pooltest
