// Customer support without a backend, for tests: every call is recorded
// (the key never is: only whether the install was accepted), and any call
// can be told to fail (failCalls), which answers false.
#pragma once

#include "platform/CallRecorder.h"
#include "platform/support/CustomerSupport.h"

namespace platform {

class InProcessCustomerSupport : public CustomerSupport, public CallRecorder {
public:
    InProcessCustomerSupport() : CallRecorder("support") {}

    bool install(const SupportConfig& config) override;
    bool showConversation(const SupportOptions& options) override;
    bool showFAQs(const SupportOptions& options) override;

    bool installed() const { return installed_; }

private:
    bool show(const char* name, const SupportOptions& options);
    bool installed_ = false;
};

}  // namespace platform
