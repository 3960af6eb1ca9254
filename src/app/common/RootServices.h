// The outside services the application root was given (shell/Main
// implements this). Areas that must use the root's own services, rather
// than the world's registry, find it in the world through this interface.
#pragma once

#include "platform/Services.h"

namespace app {

class RootServices {
public:
    virtual ~RootServices() = default;
    virtual const platform::Services& services() const = 0;
};

}  // namespace app
