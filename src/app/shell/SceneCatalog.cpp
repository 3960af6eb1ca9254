#include "app/shell/SceneCatalog.h"

#include "app/quests/QuestTracker.h"
#include "app/singleplayer/SinglePlayerScreens.h"

#include <memory>
#include <optional>
#include <string>

#include "app/avatar/AvatarPackages.h"
#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/common/ActionQueue.h"
#include "app/common/LocalizedText.h"
#include "app/common/PersistAcrossScenes.h"
#include "app/common/SceneMusic.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenTransition.h"
#include "app/common/SwipeController.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/TimeManager.h"
#include "app/data/save/CollectionFeedback.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/ScreenPulse.h"
#include "app/recipes/RecipeManager.h"
#include "app/shell/AttributionCallbacks.h"
#include "app/shell/Main.h"
#include "app/singleplayer/InitializeSinglePlayerTutorials.h"
#include "app/singleplayer/ObjectivesHud.h"
#include "app/singleplayer/SinglePlayerObjectivesUI.h"
#include "app/startup/ScreenInit.h"
#include "app/startup/StartupScreens.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateHub.h"
#include "app/states/GameStateResults.h"
#include "app/states/GameplayScene.h"
#include "app/ui/ScreenQuitConfirm.h"
#include "app/ui/ScreenTurnIntermission.h"
#include "app/ui/collection/CollectionScreens.h"
#include "app/ui/coupons/ScreenCoupons.h"
#include "app/ui/credits/ScreenCredits.h"
#include "app/ui/endgame/ScreenRematchPrompt.h"
#include "app/ui/facebook/ScreenFacebookConnect.h"
#include "app/ui/hub/HubScreens.h"
#include "app/ui/inbox/ScreenMessages.h"
#include "app/ui/ingame/ScreenGameplayMenu.h"
#include "app/ui/ingame/ScreenHelp.h"
#include "app/ui/ingame/ScreenLoading.h"
#include "app/ui/ingame/ScreenNetworkReconnecting.h"
#include "app/ui/ingame/ScreenRejoinMatch.h"
#include "app/ui/leaderboard/ScreenLeaderboard.h"
#include "app/ui/lootgame/ScreenLootGame.h"
#include "app/ui/matchmaking/MatchmakingScreens.h"
#include "app/ui/prompts/EconomyScreens.h"
#include "app/ui/settings/ScreenSettings.h"
#include "app/ui/shop/ShopScreens.h"
#include "app/ui/vote/VoteScreens.h"
#include "app/ui/widgets/Widgets.h"
#include "engine/assets/asset_store.h"
#include "engine/builtin_components.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "pw/scheduling/SchedulingManager.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr int kScreensSortOrder = 100;

void buildInit(eng::World& world, eng::Scene&) {
    // Screen templates name engine components (the cover's skeleton, labels).
    eng::registerEngineComponents();
    pw::registerScreenComponents();
    LocalizedText::registerType();
    registerWidgetComponents();
    registerStartupScreens();
    // The start-up screen loads the avatar packages once the saves are in.
    ScreenInit::LoadInitAvatarResources = [] { AvatarPackages::LoadInitAvatarResources(); };
    ScreenTransition::registerType();
    ScreenTurnIntermission::registerType();
    ScreenQuitConfirm::registerType();
    ScreenFacebookConnect::registerType();
    ScreenCoupons::registerType();
    registerHubScreens();
    registerVoteScreens();
    registerCollectionScreens();
    ScreenCredits::registerType();
    registerEconomyScreens();
    ScreenLootGame::registerType();
    registerShopScreens();
    ScreenSettings::registerType();
    ScreenGameplayMenu::registerType();
    ScreenHelp::registerType();
    ScreenLoading::registerType();
    ScreenNetworkReconnecting::registerType();
    ScreenRejoinMatch::registerType();
    ScreenRematchPrompt::registerType();
    registerMatchmakingScreens();
    ScreenMessages::registerType();
    registerSinglePlayerScreens();
    ScreenLeaderboard::registerType();
    // The database first, with its manifests: the application root reads
    // the outfit records when it is created.
    // The executable makes the database before the first scene; reuse it.
    Database* database = world.service<Database>();
    if (!database) database = world.createObject("Database")->addComponent<Database>();
    if (auto* store = world.service<eng::AssetStore>()) database->loadManifests(*store);
    // Game-time timers of the flows (the online start's delay) run here.
    world.createObject("Scheduler")->addComponent<pw::scheduling::SchedulingManager>();
    world.createObject("ActionQueue")->addComponent<ActionQueue>();
    // Sauce refills, idle runs and the daily reset read the clock here.
    // A developer run may give the world another clock than the device's.
    eng::GameObject* time = world.createObject("TimeManager");
    if (const Clock* clock = world.service<Clock>())
        time->addComponent<TimeManager>(*clock);
    else
        time->addComponent<TimeManager>();
    // The three sound channels and the clip names they play.
    eng::GameObject* sound = world.createObject("SoundManager");
    sound->addComponent<pw::SoundManager>();
    // Item records name the effect they want; the manifest gives the clip.
    CollectionFeedback::playEffect =
        [manifest = eng::Ref<pw::SoundManifest>(sound->addComponent<pw::SoundManifest>())](
            std::string_view clip, int index) {
            if (auto audio = manifest ? manifest->clipByField(clip, index) : nullptr)
                pw::SoundManager::sfxController().Play(audio);
        };
    // Levels are chosen while matchmaking, for the board, for a rematch and
    // on the campaign screens: the chooser outlives every scene.
    world.createObject("LevelManager")->addComponent<LevelManager>();
    // Quests advance in every scene (match, results, hub): one tracker for the run.
    world.createObject("QuestTracker")->addComponent<QuestTracker>();
    // The campaign's tutorials wait for their flows in every scene.
    world.createObject("SinglePlayerTutorials")->addComponent<InitializeSinglePlayerTutorials>();
    world.createObject("AttributionCallbacks")->addComponent<AttributionCallbacks>();
    // The screens' shared slides, bounces and fades, with their curves.
    auto* transitions = world.createObject("TransitionManager")->addComponent<TransitionManager>();
    if (auto* store = world.service<eng::AssetStore>()) transitions->loadCurves(*store);

    eng::GameObject* ui = world.createUIObject("UserInterface");
    // The screens (the turn intermission, prompts, the cover) draw over
    // every scene's own canvases: the match's board, HUD and stage.
    ui->addComponent<eng::Canvas>()->setSortOrder(kScreensSortOrder);
    ui->addComponent<eng::EventSystem>();
    ui->addComponent<PersistAcrossScenes>();
    // The registry before the application root: the first flow opens a
    // screen through it in the root's first frame.
    world.createObject("ScreenAssets")->addComponent<ScreenAssets>()->setUserInterfaceTransform(ui);

    eng::GameObject* application = world.createObject("Main");
    Main* main = application->addComponent<Main>();
    // Touch swipes drive the swipe actions (the hub's paging, the board's
    // swaps); the match start tunes its sensitivity.
    main->swipeController = application->addComponent<SwipeController>();
}

