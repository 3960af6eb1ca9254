/*
 * Builds the strip above the board that carries the trucks, avatars and names, and pans it between
 * the two sides as the turn changes. awake creates the scene parts that are not wired, derives the
 * pan targets and subscribes to the match's events; Initialize then loads bundles and places
 * trucks, avatars and customer lines on those parts, so it must run after awake. Players and turn
 * owner are looked up through MatchContext when needed, while the single player flag comes from
 * AppState. A turn change starts a pan routine that reports to PlayerManager when it ends.
 * Teardown clears the shared instance pointer and unloads the customer and voice bundles.
 */
#include "app/battle/BattleManager.h"

#include <algorithm>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/battle/CustomerSpine.h"
#include "app/battle/GameplayBackground.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/StageRandom.h"
#include "app/battle/TruckSpine.h"
#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/network/NetworkHub.h"
#include "app/quests/QuestTracker.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

namespace {

// Stage layout of the default scene parts (canvas units of a 1080 x 1920
// screen): the visible top area above the board and the wide strip that pans.
constexpr eng::Vec2 kTopScreenSize{1080, 520};
constexpr eng::Vec2 kStripSize{4400, 520};
// Half of the 520 height: with the anchor on the top edge and a centred pivot, the area spans 0 to
// -520 and touches the top of the screen.
constexpr float kTopScreenY = -260;  // its centre below the top edge
constexpr float kNameY = 20;
constexpr float kBattleHeartSize = 64;

eng::RectTransform* makeRect(eng::World& world, const char* name, eng::GameObject* parent,
                             eng::Vec2 size) {
    eng::GameObject* object = world.createUIObject(name, parent);
    eng::RectTransform* rect = object->rectTransform();
    rect->setSizeDelta(size);
    return rect;
}

// The quest tracker snapshots quest progress where it offers that.
template <class Q>
void beginQuestTracking(Q* quests) {
    // The check works because Q is a template parameter: a tracker type without this method drops
    // the call at compile time instead of failing the build. A world without a tracker passes
    // null, which is skipped.
    if constexpr (requires { quests->BeginTrackQuestInitValues(); })
        if (quests) quests->BeginTrackQuestInitValues();
}

}  // namespace

// Pairs a clip key with its file name. Neither can be derived from the other: "scrumptiousVO" maps
// to "grubble_scrumptous.wav", spelled differently, so look clips up here. The array size is fixed
// at 13 and has to change along with the list's length in the header.
const std::array<std::pair<std::string_view, std::string_view>, 13> BattleManager::kVoiceOverClips{
    {{"hotVO", "grubble_hot.wav"},
     {"deliciousVO", "grubble_delicious.wav"},
     {"crispyVO", "grubble_crispy.wav"},
     {"delectableVO", "grubble_delectable.wav"},
     {"yummyVO", "grubble_yummy.wav"},
     {"scrumptiousVO", "grubble_scrumptous.wav"},
     {"droolWorthyVO", "grubble_droolworthy.wav"},
     {"orderUpVO", "grubble_order_up.wav"},
     {"legendaryVO", "grubble_legendary.wav"},
     {"epicVO", "grubble_epic.wav"},
     {"tastyVO", "grubble_tasty.wav"},
     {"yumVO", "grubble_yum.wav"},
     {"awesomeVO", "grubble_awesome.wav"}}};

// An id outside the table gives an empty string, not null. The result is the raw data() of a
// string_view, so table entries must be null-terminated, as string literals are.
const char* BattleManager::GetKingdomTextureAssetBundlePath(int kingdomId) {
    if (kingdomId < 0 || kingdomId >= static_cast<int>(kingdomCustomerAssetBundlePaths.size()))
        return "";
    return kingdomCustomerAssetBundlePaths[static_cast<std::size_t>(kingdomId)].data();
}

// Compares with this first, so that destroying a surplus instance leaves the registered one in
// place.
BattleManager::~BattleManager() {
    if (instance_ == this) instance_ = nullptr;
}

// --- creation ---------------------------------------------------------------------

