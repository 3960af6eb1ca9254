// Main's first frame: the flow machinery, the input actions, advertising and
// attribution, the language, the music volume, the vote-event download and
// LOGOS_OPEN, in that order.
#include <exception>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/network/NodeServer.h"
#include "app/shell/AttributionCallbacks.h"
#include "app/shell/Main.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/ads/Advertising.h"
#include "platform/attribution/Attribution.h"
#include "pw/input/InputManager.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {

constexpr float kStartMusicVolume = 0.25f;
// Appended directly to the server's base address, so it brings its own leading slash.
constexpr std::string_view kVoteEventPath = "/zuzuDevaviJson.json";

}  // namespace

void Main::start() {
    // The queues and subscriptions are made early in the steps, so if a later one throws, update
    // still drains flows. LOGOS_OPEN is raised last and is therefore not raised in that case.
    try {
        firstFrameSteps();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("[Main](start) ") + e.what());
    }
}

void Main::firstFrameSteps() {
    world().dontDestroyOnLoad(&gameObject());
    // Both queues must exist before the listeners are subscribed: _onFlowEvent and
    // _onPopupFlowEvent silently drop a flow while their queue is unset. Once _flowStack is set,
    // running() also answers true.
    _popupFlowStack.emplace();
    _flowStack.emplace();
    _addEventListeners();
    _buildInput();
    startAdvertising();
    startAttribution();
    I18n::LoadLanguage(systemLanguage(), world().service<eng::AssetStore>());
    pw::SoundManager::musicController().setMasterVolume(kStartMusicVolume);
    // The download runs as a routine of this component and the steps go on without waiting for it.
    // The callback reaches voteEvent_ through this, so it relies on Main being alive when the text
    // arrives.
    startRoutine(voteEvent_.loadRudevezozFileExternal(
        NodeServer::BaseAddress() + std::string(kVoteEventPath),
        [this](const std::string& text) { voteEvent_.parseRudevezozFile(text); }));
    // Travels through the event hub back to _onFlowEvent, so it needs the subscription made above.
    // Coming last, it is performed only after the input actions, language and volume have been set
    // up.
    ConstantsEvent::dispatchFlow(FLOW::LOGOS_OPEN);
}

// The three subscriptions work together: a popup flow is stored by the second, released by the
// third, and the release raises an ordinary flow that returns through the first into the flow
// queue. Without the first, released popups would be removed from their queue and lost.
void Main::_addEventListeners() {
    subscribe(ConstantsEvent::eventFlow, this, &Main::_onFlowEvent);
    subscribe(ConstantsEvent::eventPopupFlow, this, &Main::_onPopupFlowEvent);
    subscribe(ConstantsEvent::eventRunPopupFlow, this, &Main::_onRunPopupFlowEvent);
}

void Main::_buildInput() {
    using pw::INPUT_TYPE;
    using pw::InputBinding;
    using pw::StickDirection;
    // Actions bound to none() are still registered, so they exist by type but have no key, button
    // or stick direction attached here. A new action needs a row in this table to be registered by
    // the loop below.
    const struct {
        INPUT_TYPE type;
        InputBinding binding;
    } actions[] = {
        {INPUT_TYPE::MOVE_LEFT, InputBinding::none()},
        {INPUT_TYPE::MOVE_RIGHT, InputBinding::none()},
        {INPUT_TYPE::MOVE_UP, InputBinding::none()},
        {INPUT_TYPE::MOVE_DOWN, InputBinding::none()},
        {INPUT_TYPE::UI_OK, InputBinding::none()},
        {INPUT_TYPE::UI_DENY, InputBinding::none()},
        // The phone's back key arrives as Escape.
        {INPUT_TYPE::UI_ESC, InputBinding::ofKey(eng::Key::Escape)},
        {INPUT_TYPE::MOUSE_SCROLL_UP, InputBinding::none()},
        {INPUT_TYPE::MOUSE_SCROLL_DOWN, InputBinding::none()},
        {INPUT_TYPE::MOUSE_L, InputBinding::ofMouse(eng::MouseButton::Left)},
        {INPUT_TYPE::MOUSE_R, InputBinding::ofMouse(eng::MouseButton::Right)},
        {INPUT_TYPE::MOUSE_M, InputBinding::none()},
        {INPUT_TYPE::ROTATE_LEFT, InputBinding::ofKey(eng::Key::Q)},
        {INPUT_TYPE::ROTATE_RIGHT, InputBinding::ofKey(eng::Key::E)},
        // Touch swipes drive the left stick's directions.
        {INPUT_TYPE::SWIPE_DOWN, InputBinding::ofStick(StickDirection::Down)},
        {INPUT_TYPE::SWIPE_UP, InputBinding::ofStick(StickDirection::Up)},
        {INPUT_TYPE::SWIPE_LEFT, InputBinding::ofStick(StickDirection::Left)},
        {INPUT_TYPE::SWIPE_RIGHT, InputBinding::ofStick(StickDirection::Right)},
    };
    // Every action gets the same two rebind flags and an empty last argument; only type and
    // binding come from the row.
    for (const auto& a : actions)
        pw::InputManager::addAction(a.type, /*allowControllerRebind=*/false,
                                    /*blockRebind=*/true, a.binding, {});
    // Closes the registration, so it has to follow the last addAction.
    pw::InputManager::finishBuildingInput();
}

void Main::startAdvertising() {
    // Dereferenced without a test, relying on resolveServices having filled the pointer during
    // creation.
    platform::Advertising& ads = *services_.advertising;
    ads.setClientSideCallbacks(true);
    // The key is read from ConstantsApp at this moment, so loadServiceSettings must have run
    // before; it does so in the creation steps. Rewarded video and the offer wall are the two ad
    // units asked for.
    ads.init(std::string(ConstantsApp::ADS_APP_KEY),
             {platform::AdUnit::RewardedVideo, platform::AdUnit::OfferWall});
    ads.shouldTrackNetworkState(true);
    ads.validateIntegration();
    ads.getOfferwallCredits();
}

void Main::startAttribution() {
    // Stays empty when no AttributionCallbacks component is found. That is only a warning: the
    // service is still started, with the empty name.
    std::string callbackObject;
    if (auto* callbacks = world().findComponent<AttributionCallbacks>(true))
        callbackObject = callbacks->gameObject().name();
    else
        eng::Log::warning(
            "[Main](start) No AttributionCallbacks object: attribution data has "
            "nowhere to go");
    platform::Attribution& attribution = *services_.attribution;
    // The developer key and package name are set before initSDK starts the service. The same
    // object name then goes to initSDK and getConversionData, so both refer to one receiver.
    attribution.setDevKey(std::string(ConstantsApp::ATTRIBUTION_DEV_KEY));
    attribution.setAppId(std::string(ConstantsApp::ATTRIBUTION_PACKAGE_NAME_ANDROID));
    attribution.initSDK(std::string(ConstantsApp::ATTRIBUTION_APP_ID_ANDROID), callbackObject);
    attribution.getConversionData(callbackObject);
    attribution.setPushProjectNumber(std::string(ConstantsApp::ATTRIBUTION_PUSH_PROJECT_NUMBER));
}

std::string Main::systemLanguage() const {
    if (const auto* application = world().service<eng::Application>())
        return application->systemLanguage();
    // Without an Application service this text goes to LoadLanguage as if it were a language name.
    return "Unknown";
}

}  // namespace app
