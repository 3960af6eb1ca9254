// The desktop's stand-in for the phone's support pages: the conversation
// and the FAQ are the support domain's web pages, opened through the
// system browser ("/contact/" and "/faq/" with the application id).
#pragma once

#include "platform/support/CustomerSupport.h"

namespace platform {

class Browser;

class DesktopCustomerSupport : public CustomerSupport {
public:
    explicit DesktopCustomerSupport(Browser& browser) : browser_(browser) {}

    bool install(const SupportConfig& config) override;
    bool showConversation(const SupportOptions& options) override;
    bool showFAQs(const SupportOptions& options) override;

private:
    bool open(const char* path);

    Browser& browser_;
    SupportConfig config_;
    bool installed_ = false;
};

}  // namespace platform
