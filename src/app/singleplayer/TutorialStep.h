// One step of a campaign tutorial, read from the tutorial's data asset. A
// step waits for its trigger (a flow in a given situation) or for its
// predecessor, then shows the chef with one localised bubble, may point at
// a named object or a board cell, lifts chosen objects above the overlay,
// lets only chosen board cells move, and ends on a tap or on any objective
// change of the local player. The last step saves the tutorial's name as
// completed, at once, and removes the host.
//
// Differences from a plain reading of the data, kept on purpose:
// - a trigger never reloads the level a match is playing (the first-city
//   level is only loaded while no match runs, the jelly check only reads);
// - the end-of-level triggers (Win, Loss, RepeatLoss) arm the step, which
//   starts when the campaign map shows: the hub's load removes any host;
// - a highlighted button gets one click listener, removed when the step
//   finishes;
// - a step that names no movable cell leaves the board as it is;
// - a host removed from outside restarts the tutorial from its first step
//   at that step's next trigger.
//
// Main thread only; everything it holds ends with its owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/common/FLOW.h"
#include "app/common/GameStateEnum.h"
#include "app/grid/GridIndex.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/subscription.h"

namespace eng {
class Button;
class GameObject;
class Transform;
class World;
struct Template;
}  // namespace eng

namespace app {

class SinglePlayerTutorial;
class SinglePlayerTutorialScreen;
class Tile;
class VirtualTile;

enum class ListenForEvent : std::int32_t {
    None = 0,
    LunchBreakStart = 1,
    Win = 2,
    Loss = 3,
    RepeatLoss = 4,
    Offline = 5,
    City0Level1 = 6,
    City0Level8 = 7,
    City3Level1 = 8,
    City5Level1 = 9,
    City8Level1 = 10,
    City10Level1 = 11,
    JellyBlock = 12,
};
enum class NextActions : std::int32_t { Tap = 0, ObjectiveUpdate = 1 };
enum class OnBegin : std::int32_t { None = 0, SetCustomerRequest = 1 };
enum class OnFinish : std::int32_t { None = 0, GiveDiamond = 1, LoadLevel = 2, UnlockReward = 3 };

// What the trigger test reads of the game, gathered once per flow.
struct TutorialSituation {
    FLOW flow = FLOW::LOGOS_OPEN;
    bool campaignMatch = false;  // a match with objectives for the local player
    bool matchRunning = false;   // any match scene holds a board
    bool campaignEnd = false;    // the flow leaves a campaign level's end screen
    bool won = false;
    int city = 0;
    int zone = 1;
    bool levelHasJelly = false;
    bool loss1Completed = false;
};

class TutorialStep {
public:
    static constexpr int kLiftedOrder = 27;
    static constexpr int kTileOrder = 11;

    // --- data ---
    std::string name;
    ListenForEvent listenForEvent = ListenForEvent::None;
    float beginDelay = 0;
    NextActions nextAction = NextActions::Tap;
    OnBegin onBegin = OnBegin::None;
    OnFinish onFinish = OnFinish::None;
    std::string text;
    eng::Vec2 textPos{0, 375};
    std::string avatarAnim = "tq_tutorial_bottomleft_1";
    eng::Vec2 avatarPos{-693, -1118};
    std::vector<std::string> objsToEnable{"AnyTap"};
    std::vector<std::string> hilightedObjects;
    std::vector<GridIndex> movableTiles;
    float ArrowRotation = -145;
    float ArrowDistance = 0.75f;
    std::string ArrowAnchorName;
    GridIndex ArrowAnchorTileIndex{0, 0};
    std::shared_ptr<const eng::Template> HostPrefab;

    // --- run time ---
    TutorialStep* nextStep = nullptr;
    eng::Ref<SinglePlayerTutorialScreen> myHost;
    std::vector<eng::Ref<Tile>> hilightedTiles;
    std::vector<int> originalHilightPriorities;

    // Unknown fields are ignored; a bad value keeps the default (logged).
    static TutorialStep FromJson(const nlohmann::json& record, const std::string& context);

    void Setup(eng::World& world, SinglePlayerTutorial& tutorial,
               std::shared_ptr<const eng::Template> host);
    // The trigger test, for every flow while subscribed.
    void Begin(FLOW flow, GameStateEnum state);
    static bool Triggers(ListenForEvent trigger, const TutorialSituation& s);
    // Shows the step.
    void Begin();
    void NextStep();
    void Finish();
    void Reset();
    bool CheckTutorialCompleted() const;
    void SetObjs(bool active);
    void SetTiles(bool locked);
    Tile* GetTileFromIndex(GridIndex cell) const;

    // The host went away from outside: put back what the step changed and
    // listen again (triggered steps).
    void Abandon();
    // The campaign map showed: an armed end-of-level step starts now.
    void OnCampaignMapShown();
    bool Listening() const { return trigger_.active(); }
    bool Showing() const { return showing_; }
    bool Armed() const { return armed_; }
    bool IsFirst() const;

private:
    void listen();
    void start();
    void placePointer();
    eng::GameObject* hostChild(const std::string& path) const;
    bool endOfLevelTrigger() const;

    eng::World* world_ = nullptr;
    SinglePlayerTutorial* tutorial_ = nullptr;
    eng::Subscription trigger_;
    eng::Subscription next_;
    std::vector<eng::Subscription> clicks_;
    std::vector<int> originalOverrides_;
    std::vector<std::weak_ptr<VirtualTile>> lockedTiles_;
    bool showing_ = false;
    bool armed_ = false;
    bool lifted_ = false;
};

}  // namespace app
