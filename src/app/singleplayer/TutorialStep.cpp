/*
 * Runs one step of a campaign tutorial, from its trigger to its clean-up. A step with a
 * listenForEvent subscribes to the app's flow events; Begin(flow, state) gathers the situation,
 * Triggers judges it, and start finds or makes the host and schedules the plain Begin(). That one
 * fills the overlay, lifts objects and locks tiles, then waits for a tap or an objective update,
 * which calls NextStep. NextStep hands the host to the following step, whose delayed start first
 * calls this step's Finish. Steps share the tutorial's name, and that name in the save marks the
 * whole tutorial as done.
 */
#include "app/singleplayer/TutorialStep.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/ScreenEndGame1P.h"
#include "app/singleplayer/ScreenSinglePlayer.h"
#include "app/singleplayer/SinglePlayerTutorial.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

// Compared with tutorial names: a RepeatLoss trigger needs this one in the save, and its own
// pointer goes to the current level's map node when no anchor is given.
const std::string kLoss1 = "Loss 1";
const std::string kAnyTap = "AnyTap";
const std::string kCarrot = "TQ_Container/SpeechBubble/Carrot";
constexpr eng::Vec3 kOffScreen{-99999, -99999, 0};

// `last` is the highest number accepted, so it has to grow with the enum. With last 1, the numbers
// 0 and 1 pass, while 2, -1 or a quoted "1" are logged and give the fallback; a missing key gives
// it silently.
template <class E>
E readEnum(const nlohmann::json& r, const char* key, E fallback, int last,
           const std::string& context) {
    const auto it = r.find(key);
    if (it == r.end()) return fallback;
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > last) {
        eng::Log::error("[SinglePlayerTutorial] " + context + ": " + key + " " + it->dump() +
                        " is not a known value; the default is kept");
        return fallback;
    }
    return static_cast<E>(it->get<int>());
}