void BattleManager::awake() {
    // The first instance to wake keeps the shared pointer. A second one only logs the error and
    // still goes on to build its parts and subscribe.
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error(kSecondInstanceMessage);
    // Must come before the targets below, which are measured from topScreen.
    ensureParts();
    if (topScreen) {
        const eng::Rect r = topScreen->rect();
        const float y = topScreen->anchoredPosition().y;
        // Targets are positions of the strip, not of a camera: moving the strip right brings its
        // left half into view. With a 1080 wide rect centred on its pivot, r.x is -540, so
        // leftTarget_ is x 540 and shows strip x -1080 to 0, while rightTarget_ is x -540 and
        // shows 0 to 1080.
        leftTarget_ = {r.x + r.width, y};
        rightTarget_ = {r.x, y};
        centerTarget_ = {0, y};
    }
    subscribe(PlayerManager::PlayerTransition,
              [this](bool local) { OnEventPlayerTransition(local); });
    subscribe(PlayerManager::OnGameOver, [this] { OnGameOver(); });
    // Without a cameraAspect callback the portrait 1080 x 1920 screen is assumed, a ratio of
    // 0.5625. The tablet flag is set once here and later picks the scale of trucks and avatars and
    // the height of trucks.
    const float aspect = cameraAspect ? cameraAspect() : 1080.0f / 1920.0f;
    isTabletAspectRatio_ =
        aspect >= ConstantsApp::AspectRatioTabletMin && aspect <= ConstantsApp::AspectRatioTableMax;
}

// Creates only what is still null, so parts wired beforehand are kept. Order matters: the truck
// parent, labels and hearts are all made as children of backgroundParent, which has to exist
// first.
void BattleManager::ensureParts() {
    eng::World& w = world();
    eng::GameObject* self = &gameObject();
    if (!topScreen || !backgroundParent) {
        eng::GameObject* canvas = w.createUIObject("BattleCanvas", self);
        // Sort order -1 puts the stage beneath canvases of order 0, while the food canvas further
        // down uses 5 so that flying icons pass over them.
        canvas->addComponent<eng::Canvas>()->setSortOrder(-1);
        // The kingdom's picture behind the stage (a layer without a picture
        // keeps this one).
        eng::RectTransform* backdrop = makeRect(w, "MainBG", canvas, kTopScreenSize);
        backdrop->setAnchors({0.5f, 1}, {0.5f, 1});
        backdrop->setAnchoredPosition({0, kTopScreenY});
        auto* picture = backdrop->gameObject().addComponent<eng::Image>();
        picture->setSprite("backgrounds/bg_kitchen");
        picture->setRaycastTarget(false);
        canvas->addComponent<GameplayBackground>()->mainBG = picture;
        // Goes through pointers to the member pointers so that one body can fill either. If just
        // one of the two was missing, the wired one stays under its own parent and only the other
        // lands on the new canvas.
        for (eng::RectTransform** part : {&topScreen, &backgroundParent}) {
            if (*part) continue;
            const bool strip = part == &backgroundParent;
            *part = makeRect(w, strip ? "BackgroundParent" : "TopScreen", canvas,
                             strip ? kStripSize : kTopScreenSize);
            (*part)->setAnchors({0.5f, 1}, {0.5f, 1});
            (*part)->setAnchoredPosition({0, kTopScreenY});
        }
    }
    if (!localTruckParent) {
        // Mirrored, so the local truck stands on the left facing the board.
        localTruckParent =
            makeRect(w, "LocalTruckParent", &backgroundParent->gameObject(), kStripSize);
        // The flip also mirrors child positions: a truck placed at x here appears at -x on the
        // strip. That is how the same TruckPositionX puts the two trucks of a match on opposite
        // sides.
        localTruckParent->setLocalScale({-1, 1, 1});
    }
    if (!recipeCanvas) {
        eng::GameObject* canvas = w.createUIObject("FoodCanvas", self);
        canvas->addComponent<eng::Canvas>()->setSortOrder(5);
        recipeCanvas = canvas->rectTransform();
    }
    // Labels hang from the strip's bottom centre, the same anchor the avatars use, so an avatar's
    // x can be reused for its name and both move with the pan.
    auto label = [&](const char* name, float x) {
        eng::RectTransform* rect = makeRect(w, name, &backgroundParent->gameObject(), {500, 60});
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setAnchoredPosition({x, kNameY});
        return rect->gameObject().addComponent<eng::Label>();
    };
    if (!localPlayerName) localPlayerName = label("LocalPlayerName", localPlayerAvatarPos.x);
    if (!remotePlayerName) remotePlayerName = label("RemotePlayerName", remotePlayerAvatarPos.x);
    // Fills the empty slots of one side's row. Hearts start inactive and ignore raycasts, and get
    // no position here.
    auto hearts = [&](std::array<eng::Image*, kLineLength>& list, const char* name) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]) continue;
            eng::RectTransform* rect = makeRect(w, name, &backgroundParent->gameObject(),
                                                {kBattleHeartSize, kBattleHeartSize});
            rect->setAnchors({0.5f, 0}, {0.5f, 0});
            auto* image = rect->gameObject().addComponent<eng::Image>();
            image->setSprite("icons/icon_heart");
            image->setRaycastTarget(false);
            rect->gameObject().setActive(false);
            list[i] = image;
        }
    };
    hearts(player1HeartImages, "LocalHeart");
    hearts(player2HeartImages, "RemoteHeart");
    // An empty curve counts as not set. The default makes a food icon pop from 0.3 to 1.15 of its
    // size at 35% of the flight, then shrink to 0.75 on arrival.
    if (tileScaleTweenCurve.length() == 0)
        tileScaleTweenCurve =
            eng::AnimationCurve({{0, 0.3f, 0, 0}, {0.35f, 1.15f, 0, 0}, {1, 0.75f, 0, 0}});
    // An array of five default colours counts as not set. The order has to match foodIndex, which
    // GetTileColor uses: dairy, meat, grain, veg, candy.
    if (foodColors == std::array<eng::Color, 5>{})
        foodColors = {eng::Color::fromBytes(255, 214, 64), eng::Color::fromBytes(230, 70, 60),
                      eng::Color::fromBytes(200, 140, 70), eng::Color::fromBytes(90, 190, 80),
                      eng::Color::fromBytes(240, 110, 190)};
}

void BattleManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    UnloadCustomerAssetBundles();
    UnloadGameplayVoAssetBundle();
}

void BattleManager::update() {
    // Refreshed once per update, so code that reads the flag between updates sees the state as of
    // the last one.
    FlagPlayerServing = PlayerServingNow();
}

// --- the match as the stage reads it --------------------------------------------------

bool BattleManager::singlePlayer() const {
    return AppState::isSinglePlayerFlow;
}

bool BattleManager::hasOtherPlayer() const {
    const PlayerManager* players = MatchContext::PlayersIn(world());
    return players && players->OtherPlayer() != nullptr;
}

// With no PlayerManager or no turn owner this is false, so callers such as CurrentAvatarPosition
// and OnGameOver then pick the remote side.
bool BattleManager::turnOwnerIsLocal() const {
    const PlayerManager* players = MatchContext::PlayersIn(world());
    return players && players->TurnOwner() && players->TurnOwner()->IsLocal();
}

PlayerSpine* BattleManager::avatarOf(bool local) const {
    return local ? localAvatar_.get() : remoteAvatar_.get();
}

// Food flights aim at this point plus a tray offset. If the side has no avatar, the result is the
// world origin.
eng::Vec3 BattleManager::CurrentAvatarPosition() const {
    const PlayerSpine* avatar = avatarOf(turnOwnerIsLocal());
    return avatar ? avatar->transform().position() : eng::Vec3{};
}

bool BattleManager::LikesFilling() const {
    const LikeMeter* meter = MatchContext::LikesIn(world());
    return meter && meter->IsFilling();
}

// A wired meter takes precedence; otherwise the match's own is looked up on each call. May be
// null, so callers check.
LikeMeter* BattleManager::LikeMeterObj() const {
    return likeMeterObj ? likeMeterObj : MatchContext::LikesIn(world());
}

// --- Initialize -------------------------------------------------------------------------

