// Facebook without a network: initialisation finishes at once (or fails when
// told to), and every call is recorded.
#pragma once

#include "platform/CallRecorder.h"
#include "platform/facebook/Facebook.h"

namespace platform {

class InProcessFacebook : public Facebook, public CallRecorder {
public:
    InProcessFacebook() : CallRecorder("facebook") {}

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void(bool ok)> done) override {
        record("init");
        initialized_ = !initFails_;
        if (done) done(initialized_);
    }
    void activateApp() override { record("activateApp"); }

    void setInitFails(bool fails) { initFails_ = fails; }
    void setInitialized(bool initialized) { initialized_ = initialized; }

private:
    bool initialized_ = false;
    bool initFails_ = false;
};

}  // namespace platform
