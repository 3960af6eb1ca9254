// The Facebook SDK as the game uses it at start-up: initialisation and the
// app-activation report. Log-in, friends and sharing join this interface
// with the account code.
#pragma once

#include <functional>

namespace platform {

class Facebook {
public:
    virtual ~Facebook() = default;
    virtual bool isInitialized() const = 0;
    // Starts the SDK; `done` runs once with true when it is ready, false when
    // it could not start.
    virtual void init(std::function<void(bool ok)> done) = 0;
    virtual void activateApp() = 0;
};

}  // namespace platform
