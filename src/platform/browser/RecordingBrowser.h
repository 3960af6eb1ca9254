// A browser for tests: every address asked for is recorded, none is opened;
// it can be told to fail (the call is recorded, then throws ServiceError).
#pragma once

#include "platform/CallRecorder.h"
#include "platform/browser/Browser.h"

namespace platform {

class RecordingBrowser : public Browser, public CallRecorder {
public:
    RecordingBrowser() : CallRecorder("browser") {}

    bool openUrl(const std::string& url) override;
    std::vector<std::string> openedUrls() const;
};

}  // namespace platform
