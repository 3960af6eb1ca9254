/*
 * Brings the application root up, drives its frame step and takes its registrations back at the
 * end. awake resolves the outside services first, because the later creation steps bind or
 * dereference them. From then on update raises the per-frame events and drains the flow queue that
 * the first frame creates. The class-wide SceneLoader pointer is shared state, so the teardown
 * paths compare it with ownLoader_ before clearing it. Failures in creation and in the frame step
 * are caught here and logged.
 */
#include "app/shell/Main.h"

#include <exception>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionQueue.h"
#include "app/data/Database.h"
#include "app/network/FacebookSDK.h"
#include "app/network/GooglePlayAccount.h"
#include "app/shell/SceneLoader.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/InProcessServices.h"
#include "pw/cloud/Cloud.h"
#include "pw/input/InputManager.h"

namespace app {

namespace {

// Animation number by single-player city id 0..14; any other id gives 4.
constexpr int kCityTransitions[] = {5, 5, 8, 8, 8, 6, 5, 7, 6, 8, 5, 5, 5, 5, 6};
constexpr int kOtherCityTransition = 4;

}  // namespace

Main::Main() = default;

// Only keeps the given set; services_ is not filled from it until awake runs resolveServices.
Main::Main(const platform::Services& services) : given_(services) {}

Main::~Main() {
    // The world tears down without destruction callbacks; do not leave the
    // class-wide hubs pointing at a dead object.
    ConstantsApp::unbindServices(services_.analytics, services_.attribution);
    // Still null when resolveServices never ran, for example if the component is destroyed before
    // awake.
    if (services_.googlePlayGames) GooglePlayAccount::Release(*services_.googlePlayGames);
    if (SceneLoader == ownLoader_) SceneLoader = nullptr;
}

// Looks up the player's current city and passes its id to the other overload. Without a player
// record it logs an error and gives 4, the same number as an unlisted city.
int Main::DetermineSinglePlayerTransition() {
    const Save::PlayerData* player = Database::PlayerData();
    if (!player) {
        eng::Log::error("[Main](DetermineSinglePlayerTransition) No player record");
        return kOtherCityTransition;
    }
    return DetermineSinglePlayerTransition(player->LunchBreakCityID());
}

int Main::DetermineSinglePlayerTransition(int cityId) {
    constexpr int count = static_cast<int>(std::size(kCityTransitions));
    // The table has 15 entries, so id 7 gives 7 and id 14 gives 6, while 15 and -1 both fall back
    // to 4 instead of reading outside the array.
    if (cityId < 0 || cityId >= count) return kOtherCityTransition;
    return kCityTransitions[cityId];
}

void Main::BeginFlow() {
    ConstantsEvent::dispatchFlow(FLOW::LOGOS_OPEN);
}

// --- creation ----------------------------------------------------------------

void Main::awake() {
    // Registered outside the try and before the creation steps, so both services can be found in
    // the world even when a creation step fails.
    world().setService(&voteEvent_);
    world().setService(&purchases_);
    try {
        creationSteps();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("[Main](awake) ") + e.what());
    }
}

void Main::resolveServices() {
    // A set given to the constructor wins outright: the world's registry is not consulted then,
    // not even for members the given set leaves null. Those come from the in-process defaults
    // below.
    services_ = given_ ? *given_ : platform::Services{};
    if (!given_)
        if (const auto* registered = world().service<platform::Services>()) services_ = *registered;
    // With a complete set the in-process services are never built and defaults_ stays null.
    if (services_.complete()) return;
    // Whatever was not given runs in-process.
    defaults_ = std::make_unique<platform::InProcessServices>();
    const platform::Services& d = defaults_->services;
    // Fills gaps member by member, so a partly given set keeps what it has. services_ holds plain
    // pointers into what defaults_ provides, so defaults_ must stay alive as long as services_ is
    // used.
    if (!services_.facebook) services_.facebook = d.facebook;
    if (!services_.googlePlayGames) services_.googlePlayGames = d.googlePlayGames;
    if (!services_.analytics) services_.analytics = d.analytics;
    if (!services_.messaging) services_.messaging = d.messaging;
    if (!services_.advertising) services_.advertising = d.advertising;
    if (!services_.attribution) services_.attribution = d.attribution;
    if (!services_.gameServer) services_.gameServer = d.gameServer;
}