void BattleManager::Initialize() {
    // The base call runs every time, but the guard below lets the stage be built only once. A
    // repeated build would add a second set of trucks and avatars and another OnStartGame
    // subscription.
    InitializedStandIn::Initialize();
    if (initialized_) return;
    initialized_ = true;
    // The game start matters only to a built stage.
    subscribe(AppState::OnStartGame, [this] { OnStartGame(); });
    StageRandom::Reseed();
    // Copies the arrays that ensureParts filled in awake; hearts replaced in the arrays after this
    // point would not show up in the lists.
    player1HeartImagesList_.assign(player1HeartImages.begin(), player1HeartImages.end());
    player2HeartImagesList_.assign(player2HeartImages.begin(), player2HeartImages.end());
    tweeningFoodTiles_.clear();

    const PlayerManager* players = MatchContext::PlayersIn(world());
    const Player* other = players ? players->OtherPlayer().get() : nullptr;
    // An OutfitID of -1 means there is no outfit bundle to load. This covers the other player
    // only.
    if (other && other->AccountData().PlayerData.OutfitID != -1)
        AvatarPackages::LoadOutfitAssetBundle(other->AccountData().PlayerData.OutfitID);

    LoadCustomerTextureAssetBundle();
    if (!singlePlayer()) LoadCustomerKingdomTextureAssetBundle();
    if (world().service<eng::AssetStore>()) AvatarPackages::ReloadAvatarDataResources();
    // Has to follow the reload, which refreshes the avatar data the rig is read from, and precede
    // placeAvatars, where makeAvatar hands the rig to avatars that have none.
    avatarRig_ = rigFrom(AvatarPackages::avatarDataBundle().get(), kAvatarRigName);
    LoadCustomerDataAssetBundle();
    LoadGameplayVoAssetBundle();

    placeTrucks();
    placeAvatars();
    buildCustomerLines();

    const Player* local = players ? players->LocalPlayer().get() : nullptr;
    // Both sides count as using the fixed truck in single player. In a match each side gives its
    // own truck id, or -1 when that player is absent.
    const int localTruck = singlePlayer() ? TruckData::kSinglePlayerTruckID
                                          : (local ? local->AccountData().Truck.ID : -1);
    const int otherTruck = singlePlayer() ? TruckData::kSinglePlayerTruckID
                                          : (other ? other->AccountData().Truck.ID : -1);
    UnloadUnusedTruckBundles(localTruck, otherTruck);
    beginQuestTracking(world().service<QuestTracker>());
}

namespace {

// Returns null if the template or parent is missing, or if the instance holds no TruckSpine; in
// that last case the instance is destroyed again so no stray object stays on the strip.
TruckSpine* placeTruck(eng::World& world, const std::shared_ptr<const eng::Template>& tmpl,
                       eng::RectTransform* parent, int tier, float x, bool tablet) {
    if (!tmpl || !parent) return nullptr;
    // Registered before instantiating, so that the template's truck component can be created by
    // type.
    TruckSpine::registerType();
    eng::GameObject* object = eng::instantiate(world, *tmpl, &parent->gameObject());
    TruckSpine* truck = object ? object->getComponent<TruckSpine>() : nullptr;
    if (!truck) {
        eng::Log::error("[BattleManager] The truck template " + tmpl->name + " has no truck");
        if (object) world.destroy(object);
        return nullptr;
    }
    truck->SetTier(tier, true);
    truck->ClearRecipes();
    if (eng::RectTransform* rect = truck->RectTransform()) {
        // Anchor and pivot both sit at the bottom centre, so x counts from the middle of the strip
        // and y lifts the truck's base from its lower edge.
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setPivot({0.5f, 0});
        rect->setAnchoredPosition(
            {x, tablet ? BattleManager::TruckPositionYTablet : BattleManager::TruckPositionY});
    }
    truck->OpenWindowNoOpeningAnim();
    // On tablets the size is fixed at 0.7 and only the sign of x is kept; elsewhere the template's
    // scale is multiplied by 0.8. An x scale of -1 becomes -0.7 or -0.8, so a mirrored template
    // stays mirrored.
    eng::Vec3 s = truck->transform().localScale();
    if (tablet)
        s = {s.x < 0 ? -0.7f : 0.7f, 0.7f, s.z};
    else
        s = {s.x * 0.8f, s.y * 0.8f, s.z};
    truck->transform().setLocalScale(s);
    return truck;
}

const TruckData* truckRecord(int id) {
    return Database::Trucks().get(id);
}

std::shared_ptr<const eng::Template> truckTemplate(eng::AssetStore* store, int id) {
    const TruckData* record = truckRecord(id);
    if (!record || !store) return nullptr;
    return record->LoadAndGetTruckSpineAsset(*store);
}

}  // namespace

