/*
 * Turns the attribution service's text calls into flow events that open a screen. `call` finds the
 * handler for an operation name in a table and runs it with the text. The two data handlers parse
 * that text into a record, look its `af_dp` up among the known deep links and dispatch the shop's
 * or the special offer's flow. Text that cannot be read comes back as an empty record, so the test
 * for an empty `af_dp` stops bad input too. A shop link's tab travels in the static
 * `ScreenIAP::DefaultTab`, not in the event.
 */
#include "app/shell/AttributionCallbacks.h"

#include <optional>

#include "app/common/ConstantsEvent.h"
#include "app/shell/AttributionRecords.h"
#include "app/shell/DeepLinks.h"
#include "app/shell/FlowSteps.h"
#include "engine/application.h"
#include "engine/assets/asset_path.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr const char* kTag = "[AttributionCallbacks] ";

}  // namespace

void AttributionCallbacks::onConversionDataSuccess(const std::string& conversionData) {
    eng::Log::info(std::string(kTag) + "onConversionDataSuccess: " + conversionData);
    const ConversionData data = ConversionData::CreateFromJSON(conversionData);
    // An unreadable record stops here as well, since its `is_first_launch` keeps the default
    // false. Later launches that report the same install end here, so the link does not queue its
    // screen again.
    if (!data.is_first_launch || data.af_dp.empty()) return;
    eng::Log::info(std::string(kTag) + "af_dp: " + data.af_dp + " shortlink: " + data.shortlink);
    const std::optional<DeepLink> link = DeepLinks::find(data.af_dp);
    if (!link) return;
    if (link->target == DeepLink::Target::Shop) {
        // Set before the dispatch, because the flow carries no tab: whoever opens the shop finds
        // it here.
        ScreenIAP::DefaultTab = link->tab;
        ConstantsEvent::dispatchPopupFlow(FLOW::IAP_MENU_OPEN);
    } else {
        ConstantsEvent::dispatchPopupFlow(FLOW::SPECIAL_OFFER_OPEN);
    }
}

void AttributionCallbacks::onConversionDataFail(const std::string& error) {
    eng::Log::warning(std::string(kTag) + "onConversionDataFail: " + error);
}

void AttributionCallbacks::onAppOpenAttribution(const std::string& attributionData) {
    eng::Log::info(std::string(kTag) + "onAppOpenAttribution: " + attributionData);
    const Attribution data = Attribution::CreateFromJSON(attributionData);
    eng::Log::info(std::string(kTag) + "af_dp: " + data.af_dp);
    if (data.af_dp.empty()) return;
    const std::optional<DeepLink> link = DeepLinks::find(data.af_dp);
    if (!link) return;
    // The link's screen is closed first, then the other, so that in the same
    // drain the link's one opens anew (a shop on the link's tab).
    struct Screen {
        ScreenKey key;
        FLOW close;
        FLOW open;
    };
    static constexpr Screen kShop{ScreenKey::InAppPurchaseScreenPrefab, FLOW::IAP_MENU_CLOSE,
                                  FLOW::IAP_MENU_OPEN};
    static constexpr Screen kOffer{ScreenKey::SpecialOffer, FLOW::SPECIAL_OFFER_CLOSE,
                                   FLOW::SPECIAL_OFFER_OPEN};
    const bool shop = link->target == DeepLink::Target::Shop;
    if (shop) ScreenIAP::DefaultTab = link->tab;
    // With both screens open, an offer link dispatches SPECIAL_OFFER_CLOSE, IAP_MENU_CLOSE and
    // then SPECIAL_OFFER_OPEN. With neither open, only the opening flow goes out.
    for (const Screen& screen : {shop ? kShop : kOffer, shop ? kOffer : kShop})
        if (flows::isOpen(screen.key)) ConstantsEvent::dispatchFlow(screen.close);
    ConstantsEvent::dispatchFlow(shop ? kShop.open : kOffer.open);
}

void AttributionCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    eng::Log::warning(std::string(kTag) + "onAppOpenAttributionFailure: " + error);
}

// Ignored on purpose, but still listed in `call`, so the operation counts as known and logs no
// warning.
void AttributionCallbacks::onInviteLinkGenerated(const std::string& /*link*/) {}

void AttributionCallbacks::onOpenStoreLinkGenerated(const std::string& link) {
    // The link comes from outside: only a secure web address (the store's
    // page is one) goes to the browser.
    if (!eng::toLowerAscii(link).starts_with("https://")) {
        eng::Log::warning(std::string(kTag) + "Store link refused (https only): " + link);
        return;
    }
    eng::Application* application = world().service<eng::Application>();
    if (!application) {
        eng::Log::warning(std::string(kTag) + "No application to open the store link");
        return;
    }
    application->openURL(link);
}

// True means that a handler ran, not that it did anything: a refused store link or an unknown deep
// link also returns true.
bool AttributionCallbacks::call(std::string_view operation, const std::string& text) {
    using Handler = void (AttributionCallbacks::*)(const std::string&);
    struct Entry {
        std::string_view name;
        Handler handler;
    };
    static constexpr Entry kOperations[] = {
        {"onConversionDataSuccess", &AttributionCallbacks::onConversionDataSuccess},
        {"onConversionDataFail", &AttributionCallbacks::onConversionDataFail},
        {"onAppOpenAttribution", &AttributionCallbacks::onAppOpenAttribution},
        {"onAppOpenAttributionFailure", &AttributionCallbacks::onAppOpenAttributionFailure},
        {"onInviteLinkGenerated", &AttributionCallbacks::onInviteLinkGenerated},
        {"onOpenStoreLinkGenerated", &AttributionCallbacks::onOpenStoreLinkGenerated},
    };
    // Names are compared exactly, including case, and the first match ends the search.
    for (const Entry& e : kOperations) {
        if (e.name != operation) continue;
        (this->*e.handler)(text);
        return true;
    }
    eng::Log::warning(std::string(kTag) + "Unknown operation: " + std::string(operation));
    return false;
}

}  // namespace app