// Scene roots read their controllers in their creation step, so the tree is
// built inactive, wired, then woken.
template <class Root, class Wire>
void buildRoot(eng::World& world, const char* name, Wire wire) {
    eng::GameObject* object = world.createObject(name);
    object->setActive(false);
    Root* root = object->addComponent<Root>();
    wire(world, object, *root);
    object->setActive(true);
}

template <class Root>
GameplaySceneParts wireMatch(eng::World& world, eng::GameObject* object, Root& root,
                             GameplayBoardKind kind) {
    GameplaySceneParts parts = BuildGameplayScene(world, object, kind);
    root.gameplayMusic = sceneMusic(world, kGameplayMusic);
    root.recipeManager = parts.recipeManager;
    root.battleManager = parts.battleManager;
    root.turnTimer = parts.turnTimer;
    // One context for the match: a tool's handed entry, else the flow's.
    std::optional<MatchEntry> handed = MatchEntryHandOver::Take(world);
    auto match =
        std::make_unique<MatchContext>(world, handed ? std::move(*handed) : root.FlowEntry());
    match->recipes.set(parts.recipeManager);
    match->battle.set(parts.battleManager);
    match->stage.set(parts.battleManager);
    match->likes.set(parts.likeMeter);
    match->pulse.set(parts.pulse);
    root.AdoptMatch(std::move(match));
    root.SetBoard(parts.board, parts.boardView);
    return parts;
}

template <class Root, GameplayBoardKind Kind>
void wireTwoSided(eng::World& world, eng::GameObject* object, Root& root) {
    root.likeMeter = wireMatch(world, object, root, Kind).likeMeter;
}

void noWiring(eng::World&, eng::GameObject*, GameState&) {}

void wireResults(eng::World& world, eng::GameObject*, GameStateResults& root) {
    root.resultsMusic = sceneMusic(world, kResultsMusic);
    // The end screens are opaque over the whole window: a stage behind them
    // would never be seen.
    root.showsStage = false;
}

}  // namespace

void SceneCatalog::registerScenes(eng::SceneManager& scenes) {
    scenes.registerScene(std::string(kInit), buildInit);
    scenes.registerScene(std::string(kHub), [](eng::World& world, eng::Scene&) {
        buildRoot<GameStateHub>(world, "GameStateHub", noWiring);
    });
    scenes.registerScene(std::string(kGameplayPvp), [](eng::World& world, eng::Scene&) {
        buildRoot<GameStateGameplayPvp>(
            world, "GameStateGameplayPvp",
            wireTwoSided<GameStateGameplayPvp, GameplayBoardKind::TwoPlayer>);
    });
    scenes.registerScene(std::string(kGameplayTutorial), [](eng::World& world, eng::Scene&) {
        buildRoot<GameStateGameplayTutorial>(
            world, "GameStateGameplayTutorial",
            wireTwoSided<GameStateGameplayTutorial, GameplayBoardKind::Tutorial>);
    });
    scenes.registerScene(std::string(kGameplay1p), [](eng::World& world, eng::Scene&) {
        buildRoot<GameStateGameplay1p>(
            world, "GameStateGameplay1p",
            [](eng::World& w, eng::GameObject* object, GameStateGameplay1p& root) {
                const GameplaySceneParts parts =
                    wireMatch(w, object, root, GameplayBoardKind::SinglePlayer);
                root.singlePlayerObjectivesUI = w.createObject("SinglePlayerObjectivesUI", object)
                                                    ->addComponent<SinglePlayerObjectivesUI>();
                BuildObjectivesHud(w, parts.matchCanvas, *root.singlePlayerObjectivesUI);
            });
    });
    scenes.registerScene(std::string(kResultsPvp), [](eng::World& world, eng::Scene&) {
        buildRoot<GameStateResultsPvp>(world, "GameStateResultsPvp", wireResults);
    });
    scenes.registerScene(std::string(kResults1p), [](eng::World& world, eng::Scene&) {
        buildRoot<GameStateResults1p>(world, "GameStateResults1p", wireResults);
    });
}

}  // namespace app
