// The application root: one component on the application object of the
// first scene, alive for the whole run.
//
// Creation: the build's service settings are read, the game keeps running in
// the background with the screen always on, a scene loader is added, Facebook
// and Google Play Games start, the analytics service checks its dependencies
// (ready: analytics on, then push messaging), and the outfit package paths
// are read from the outfit records.
// First frame: the object becomes persistent, the popup and flow queues are
// made, the flow events are subscribed, the eighteen input actions are
// registered, advertising and attribution start, the device language's
// strings load, the music volume drops to 0.25, the vote-event file download
// starts and LOGOS_OPEN is raised (performed by this same frame's drain; a
// flow raised before the first frame finds no listener and is lost).
// Every frame: the unscaled, game-time and debug update events, then the
// flow queue drains, including flows raised while it drains.
//
// A failure in the creation or first-frame steps stops the remaining steps
// and is logged as an error; the steps already done stay done.
//
// The outside services come from the constructor, else from the world's
// service registry (a platform::Services), else in-process defaults.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/AppState.h"
#include "app/common/FLOW.h"
#include "app/common/GameStateEnum.h"
#include "app/common/PlayerMode.h"
#include "app/common/RootServices.h"
#include "app/match/online/FullStateData.h"
#include "app/shell/FlowData.h"
#include "app/shell/FlowTable.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/shop/ShopProducts.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "platform/Services.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace eng {
class AssetPackage;
class World;
}  // namespace eng
namespace platform {
struct InProcessServices;
struct TaskResult;
}  // namespace platform

namespace app {

class SceneLoader;
class SwipeController;

class Main : public eng::Component, public AppState, public RootServices {
public:
    // The class-wide state and events are AppState's (app/common/AppState.h).
    static inline app::SceneLoader* SceneLoader = nullptr;

    Main();
    explicit Main(const platform::Services& services);
    ~Main() override;

    // The transition animation number for the current single-player city.
    static int DetermineSinglePlayerTransition();
    static int DetermineSinglePlayerTransition(int cityId);

    // Push-messaging handlers, topic and permission; run once analytics is ready.
    static void InitializeMessaging(platform::Messaging& messaging);
    // Logs a finished messaging task; true only when it completed.
    static bool LogTaskCompletion(const platform::TaskResult& task, std::string_view operation);

    // Analytics of a match that starts playing (not of a reconnect): the
    // "StartMatch" event of category "1p" or "pvp", and for PvP also the
    // attribution event "af_pvp_start_match". The day of the week counts
    // Sunday 1 to Saturday 7 on the phone's local clock.
    static void logGameStartEvents(int levelId);
    static void logGameStartEvents(int levelId, int dayOfWeek);
    static int dayOfWeekToday();
    // Name key of the recipe in that slot of the current kingdom's truck;
    // "none" for an empty slot.
    static std::string getEquippedRecipe(int slot);

    // --- operations shared by several flows ---
    // Hub screen, then the single-player map (campaign) or the currency bar.
    static void ChangeToHubScreens(app::GameStateEnum state);
    // The single-player intro has played out: the match starts.
    static void singlePlayerTransitionOut();
    // The id of the level being played (0 without a level manager).
    static int currentLevelId();
    // Drop the art packages of the kingdoms and cities not in play.
    static void UnloadKingdomAssetsExceptCurrent(const eng::World& world);
    static void UnloadCityAssetsExceptCurrent(const eng::World& world);

    // Raises LOGOS_OPEN; nothing calls it (the first frame raises it itself).
    void BeginFlow();

    // --- flow queue and popup queue ---
    void _onFlowEvent(FLOW flow, app::GameStateEnum state);
    void _onPopupFlowEvent(FLOW flow, app::GameStateEnum state);
    // Releases the oldest popup into the flow queue, keeping its state.
    void _onRunPopupFlowEvent();
    // Performs queued flows until the queue is empty (called by the frame step).
    void _runFlowStack();
    // One flow's own work, then its attribution event.
    void _executeFlowStack(const FlowData& data);

    bool running() const { return _flowStack.has_value(); }
    std::size_t pendingFlows() const { return _flowStack ? _flowStack->size() : 0; }
    std::size_t pendingPopups() const { return _popupFlowStack ? _popupFlowStack->size() : 0; }
    FlowTable& flowTable() { return flowTable_; }
    // The vote event's tracker (the world's service while this lives).
    VedudezarUzuzuzi& voteEvent() { return voteEvent_; }
    // The board's touch-swipe control, set with the scene (null until then).
    SwipeController* swipeController = nullptr;
    const platform::Services& services() const override { return services_; }

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationFocus(bool focus) override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // Class-wide state and events back to their start values.
    static void resetForTests();

private:
    void resolveServices();
    void creationSteps();
    void startAnalytics();
    void fillOutfitPaths();
    void firstFrameSteps();
    void _addEventListeners();
    void _buildInput();
    void startAdvertising();
    void startAttribution();
    std::string systemLanguage() const;

    std::optional<platform::Services> given_;
    platform::Services services_;
    std::unique_ptr<platform::InProcessServices> defaults_;
    app::SceneLoader* ownLoader_ = nullptr;
    std::optional<std::deque<FlowData>> _popupFlowStack;
    std::optional<std::deque<FlowData>> _flowStack;
    FlowTable flowTable_{*this};
    // The world's services while this lives: they last the run.
    VedudezarUzuzuzi voteEvent_;
    PurchaseFulfilment purchases_;
};

}  // namespace app