void BattleManager::placeTrucks() {
    eng::AssetStore* store = world().service<eng::AssetStore>();
    const PlayerManager* players = MatchContext::PlayersIn(world());
    const Player* local = players ? players->LocalPlayer().get() : nullptr;
    const Player* other = players ? players->OtherPlayer().get() : nullptr;

    const int localId = singlePlayer() ? TruckData::kSinglePlayerTruckID
                                       : (local ? local->AccountData().Truck.ID : -1);
    localPlayerTruckPrefab_ = truckTemplate(store, localId);
    if (localPlayerTruckPrefab_) {
        // The single player truck is placed even without a local player, and then gets tier 1.
        const int tier = local ? local->AccountData().Truck.Tier : 1;
        localTruck_ = placeTruck(world(), localPlayerTruckPrefab_, localTruckParent, tier,
                                 singlePlayer() ? TruckPositionOnePlayerX : TruckPositionX,
                                 isTabletAspectRatio_);
    }
    if (!other) return;
    const int otherId = other->AccountData().Truck.ID;
    // Two players with the same truck share one loaded template. If the local load failed, the
    // remote side tries its own.
    remotePlayerTruckPrefab_ = otherId == localId && localPlayerTruckPrefab_
                                   ? localPlayerTruckPrefab_
                                   : truckTemplate(store, otherId);
    // In single player the remote truck goes to x -2000. With the strip centred and a 1080 wide
    // view ending at -540, that is 1460 units past the left edge, out of sight.
    if (remotePlayerTruckPrefab_)
        remoteTruck_ = placeTruck(world(), remotePlayerTruckPrefab_, backgroundParent,
                                  other->AccountData().Truck.Tier,
                                  singlePlayer() ? -2000.0f : TruckPositionX, isTabletAspectRatio_);
}

// Never returns null: without a usable template it builds a bare 300 x 500 object, and it adds a
// PlayerSpine wherever one is lacking. placeAvatars relies on this and uses the result unchecked.
PlayerSpine* BattleManager::makeAvatar(eng::Vec2 position, bool mirrored) {
    eng::GameObject* object = nullptr;
    if (const auto& tmpl = AvatarPackages::AvatarPrefab()) {
        PlayerSpine::registerType();
        object = eng::instantiate(world(), *tmpl, &backgroundParent->gameObject());
    }
    if (!object) {
        object = world().createUIObject("PlayerAvatar", &backgroundParent->gameObject());
        object->rectTransform()->setSizeDelta({300, 500});
        object->addComponent<PlayerSpine>();
    }
    PlayerSpine* avatar = object->getComponent<PlayerSpine>();
    if (!avatar) avatar = object->addComponent<PlayerSpine>();
    // A rig that came with the template is kept; the shared one is only a fallback.
    if (avatarRig_ && !avatar->HasRig()) avatar->SetSkeletonData(avatarRig_);
    if (eng::RectTransform* rect = object->rectTransform()) {
        rect->setAnchors({0.5f, 0}, {0.5f, 0});
        rect->setPivot({0.5f, 0});
        rect->setAnchoredPosition(position);
    }
    eng::Vec3 s = object->transform().localScale();
    s = isTabletAspectRatio_ ? eng::Vec3{0.55f, 0.55f, s.z}
                             : eng::Vec3{s.x * 0.8f, s.y * 0.8f, s.z};
    // Flipped after sizing, because the tablet branch overwrites x with a positive value: 0.55
    // becomes -0.55, and a phone's 1 goes to 0.8 and then -0.8.
    if (mirrored) s.x = -s.x;
    object->transform().setLocalScale(s);
    return avatar;
}

