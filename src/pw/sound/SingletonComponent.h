// Base of a component of which only one may live: the first one created
// becomes Instance and survives scene loads; any later one logs an error
// and stays out of the way. Instance is let go only when its component is
// destroyed (the end of the world).
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pw {

struct SingletonTraits {
    static constexpr const char* ERR_SINGLETON_ASSERT =
        "Only one instance of this component can be instantiated at a time.";
};

template <class T>
class SingletonComponent : public eng::Component {
public:
    static T* Instance() { return instance_; }

    ~SingletonComponent() override {
        if (instance_ == this) instance_ = nullptr;
    }

protected:
    // Call first in awake(); false for a second instance, which should do nothing more.
    bool claimInstance() {
        if (instance_ && instance_ != this) {
            eng::Log::error(SingletonTraits::ERR_SINGLETON_ASSERT);
            return false;
        }
        instance_ = static_cast<T*>(this);
        world().dontDestroyOnLoad(&gameObject());
        return true;
    }
    bool isInstance() const { return instance_ == this; }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace pw