void Main::creationSteps() {
    // The one cover of the run at a time, asked for by the flows.
    gameObject().addComponent<TransitionQueue>();
    // Must precede the steps below: they dereference the Facebook, Google Play Games and analytics
    // pointers without a null test, relying on the gaps having been filled.
    resolveServices();
    // The build's service keys, before anything starts a service with them.
    ConstantsApp::loadServiceSettings(world().service<eng::AssetStore>());
    // Binds the same pair that the destructor hands to unbindServices, so services_ must not be
    // reassigned in between.
    ConstantsApp::bindServices(services_.analytics, services_.attribution);
    // Every blackboard write refreshes the widgets showing that key.
    pw::Cloud::setAnnouncer(
        [](const std::string& key) { ConstantsEvent::dispatchUpdateDisplay(key); });

    if (auto* application = world().service<eng::Application>()) {
        application->setRunInBackground(true);
        application->setSleepTimeout(eng::Application::kNeverSleep);
    }
    // Needs the app:: prefix, because inside Main the plain name SceneLoader means the static
    // pointer. ownLoader_ remembers which loader this instance made, so teardown does not clear a
    // pointer that another Main has since set.
    ownLoader_ = gameObject().addComponent<app::SceneLoader>();
    SceneLoader = ownLoader_;
    FacebookSDK::Initialize(*services_.facebook, &world());
    GooglePlayAccount::Initialize(*services_.googlePlayGames);
    startAnalytics();
    fillOutfitPaths();
}

void Main::startAnalytics() {
    platform::Messaging* messaging = services_.messaging;
    // The continuation runs on the service's worker thread: it touches only
    // the services, the log and the atomic switch.
    services_.analytics->checkAndFixDependencies([messaging](platform::DependencyStatus status) {
        try {
            if (status != platform::DependencyStatus::Available) {
                eng::Log::error("Could not resolve all analytics dependencies: " +
                                std::string(platform::dependencyStatusName(status)));
                return;
            }
            eng::Log::info("Analytics dependencies resolved; analytics is ready");
            // Switched on before messaging starts, so an exception from InitializeMessaging is
            // logged but leaves analytics enabled. The release order makes earlier writes of this
            // thread visible to a thread that reads the switch with acquire.
            ConstantsApp::AnalyticsEnabled.store(true, std::memory_order_release);
            InitializeMessaging(*messaging);
        } catch (const std::exception& e) {
            eng::Log::error(std::string("[Main](startAnalytics) ") + e.what());
        }
    });
}

void Main::fillOutfitPaths() {
    // Both maps are class-wide, so entries from an earlier instance are dropped before the refill.
    // They stay empty if there is no Database.
    outfitAssetBundles.clear();
    outfitAssetBundlePaths.clear();
    if (!world().service<Database>()) {
        eng::Log::error("[Main](awake) No Database instance: no outfit packages are known");
        return;
    }
    // Keyed by the record's own id, not by the key of the container it is read from.
    for (const auto& [id, outfit] : Database::Outfits())
        outfitAssetBundlePaths[outfit.id] = outfit.AssetBundlePath;
}

// --- every frame and the application callbacks ----------------------------------

void Main::update() {
    try {
        // The drain comes last so that flows raised by listeners of these events are performed in
        // the same frame. An exception from a listener skips the remaining events and the drain
        // for this frame.
        eventUpdateUnscaledTime.raise(world().time().unscaledDeltaTime);
        eventUpdate.raise(world().time().deltaTime);
        eventUpdateDebug.raise();
        _runFlowStack();
    } catch (const std::exception& e) {
        // What was still queued is performed at the next frame's drain.
        eng::Log::error(std::string("[Main](update) ") + e.what());
    }
}

void Main::onEnable() {
    pw::InputManager::enabled = true;
}

void Main::onDisable() {
    pw::InputManager::enabled = false;
}

void Main::onApplicationFocus(bool focus) {
    ConstantsEvent::dispatchApplicationFocus(focus);
}

void Main::onApplicationPause(bool paused) {
    // The pointer is null until resolveServices has run, so a pause that arrives earlier is
    // ignored.
    if (services_.advertising) services_.advertising->onApplicationPause(paused);
}

void Main::onDestroy() {
    // Withdraws each service only if the registry still points at this object's member. A
    // replacement registered by someone else is left in place, while our own pointer would dangle
    // once the members are destroyed.
    if (world().service<VedudezarUzuzuzi>() == &voteEvent_)
        world().setService<VedudezarUzuzuzi>(nullptr);
    if (world().service<PurchaseFulfilment>() == &purchases_)
        world().setService<PurchaseFulfilment>(nullptr);
    if (SceneLoader == ownLoader_) SceneLoader = nullptr;
}

void Main::resetForTests() {
    // The app:: prefix picks the enumeration type; the plain name is the static state variable of
    // the same name. Only class-wide state is touched here, so a live instance keeps its queues,
    // services and ownLoader_.
    GameStateEnum = app::GameStateEnum::Init;
    PreviousGameStateEnum = app::GameStateEnum::Init;
    PlayerMode = app::PlayerMode::None;
    isSinglePlayerFlow = false;
    IsChallengeFlow = false;
    ReconnectUsingAI = false;
    flagColors = {};
    SceneLoader = nullptr;
    FullStateData.reset();
    outfitAssetBundles.clear();
    outfitAssetBundlePaths.clear();
    eventUpdate.clear();
    eventUpdateDebug.clear();
    OnStartGame.clear();
    OnEndGame.clear();
    OnSinglePlayerTransitionPlay.clear();
    OnMainHubLoaded.clear();
}

}  // namespace app