void BattleManager::placeAvatars() {
    const PlayerManager* players = MatchContext::PlayersIn(world());
    const Player* local = players ? players->LocalPlayer().get() : nullptr;
    const Player* other = players ? players->OtherPlayer().get() : nullptr;
    PlayerSpine* mine =
        makeAvatar(singlePlayer() ? singlePlayerAvatarPos : localPlayerAvatarPos, false);
    localAvatar_ = mine;
    if (local) mine->SetCustomSkin(local->AccountData().PlayerData);
    mine->PlayPlayerIdle();
    // Without an opponent the remote name is blanked and remoteAvatar_ is left unset, so
    // avatarOf(false) yields null and its users must check.
    if (!other) {
        if (remotePlayerName) remotePlayerName->setText("");
        if (localPlayerName && local) localPlayerName->setText(local->AccountData().Name);
        return;
    }
    PlayerSpine* theirs =
        makeAvatar(singlePlayer() ? singleRemoteAvatarPos : remotePlayerAvatarPos, true);
    remoteAvatar_ = theirs;
    theirs->SetCustomSkin(other->AccountData().PlayerData);
    if (localPlayerName) {
        std::string name = local ? local->AccountData().Name : std::string();
        // Outside an active network session the later source wins: the account name gives way to a
        // non-empty server username, and that to the Facebook name of a logged-in user.
        if (!NetworkHub::IsActiveNow()) {
            if (!GameServer::Username().empty()) name = GameServer::Username();
            if (!FacebookAccount::PlayerName.empty() && FacebookAccount::IsLoggedIn())
                name = FacebookAccount::PlayerName;
        }
        localPlayerName->setText(name);
    }
    if (remotePlayerName) remotePlayerName->setText(other->AccountData().Name);
    theirs->PlayPlayerIdle();
}

// --- game start, pan and game over ---------------------------------------------------

void BattleManager::OnStartGame() {
    if (!backgroundParent) return;
    eng::Vec2 at = leftTarget_;
    if (!turnOwnerIsLocal())
        at = rightTarget_;
    else if (singlePlayer())
        at = centerTarget_;
    backgroundParent->setAnchoredPosition(at);
}

void BattleManager::OnEventPlayerTransition(bool turnOwnerIsLocal) {
    eng::Vec2 target = turnOwnerIsLocal ? rightTarget_ : leftTarget_;
    if (singlePlayer()) target = centerTarget_;
    // A counter rather than a flag, since a new pan can start before the last one ends. Each start
    // here is matched by one decrement at the end of the routine.
    ++pans_;
    startRoutine(AnimatePlayerViewChange(target));
}

// Starts from wherever the strip is now, so a pan that begins midway does not jump. Going from x
// 540 to -540, a curve value of 0.5 puts the strip at 0. With a duration of zero the loop is
// skipped and the strip snaps to the target.
eng::Routine BattleManager::AnimatePlayerViewChange(eng::Vec2 target) {
    eng::RectTransform* strip = backgroundParent;
    const eng::Vec2 start = strip ? strip->anchoredPosition() : eng::Vec2{};
    const float duration = TurnChangeTweenDuration;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += world().time().deltaTime;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (strip) strip->setAnchoredPosition(start + (target - start) * turnChangeTweenCurve(t));
        // Yields only while time is left; otherwise the finished pan would wait one frame more.
        if (elapsed < duration) co_await eng::nextFrame();
    }
    // Lands exactly on the target even if the curve does not end at 1.
    if (strip) strip->setAnchoredPosition(target);
    co_await eng::endOfFrame();
    // Lowered before the manager is told, so whatever runs from that call no longer counts this
    // pan as under way.
    --pans_;
    if (PlayerManager* manager = MatchContext::PlayersIn(world()))
        manager->OnTurnChangeAnimFinish(PlayerManager::TransitionType::BattleView);
}

void BattleManager::OnGameOver() {
    const PlayerManager* players = MatchContext::PlayersIn(world());
    const bool ownerLocal = turnOwnerIsLocal();
    const Player* local = players ? players->LocalPlayer().get() : nullptr;
    // False as well when there is no local player, which in single player leads to the losing
    // clap.
    const bool localWon = local && local->DidWin();
    if (PlayerSpine* avatar = avatarOf(ownerLocal)) {
        if (singlePlayer() && !localWon)
            avatar->PlayLoseClap();
        else
            avatar->PlayWinCheer();
    }
    // Only the turn owner's line claps. Slots may be empty, hence the check.
    for (const auto& customer : lineOf(ownerLocal))
        if (customer) customer->PlayClap();
    // The win countdown on the likes meter is for matches won by the local player; single player
    // wins skip it.
    if (localWon && !singlePlayer())
        if (LikeMeter* meter = LikeMeterObj()) meter->BeginWinAnimationCountDown();
}

}  // namespace app