eng::Vec2 readVec2(const nlohmann::json& r, const char* key, eng::Vec2 fallback) {
    const auto it = r.find(key);
    if (it == r.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// In movableTiles an unreadable entry becomes {-1, -1} and is kept, so the list stays non-empty
// and SetTiles still locks the board.
GridIndex readCell(const nlohmann::json& v, GridIndex fallback) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        return fallback;
    return {v[0].get<int>(), v[1].get<int>()};
}

// Entries that are not strings are dropped. An empty array gives an empty list; the fallback is
// for a missing key or a value that is no array.
std::vector<std::string> readTexts(const nlohmann::json& r, const char* key,
                                   std::vector<std::string> fallback) {
    const auto it = r.find(key);
    if (it == r.end() || !it->is_array()) return fallback;
    std::vector<std::string> out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

Player* localPlayer(const eng::World& world) {
    PlayerManager* players = MatchContext::PlayersIn(world);
    return players && players->LocalPlayer() ? players->LocalPlayer().get() : nullptr;
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool levelHasJelly(const LevelManager* levels, int city) {
    if (!levels) return false;
    // A city out of range is read as city 0. Zone ids count from 1 and the list from 0, so zone 8
    // reads entry 7, and zone 0 gives -1, which is no level.
    if (city < 0 || city >= LevelManager::kCityCount) city = 0;
    const LevelManager::LevelList& list = levels->LunchBreakLevels(city);
    const int index = ConstantsApp::singlePlayerZoneId - 1;
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return false;
    for (const auto& objective : list[index]->SinglePlayerObjectives())
        if (objective.objective == SinglePlayerObjectiveType::BreakJellyBlocks) return true;
    return false;
}

}  // namespace

TutorialStep TutorialStep::FromJson(const nlohmann::json& r, const std::string& context) {
    TutorialStep s;
    if (!r.is_object()) {
        eng::Log::error("[SinglePlayerTutorial] " + context + " is not a record");
        return s;
    }
    s.listenForEvent = readEnum(r, "listenForEvent", s.listenForEvent, 12, context);
    s.nextAction = readEnum(r, "nextAction", s.nextAction, 1, context);
    s.onBegin = readEnum(r, "onBegin", s.onBegin, 1, context);
    s.onFinish = readEnum(r, "onFinish", s.onFinish, 3, context);
    // A negative delay is raised to 0, so -2 starts the step without a wait.
    if (r.contains("beginDelay") && r["beginDelay"].is_number())
        s.beginDelay = std::max(0.0f, r["beginDelay"].get<float>());
    if (r.contains("text") && r["text"].is_string()) s.text = r["text"].get<std::string>();
    s.textPos = readVec2(r, "textPos", s.textPos);
    if (r.contains("avatarAnim") && r["avatarAnim"].is_string())
        s.avatarAnim = r["avatarAnim"].get<std::string>();
    s.avatarPos = readVec2(r, "avatarPos", s.avatarPos);
    s.objsToEnable = readTexts(r, "objsToEnable", s.objsToEnable);
    s.hilightedObjects = readTexts(r, "hilightedObjects", s.hilightedObjects);
    if (r.contains("movableTiles") && r["movableTiles"].is_array())
        for (const auto& v : r["movableTiles"])
            s.movableTiles.push_back(readCell(v, {-1, -1}));
    if (r.contains("ArrowRotation") && r["ArrowRotation"].is_number())
        s.ArrowRotation = r["ArrowRotation"].get<float>();
    if (r.contains("ArrowDistance") && r["ArrowDistance"].is_number())
        s.ArrowDistance = r["ArrowDistance"].get<float>();
    if (r.contains("ArrowAnchorName") && r["ArrowAnchorName"].is_string())
        s.ArrowAnchorName = r["ArrowAnchorName"].get<std::string>();
    if (r.contains("ArrowAnchorTileIndex"))
        s.ArrowAnchorTileIndex = readCell(r["ArrowAnchorTileIndex"], s.ArrowAnchorTileIndex);
    return s;
}

// Keeps the addresses of the world and the tutorial, which therefore have to outlive the step's
// use of them.
void TutorialStep::Setup(eng::World& world, SinglePlayerTutorial& tutorial,
                         std::shared_ptr<const eng::Template> host) {
    world_ = &world;
    tutorial_ = &tutorial;
    hilightedTiles.clear();
    originalHilightPriorities.assign(hilightedObjects.size(), 0);
    // A template the step already has wins over the one passed in. Steps after the first are
    // passed none and get their host from NextStep.
    if (!HostPrefab) HostPrefab = std::move(host);
    listen();
}

// Subscribes at most once at a time, so Setup, Reset and Abandon can all call it. The callback
// captures this, so the step must stay at its address while subscribed.
void TutorialStep::listen() {
    if (listenForEvent == ListenForEvent::None || trigger_.active()) return;
    trigger_ = ConstantsEvent::eventFlow.subscribe(
        [this](FLOW flow, GameStateEnum state) { Begin(flow, state); });
}

bool TutorialStep::IsFirst() const {
    return tutorial_ && !tutorial_->steps.empty() && &tutorial_->steps.front() == this;
}

bool TutorialStep::endOfLevelTrigger() const {
    return listenForEvent == ListenForEvent::Win || listenForEvent == ListenForEvent::Loss ||
           listenForEvent == ListenForEvent::RepeatLoss;
}

// Decides from the given situation alone, so the caller must have filled in the fields a trigger
// reads. City3Level1, for example, needs TURN_INTERMISSION_CLOSE in a campaign match with city 3
// and zone 1.
bool TutorialStep::Triggers(ListenForEvent trigger, const TutorialSituation& s) {
    const auto cityLevel = [&s](int city, int zone) {
        return s.flow == FLOW::TURN_INTERMISSION_CLOSE && s.campaignMatch && s.city == city &&
               s.zone == zone;
    };
    switch (trigger) {
        case ListenForEvent::LunchBreakStart:
            return s.flow == FLOW::SINGLE_PLAYER_OPEN;
        case ListenForEvent::Win:
            return s.flow == FLOW::END_GAME_RETURN && s.campaignEnd && s.won;
        case ListenForEvent::Loss:
            return s.flow == FLOW::END_GAME_RETURN && s.campaignEnd && !s.won;
        case ListenForEvent::RepeatLoss:
            return s.flow == FLOW::END_GAME_RETURN && s.campaignEnd && !s.won && s.loss1Completed;
        case ListenForEvent::City0Level1:
            return cityLevel(0, 1);
        case ListenForEvent::City0Level8:
            return cityLevel(0, 8);
        case ListenForEvent::City3Level1:
            return cityLevel(3, 1);
        case ListenForEvent::City5Level1:
            return cityLevel(5, 1);
        case ListenForEvent::City8Level1:
            return cityLevel(8, 1);
        case ListenForEvent::City10Level1:
            return cityLevel(10, 1);
        case ListenForEvent::JellyBlock:
            return s.flow == FLOW::TURN_INTERMISSION_CLOSE && s.campaignMatch && s.levelHasJelly;
        case ListenForEvent::None:
        case ListenForEvent::Offline:
            return false;
    }
    return false;
}

void TutorialStep::Begin(FLOW flow, GameStateEnum) {
    if (!world_ || CheckTutorialCompleted()) return;
    TutorialSituation s;
    s.flow = flow;
    Save::PlayerData* player = Database::PlayerData();
    s.city = player ? player->LunchBreakCityID() : 0;
    s.zone = ConstantsApp::singlePlayerZoneId;
    s.loss1Completed = player && listed(player->SPTutorialsCompleted(), kLoss1);
    s.matchRunning = MatchContext::BoardIn(*world_) != nullptr;
    // A match counts as a campaign one when the local player has objective totals.
    if (const Player* local = localPlayer(*world_))
        s.campaignMatch = !local->Score().ObjectiveTotals().empty();
    // The outcome is read from the results screen, which is looked up for this flow alone.
    if (flow == FLOW::END_GAME_RETURN)
        if (const ScreenEndGame1P* end = world_->findComponent<ScreenEndGame1P>()) {
            s.campaignEnd = true;
            s.won = end->Won();
        }
    if (listenForEvent == ListenForEvent::JellyBlock)
        s.levelHasJelly = levelHasJelly(world_->service<LevelManager>(), s.city);
    if (!Triggers(listenForEvent, s)) return;
    // The first city's level is chosen for the map; never under a match.
    if (listenForEvent == ListenForEvent::LunchBreakStart && !s.matchRunning)
        if (LevelManager* levels = world_->service<LevelManager>()) levels->Load1PLevelData(0);
    if (endOfLevelTrigger()) {
        // The results flow merely arms the step. OnCampaignMapShown starts it, so the tutorial
        // appears on the map, where its pointer may need a level's node.
        armed_ = true;
        return;
    }
    start();
}

void TutorialStep::OnCampaignMapShown() {
    if (!armed_) return;
    // Disarmed before starting, so showing the map again does not start the step a second time.
    armed_ = false;
    if (!CheckTutorialCompleted()) start();
}

void TutorialStep::start() {
    // A host that is still alive is reused; otherwise one is made under the user interface root,
    // or without a parent if there is none.
    if (!myHost && HostPrefab) {
        eng::GameObject* parent = nullptr;
        if (const ScreenAssets* screens = world_->service<ScreenAssets>())
            if (eng::Transform* root = screens->UserInterfaceTransform())
                parent = &root->gameObject();
        if (eng::GameObject* object = eng::instantiate(*world_, *HostPrefab, parent))
            myHost = object->getComponent<SinglePlayerTutorialScreen>();
        if (!myHost)
            eng::Log::error("[SinglePlayerTutorial] " + name +
                            ": the host template has no SinglePlayerTutorialScreen");
    }
    SinglePlayerTutorialScreen* host = myHost.get();
    // The trigger subscription stays in place, so a later flow event can try again.
    if (!host) {
        eng::Log::error("[SinglePlayerTutorial] " + name + ": a step has no host; it cannot start");
        return;
    }
    SinglePlayerTutorial* tutorial = tutorial_;
    // Captures the tutorial rather than the step, because a removal during a later step has to
    // rewind the whole chain. The callback stays on the host while it passes from step to step.
    host->OnRemoved = [tutorial] { tutorial->Rewind(); };
    host->DelayedStart(*this, nullptr);
}

// Null when the host is gone, when it has cleared T in onDestroy, or when the path is not there;
// callers then skip that part.
eng::GameObject* TutorialStep::hostChild(const std::string& path) const {
    const SinglePlayerTutorialScreen* host = myHost.get();
    if (!host || !host->T) return nullptr;
    eng::Transform* child = host->T->find(path);
    return child ? &child->gameObject() : nullptr;
}

void TutorialStep::Begin() {
    SinglePlayerTutorialScreen* host = myHost.get();
    // Tested again because the step's delay lies between the trigger and this call.
    if (!world_ || !host || CheckTutorialCompleted()) return;
    host->DispatchTutorialBegin();
    Player* local = localPlayer(*world_);
    if (onBegin == OnBegin::SetCustomerRequest && local)
        local->Score().OverrideCustomerRequest(TileType::TileGrain, 0);
    if (host->canvas) host->canvas->setEnabled(true);
    if (eng::GameObject* label = hostChild("TQ_Container/SpeechBubble/TutorialText"))
        if (auto* l = label->getComponent<eng::Label>()) l->setText(I18n::GetString(text));
    if (eng::GameObject* bubble = hostChild("TQ_Container/SpeechBubble"))
        if (eng::RectTransform* rect = bubble->rectTransform()) rect->setAnchoredPosition(textPos);
    if (eng::GameObject* chef = hostChild("TQ_Container/TQ_animation"))
        if (eng::RectTransform* rect = chef->rectTransform()) rect->setAnchoredPosition(avatarPos);
    host->PlayCharacter(avatarAnim);
    placePointer();
    SetObjs(true);
    SetTiles(true);
    showing_ = true;
    next_.reset();
    // One source moves the step on. With ObjectiveUpdate a tap still raises TapNext, but this step
    // is not subscribed to it.
    if (nextAction == NextActions::ObjectiveUpdate) {
        if (local)
            next_ = local->Score().OnObjectiveUpdate.subscribe(
                [this](SinglePlayerObjectiveType, float) { NextStep(); });
    } else {
        next_ = host->TapNext.subscribe([this] { NextStep(); });
    }
    eng::Log::info("[SinglePlayerTutorial] " + name + ": step \"" + text + "\" shows at frame " +
                   std::to_string(world_->time().frameCount));
}

void TutorialStep::placePointer() {
    eng::GameObject* pointer = hostChild("PointerAnimation");
    if (!pointer) return;
    pointer->setActive(true);
    eng::Transform& t = pointer->transform();
    t.setLocalRotation(ArrowRotation);
    // A tile index of (0, 0) counts as not set. Without an anchor, or with one that is not found,
    // the pointer goes far off the screen.
    const bool tileAnchor = !(ArrowAnchorTileIndex.x == 0 && ArrowAnchorTileIndex.y == 0);
    if (!ArrowAnchorName.empty() && tileAnchor) {
        eng::Log::error(
            "Using ArrowAnchorName AND ArrowAnchorTileIndex at the same time is not supported. "
            "Please choose ONE anchor type for this step.");
    } else {
        eng::Vec3 at = kOffScreen;
        if (!ArrowAnchorName.empty()) {
            if (const eng::GameObject* anchor = world_->find(ArrowAnchorName))
                at = anchor->transform().position();
        } else if (tileAnchor) {
            if (const Tile* tile = GetTileFromIndex(ArrowAnchorTileIndex))
                at = tile->transform().position();
        } else if (name == kLoss1) {
            // The node is searched by its object name first, then through the map screen, whose
            // nodes count from 0: zone 5 is CityMapNode(Clone)5 or Node(4).
            const int zone = ConstantsApp::singlePlayerZoneId;
            if (const eng::GameObject* node =
                    world_->find("CityMapNode(Clone)" + std::to_string(zone)))
                at = node->transform().position();
            else if (const ScreenSinglePlayer* map = world_->findComponent<ScreenSinglePlayer>())
                if (const CityNodeFilters* filters = map->Node(zone - 1))
                    at = filters->transform().position();
        }
        t.setPosition(at);
    }
    // Drawn back along its own x axis, in units of the pointer's size.
    const float width = pointer->rectTransform() ? pointer->rectTransform()->sizeDelta().x : 100;
    const float radians = t.localRotation() * 3.14159265f / 180;
    const eng::Vec3 p = t.position();
    // With ArrowDistance 0.5, a width of 200 and a rotation of 90 degrees, back is 100 and the
    // pointer ends 100 lower in y than its anchor, with x unchanged.
    const float back = ArrowDistance * width;
    t.setPosition({p.x - std::cos(radians) * back, p.y - std::sin(radians) * back, p.z});
}

void TutorialStep::NextStep() {
    if (!showing_) return;
    // showing_ stays true until Finish, so dropping this subscription is what keeps a second tap
    // during the next step's delay from scheduling that step twice.
    next_.reset();
    // A step that has moved on no longer reacts to flow events until Reset or Abandon subscribes
    // it again.
    trigger_.reset();
    if (!nextStep) {
        Finish();
        return;
    }
    SinglePlayerTutorialScreen* host = myHost.get();
    if (!host) return;
    // Handed over before scheduling, since Begin returns at once on a step without a host.
    nextStep->myHost = myHost;
    host->DelayedStart(*nextStep, this);
}

void TutorialStep::Finish() {
    SinglePlayerTutorialScreen* host = myHost.get();
    showing_ = false;
    next_.reset();
    if (host) host->DispatchTutorialFinish();
    Save::PlayerData* player = Database::PlayerData();
    // Recorded by the last step alone: Begin returns once the shared name is in the list, so
    // recording it earlier would stop the steps still to come. The lookup keeps the name from
    // being added twice.
    if (!nextStep && player && !listed(player->SPTutorialsCompleted(), name)) {
        std::vector<std::string> done = player->SPTutorialsCompleted();
        done.push_back(name);
        player->setSPTutorialsCompleted(std::move(done));
        if (Database* database = world_ ? world_->service<Database>() : nullptr)
            database->Save(false);
        ConstantsApp::LogAnalyticsEvent("1p", "TutorialCompleted",
                                        {platform::AnalyticsParameter::text("TutorialName", name)});
        ConstantsApp::SendAttributionEvent("af_1p_tutorial_complete", {{"af_tutorial_name", name}});
        eng::Log::info("[SinglePlayerTutorial] " + name + " completed");
    }
    // Moved away instead of deactivated; placePointer puts it back for the next step.
    if (eng::GameObject* pointer = hostChild("PointerAnimation"))
        pointer->transform().setLocalPosition({-9999, -9999, 0});
    // Highlights and locks are put back before the finish action, so the flow it dispatches meets
    // the normal scene and board.
    SetObjs(false);
    SetTiles(false);
    switch (onFinish) {
        case OnFinish::UnlockReward:
            // Takes the first reward of city 1; without one this action does nothing. InitRewards
            // comes before the flow, so the rewards are set when the screen is asked to open.
            if (const SinglePlayerCityData* city = Database::Cities().get(1);
                city && !city->Rewards().empty()) {
                const RewardData& reward = city->Rewards().front();
                ScreenProgressionRewards::InitRewards(reward.Type, {reward.ParsedNumCurrency()},
                                                      PROGRESSION_TYPE::MILESTONE_REWARD);
                ConstantsEvent::dispatchFlow(FLOW::PROGRESSION_REWARDS_OPEN);
            }
            break;
        case OnFinish::LoadLevel:
            AppState::isSinglePlayerFlow = true;
            ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_PLAY_FROM_MENU);
            break;
        case OnFinish::GiveDiamond:
            // The map takes a node index counted from 0, so zone 5 is passed as 4.
            if (ScreenSinglePlayer* map =
                    world_ ? world_->findComponent<ScreenSinglePlayer>() : nullptr)
                map->OnPurchaseReplay(player ? player->LunchBreakCityID() : 0,
                                      ConstantsApp::singlePlayerZoneId - 1);
            break;
        case OnFinish::None:
            break;
    }
    // Earlier steps leave the host alive for their successor. OnRemoved is cleared before the
    // destroy, so the host's onDestroy does not treat a normal end as a removal and rewind the
    // tutorial.
    if (!nextStep && host) {
        host->OnRemoved = nullptr;
        myHost = nullptr;
        host->world().destroy(&host->gameObject());
    }
}

// Listens again without touching the save, so the step goes on ignoring triggers until its name
// has left the completed list.
void TutorialStep::Reset() {
    armed_ = false;
    listen();
}

bool TutorialStep::CheckTutorialCompleted() const {
    // Without a save nothing counts as completed.
    Save::PlayerData* player = Database::PlayerData();
    return player && listed(player->SPTutorialsCompleted(), name);
}

void TutorialStep::SetObjs(bool active) {
    for (const std::string& path : objsToEnable) {
        if (eng::GameObject* child = hostChild(path)) child->setActive(active);
        // The carrot in the speech bubble follows the tap catcher, so a step need not list it.
        if (path == kAnyTap)
            if (eng::GameObject* carrot = hostChild(kCarrot)) carrot->setActive(active);
    }
    // Lifting twice would store kLiftedOrder as the original order and lose the real one, so a
    // repeated call stops here. The overlay children above are set either way.
    if (!world_ || active == lifted_) return;
    lifted_ = active;
    originalHilightPriorities.resize(hilightedObjects.size(), 0);
    originalOverrides_.resize(hilightedObjects.size(), false);
    for (std::size_t i = 0; i < hilightedObjects.size(); ++i) {
        eng::GameObject* object = world_->find(hilightedObjects[i]);
        // A missing object is skipped, but both lists keep a slot for its name, so the others
        // still match by index.
        if (!object) continue;
        if (auto* canvas = object->getComponent<eng::Canvas>()) {
            if (active) {
                originalHilightPriorities[i] = canvas->sortOrder();
                originalOverrides_[i] = canvas->overrideSorting();
                canvas->setOverrideSorting(true);
                canvas->setSortOrder(kLiftedOrder);
            } else {
                canvas->setSortOrder(originalHilightPriorities[i]);
                canvas->setOverrideSorting(originalOverrides_[i] != 0);
            }
        }
        // One listener per button while the step shows: a press moves on once.
        if (auto* button = object->getComponent<eng::Button>(); button && active) {
            // Held as a Ref, so a press after the host is gone does nothing.
            eng::Ref<SinglePlayerTutorialScreen> host = myHost;
            clicks_.push_back(button->onClick.subscribe([host] {
                if (SinglePlayerTutorialScreen* h = host.get()) h->DispatchTapNext();
            }));
        }
    }
    // Ends the listeners this step added to the highlighted buttons.
    if (!active) clicks_.clear();
}

void TutorialStep::SetTiles(bool locked) {
    if (!world_) return;
    VirtualGrid* board = MatchContext::BoardIn(*world_);
    // No cell named: the step leaves the board as it is.
    if (!board || movableTiles.empty()) return;
    // First the whole board is locked, then the loop below frees the named cells: with
    // movableTiles {2, 3} and {2, 4}, the tiles in those two cells can move and the rest cannot.
    if (locked) {
        for (auto& column : board->VirtualCells())
            for (VirtualCell& cell : column)
                if (cell.virtualTile && !cell.virtualTile->ForceLocked) {
                    cell.virtualTile->ForceLocked = true;
                    lockedTiles_.push_back(cell.virtualTile);
                }
    }
    for (const GridIndex cell : movableTiles) {
        if (locked) {
            if (Tile* tile = GetTileFromIndex(cell))
                hilightedTiles.emplace_back(tile);
            else
                eng::Log::warning("Invalid tile provided");
        }
        if (VirtualCell* model = board->GetVirtualCellAt(cell);
            locked && model && model->virtualTile)
            model->virtualTile->ForceLocked = false;
    }
    // Goes by the tiles found at the start, not by the cells, since a move may have put other
    // tiles there by the end of the step. A tile that no longer exists yields null and is passed
    // over.
    for (const eng::Ref<Tile>& tile : hilightedTiles)
        if (Tile* t = tile.get())
            t->GetSortingGroup().sortingOrder = locked ? kLiftedOrder : kTileOrder;
    if (!locked) {
        // Only what this step locked: a cascade's own locks stay.
        for (const std::weak_ptr<VirtualTile>& weak : lockedTiles_)
            if (const VirtualTilePtr tile = weak.lock()) tile->ForceLocked = false;
        lockedTiles_.clear();
    }
}

// Null when there is no board view, no such cell, or no tile in the cell.
Tile* TutorialStep::GetTileFromIndex(GridIndex cell) const {
    const VisualGrid* view = world_ ? MatchContext::ViewIn(*world_) : nullptr;
    const GridCell* gridCell = view ? view->GetCellAt(cell) : nullptr;
    return gridCell ? gridCell->Tile() : nullptr;
}

void TutorialStep::Abandon() {
    // Rewind calls this on each step, and one that was neither showing nor lifted has nothing to
    // undo. The overlay's children are out of reach once the host has cleared T, but the
    // highlighted objects and board tiles are looked up outside it and have to be put back.
    if (showing_ || lifted_) {
        SetObjs(false);
        SetTiles(false);
    }
    showing_ = false;
    armed_ = false;
    next_.reset();
    myHost = nullptr;
    // NextStep dropped the triggers of the steps already passed; without this the first step could
    // not start the tutorial again.
    listen();
}

}  // namespace app
