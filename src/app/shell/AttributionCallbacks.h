// The scene component that receives the install-attribution service's
// calls: its object's name is given to the service at start-up, and the
// service calls the operations below by name with one text argument.
//
//   conversion data   on the first launch after an install, a deep link of
//                     ours queues its screen in the popup queue (the hub
//                     shows it when it next releases popups); a shop link
//                     first picks the shop's starting tab
//   app-open          a deep link of ours raises its screen at once: an open
//                     shop or special offer is closed first (in the same
//                     drain), so the new one starts on the new tab
//   store link        opened with the phone's browser, https addresses only
//   invite link       nothing
//   failures          logged
// The service calls on the main thread. No state of its own.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace app {

class AttributionCallbacks : public eng::Component {
public:
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void onInviteLinkGenerated(const std::string& link);
    void onOpenStoreLinkGenerated(const std::string& link);

    // The service's call by operation name; false (logged) for a name that
    // is none of the above.
    bool call(std::string_view operation, const std::string& text);
};

}  // namespace app
