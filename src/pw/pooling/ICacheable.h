// What a pooled object offers its pool. Pooled objects are shared-owned:
// the pool keeps idle ones, a caller keeps the ones handed out, and an
// object gives itself back from dispose through the function its pool set.
#pragma once

#include <functional>
#include <memory>

namespace eng {
class Transform;
}

namespace pw::Pooling {

class ICacheable : public std::enable_shared_from_this<ICacheable> {
public:
    using ReturnFunction = std::function<void(std::shared_ptr<ICacheable>)>;

    virtual ~ICacheable() = default;
    // Gives the object back: must call the return function with itself.
    virtual void dispose() = 0;
    // Releases it for good (the pool is going away).
    virtual void destroy() = 0;
    // The scene representation, parked under the pool's container while idle.
    virtual eng::Transform* rootTransform() = 0;
    virtual void setReturnFunction(ReturnFunction fn) = 0;
};

}  // namespace pw::Pooling
