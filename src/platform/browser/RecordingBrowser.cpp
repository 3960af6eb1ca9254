/*
 * Records requested addresses and answers each with the same check the later listing uses.
 */
#include "platform/browser/RecordingBrowser.h"

namespace platform {

bool RecordingBrowser::openUrl(const std::string& url) {
    record("openUrl", {{"url", url}});
    return isOpenableUrl(url);
}

std::vector<std::string> RecordingBrowser::openedUrls() const {
    std::vector<std::string> urls;
    // Refused addresses remain in the call record, so they are filtered out here.
    for (const RecordedCall& call : calls("openUrl"))
        if (isOpenableUrl(call.param("url"))) urls.push_back(call.param("url"));
    return urls;
}

}  // namespace platform
