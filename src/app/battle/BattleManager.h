// The battle stage of a gameplay scene: the strip behind the board on which
// each player's food truck stands with the player's avatar in front of it
// and a line of customers waiting. It only presents: it reads the match
// (PlayerManager, Player, Score) and never changes a score or a turn.
//
// - Initialize (called by the gameplay root after the recipes, before the
//   likes meter) loads the customer, kingdom and voice-over packages, places
//   the two trucks and avatars with their names and builds the customer
//   pool and the two lines.
// - At each turn change the strip pans to the other player and reports
//   OnTurnChangeAnimFinish; at the game over the turn owner's side cheers.
// - Serving (BattleServing.cpp): after each move, once the board is idle
//   and the move's food has landed on the avatar's tray (BattleFood.cpp),
//   the avatar serves the head customer, whose heart flies to the likes
//   meter while the line steps up; the turn hand-over and the computer
//   opponent wait on the serving flags.
//
// Scene parts left unset are made with plain defaults on creation, so the
// stage works in every gameplay scene, headless too. Missing content (a
// package, a template, a voice clip) is logged once and left out; the line
// then reuses the customers it has.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ShellStandIn.h"
#include "app/data/TileType.h"
#include "app/grid/view/BoardStage.h"
#include "app/match/MatchStage.h"
#include "app/recipes/RecipeStage.h"
#include "engine/curve.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class AssetPackage;
struct AudioClip;
class GameObject;
class Image;
class Label;
class RectTransform;
class SkeletonData;
struct Template;
}  // namespace eng

namespace app {

class CustomerSpine;
class LikeMeter;
class PlayerSpine;
class TruckSpine;

class BattleManager : public InitializedStandIn,
                      public MatchStage,
                      public BoardStage,
                      public RecipeStage {
public:
    // --- packages ---
    static constexpr std::string_view customerDataAssetBundlePath = "avatar/customer/data";
    static constexpr std::string_view customerTextureAssetBundlePath = "avatar/customer/textures";
    static constexpr std::array<std::string_view, 9> customerPrefabAssetNames{
        "CustomerNormalMediumSpine", "CustomerNormalShortSpine", "CustomerNormalTallSpine",
        "CustomerThinMediumSpine",   "CustomerThinShortSpine",   "CustomerThinTallSpine",
        "CustomerWideMediumSpine",   "CustomerWideShortSpine",   "CustomerWideTallSpine"};
    static constexpr std::array<std::string_view, 8> kingdomCustomerAssetBundlePaths{
        "avatar/customer/kingdoms/pasta",   "avatar/customer/kingdoms/choco",
        "avatar/customer/kingdoms/bbq",     "avatar/customer/kingdoms/smoothie",
        "avatar/customer/kingdoms/sushi",   "avatar/customer/kingdoms/meatpie",
        "avatar/customer/kingdoms/cupcake", "avatar/customer/kingdoms/kebab"};
    static constexpr std::string_view kCustomerRigName = "customer";
    static constexpr std::string_view kAvatarRigName = "avatar";
    static constexpr std::string_view kVoiceOverFolder = "AssetBundles/localization";
    // The 13 voice-over keys and their clips' file names.
    static const std::array<std::pair<std::string_view, std::string_view>, 13> kVoiceOverClips;
    static constexpr const char* kSecondInstanceMessage =
        "Creating a new instance of BattleManager when an instance already exists!";

    // --- placement (anchored positions in the strip; x grows to the right) ---
    static constexpr float TruckPositionX = 1250;
    static constexpr float TruckPositionY = 95;
    static constexpr float TruckPositionYTablet = 45;
    static constexpr float TruckPositionOnePlayerX = 500;
    static constexpr eng::Vec2 localPlayerAvatarPos{-1050, 55};
    static constexpr eng::Vec2 remotePlayerAvatarPos{1050, 55};
    static constexpr eng::Vec2 singlePlayerAvatarPos{-310, 55};
    static constexpr eng::Vec2 singleRemoteAvatarPos{2050, 55};
    static constexpr eng::Vec2 kParked{-15000, 0};
    static constexpr float WALK_SPEED = 0.5f;
    static constexpr float LOCAL_FACING = -1;
    static constexpr float REMOTE_FACING = 1;
    static constexpr int kLineLength = 4;

    static const char* GetKingdomTextureAssetBundlePath(int kingdomId);
    // Place n (1..3) of the two-player lines; any other n gives place 1.
    eng::Vec2 GetLocalCustomerPos(int n) const;
    eng::Vec2 GetRemoteCustomerPos(int n) const;

    ~BattleManager() override;
    static BattleManager* Instance() { return instance_; }

    // --- scene settings (made with defaults in awake when left unset) ---
    eng::RectTransform* topScreen = nullptr;
    eng::RectTransform* backgroundParent = nullptr;
    eng::RectTransform* localTruckParent = nullptr;
    eng::RectTransform* recipeCanvas = nullptr;
    // The pan's length (read by the board flip and the recipe buttons' slide).
    float TurnChangeTweenDuration = 0.5f;
    eng::AnimationCurve turnChangeTweenCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve easeInAnimCurve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve heartPathCurveX = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve heartPathCurveY = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve tileScaleTweenCurve;
    // Food icon templates and colours, by TileDairy, Meat, Grain, Veg, Candy.
    std::array<std::shared_ptr<const eng::Template>, 5> foodTiles;
    std::array<eng::Color, 5> foodColors;
    std::shared_ptr<const eng::Template> serveCustomerSuccessParticle;
    std::shared_ptr<const eng::Template> likePSLocal1, likePSLocal2, likePSLocal3, likePSRemote;
    eng::Label* localPlayerName = nullptr;
    eng::Label* remotePlayerName = nullptr;
    std::array<eng::Image*, kLineLength> player1HeartImages{};
    std::array<eng::Image*, kLineLength> player2HeartImages{};
    // The heart targets; unset, the likes meter's own fill pictures.
    eng::Image* localPlayerFill = nullptr;
    eng::Image* remotePlayerFill = nullptr;
    LikeMeter* likeMeterObj = nullptr;
    // Width over height of the main camera (the shell's by default).
    std::function<float()> cameraAspect;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void Initialize() override;

    // --- what others read ---
    eng::RectTransform* BackgroundParent() const override { return backgroundParent; }
    const eng::AnimationCurve& TurnChangeTweenCurve() const override {
        return turnChangeTweenCurve;
    }
    // World position of the turn owner's avatar (the origin without one).
    eng::Vec3 CurrentAvatarPosition() const override;
    LikeMeter* LikeMeterObj() const;
    const std::map<std::string, std::shared_ptr<const eng::AudioClip>, std::less<>>&
    GameVoAudioClips() const {
        return gameVoAudioClips_;
    }
    bool isTabletAspectRatio() const { return isTabletAspectRatio_; }
    eng::Vec2 leftScreenBoundTarget() const { return leftTarget_; }
    eng::Vec2 rightScreenBoundTarget() const { return rightTarget_; }
    eng::Vec2 centerScreenBoundTarget() const { return centerTarget_; }
    TruckSpine* localTruck() const { return localTruck_.get(); }
    TruckSpine* remoteTruck() const { return remoteTruck_.get(); }
    PlayerSpine* localPlayerAvatar() const { return localAvatar_.get(); }
    PlayerSpine* remotePlayerAvatar() const { return remoteAvatar_.get(); }
    bool Panning() const { return pans_ > 0; }

    // --- serving (BattleServing.cpp) ---
    // What the match waits on.
    bool ServingCustomers() const override { return FlagServingCustomers || FlagWaitingToServe; }
    bool ReadyForAIAction() const override {
        return !(FlagPlayerServing || FlagServingCustomers || FlagWaitingToServe);
    }
    bool LikesFilling() const override;
    float TurnChangeTween() const override { return TurnChangeTweenDuration; }

    bool FlagServingCustomers = false;
    bool FlagWaitingToServe = false;
    // The turn owner's avatar is serving: kept each frame (and at every serving
    // step) from the avatar, for the readers that poll it.
    bool FlagPlayerServing = false;
    bool PlayerServingNow() const;
    virtual void PrepServeStart(bool isTurnOwnerLocal);
    void ServeCustomerStart(bool isTurnOwnerLocal);
    void TryServingCustomer();
    void ServeCustomer(bool isTurnOwnerLocal) override;
    bool WaitingToFeedCustomers() const override { return !tweeningFoodTiles_.empty(); }
    CustomerSpine* CurrentCustomer() const;
    CustomerSpine* GetCustomerAt(int index) const;
    void MoveHeartToBar(CustomerSpine* customer, bool isTurnOwnerLocal);
    void MoveHeartToBarFrom(int customer, bool isTurnOwnerLocal) override {
        MoveHeartToBar(CustomerById(customer), isTurnOwnerLocal);
    }
    void MoveCustomersInLine(bool isTurnOwnerLocal, float speed, bool isRecipeAnim) override;
    void ExecuteCustomerServedParticle(TileType type, eng::Vec3 worldPosition) override;
    // Success bursts of asked-for meals shown this match.
    int servedBursts() const { return servedBursts_; }
    // The head customer of the turn owner's line eats at `speed` (a recipe's
    // bite); `eaten` runs with its id when the bite ends. False: no customer.
    bool FrontCustomerEat(float speed, std::function<void(int customer)> eaten) override;
    // The stage's customers by a stable id (for the recipe animations).
    int CustomerId(const CustomerSpine* customer) const;
    CustomerSpine* CustomerById(int id) const;
    // The serve has ended: flags clear and the turn cycle hears.
    void FinishServing();
    const std::vector<eng::Ref<CustomerSpine>>& customerPool() const { return customerPool_; }
    const std::vector<eng::Ref<CustomerSpine>>& localCustomerSpines() const { return localLine_; }
    const std::vector<eng::Ref<CustomerSpine>>& remoteCustomerSpines() const { return remoteLine_; }
    bool visualGridIsIdle() const { return visualGridIsIdle_; }
    // Times a line found the pool empty and a customer was added.
    int poolReuses() const { return poolReuses_; }
    // What the stage has shown this match: serves ended, hearts sent, bites
    // of recipe animations.
    int customersServed() const { return customersServed_; }
    int heartsSent() const { return heartsSent_; }
    int recipeBites() const { return recipeBites_; }

    // --- flying food (BattleFood.cpp) ---
    void TweenTileToPlayer(TileType type, eng::Vec2 worldPoint) override;
    // --- the board's (BattleBoard.cpp) ---
    void FillLikeMeter(bool isTurnOwnerLocal) override;
    void StartMoveTimer() override;
    void MakeGameOverBanner(VisualGrid& view, eng::GameObject& object) override;
    std::shared_ptr<const eng::AudioClip> ComboVoiceClip(int index) const override;
    bool AddTileToTray(bool isTurnOwnerLocal, TileType type);
    std::shared_ptr<const eng::Template> GetTileImage(TileType type) const;
    eng::Color GetTileColor(TileType type) const;
    std::size_t FoodInFlight() const { return tweeningFoodTiles_.size(); }
    int foodFlightsStarted() const { return foodFlights_; }

    // Kept for the callers that count the swaps' serving preparation.
    int prepServeCalls() const { return prepServeCalls_; }
    bool lastPrepServeLocal() const { return lastPrepServeLocal_; }

    // The routine every walk and food flight uses (anchored positions).
    eng::Routine TweenToAnchoredPosition(eng::Ref<eng::GameObject> target, eng::Vec2 end,
                                         float duration, const eng::AnimationCurve* positionCurve,
                                         const eng::AnimationCurve* scaleCurve,
                                         std::function<void()> onDone, bool serveOnFirstFrame,
                                         float delay);

private:
    // BattleManager.cpp
    void ensureParts();
    void OnStartGame();
    void OnEventPlayerTransition(bool turnOwnerIsLocal);
    eng::Routine AnimatePlayerViewChange(eng::Vec2 target);
    void OnGameOver();
    void placeTrucks();
    void placeAvatars();
    PlayerSpine* makeAvatar(eng::Vec2 position, bool mirrored);
    bool singlePlayer() const;
    bool hasOtherPlayer() const;
    bool turnOwnerIsLocal() const;
    PlayerSpine* avatarOf(bool local) const;

    // BattlePackages.cpp
    std::shared_ptr<eng::AssetPackage> openPackage(std::string_view path, std::string_view what);
    void LoadCustomerTextureAssetBundle();
    void LoadCustomerKingdomTextureAssetBundle();
    void LoadCustomerDataAssetBundle();
    void LoadGameplayVoAssetBundle();
    void UnloadCustomerAssetBundles();
    void UnloadGameplayVoAssetBundle();
    void UnloadUnusedTruckBundles(int localTruck, int otherTruck);
    std::shared_ptr<const eng::SkeletonData> rigFrom(eng::AssetPackage* package,
                                                     std::string_view name);

    // BattleServing.cpp
    void buildCustomerLines();
    CustomerSpine* newCustomerPoolSpine(const std::shared_ptr<const eng::Template>& tmpl,
                                        eng::Image* heart);
    CustomerSpine* getCustomerFromPool(eng::Vec2 at, float facing, eng::Image* heart,
                                       std::vector<eng::Ref<CustomerSpine>>& line);
    void putCustomerInPool(CustomerSpine* customer);
    std::vector<eng::Ref<CustomerSpine>>& lineOf(bool local);
    void finishCustomerLineMove(bool ownerLocal);
    void ResetCustomerTimeScales();
    eng::Routine HeartFlight(eng::Ref<CustomerSpine> customer, eng::Ref<eng::Image> heart,
                             eng::Vec2 firstLeg, eng::Vec2 secondLeg, bool local);
    void OnHeartTweenFinish(CustomerSpine* customer, bool local);
    void park(CustomerSpine* customer);
    void setAnchored(CustomerSpine* customer, eng::Vec2 at);

    // BattleFood.cpp
    void onFoodArrived(eng::GameObject* icon, TileType type, eng::Vec3 endWorld);
    void playServedBurst(TileType type, eng::Vec3 worldPosition);

    static inline BattleManager* instance_ = nullptr;

    std::shared_ptr<eng::AssetPackage> customerDataBundle_, customerTextureBundle_,
        customerKingdomTextureBundle_, gameplayVoBundle_;
    std::array<std::shared_ptr<const eng::Template>, 9> customerPrefabs_{};
    std::shared_ptr<const eng::SkeletonData> customerRig_, avatarRig_;
    std::map<std::string, std::shared_ptr<const eng::AudioClip>, std::less<>> gameVoAudioClips_;
    std::shared_ptr<const eng::Template> localPlayerTruckPrefab_, remotePlayerTruckPrefab_;
    eng::Ref<TruckSpine> localTruck_, remoteTruck_;
    eng::Ref<PlayerSpine> localAvatar_, remoteAvatar_;
    std::vector<eng::Ref<CustomerSpine>> customerPool_, localLine_, remoteLine_, allCustomers_;
    std::vector<eng::Image*> player1HeartImagesList_, player2HeartImagesList_;
    std::vector<eng::Ref<eng::GameObject>> tweeningFoodTiles_;
    std::array<std::vector<eng::Ref<eng::GameObject>>, 5> iconPool_;
    eng::Vec2 leftTarget_{}, rightTarget_{}, centerTarget_{};
    bool isTabletAspectRatio_ = false;
    bool visualGridIsIdle_ = false;
    bool initialized_ = false;
    bool loggedEmptyPool_ = false;
    int pans_ = 0;
    int poolReuses_ = 0;
    int customersServed_ = 0;
    int heartsSent_ = 0;
    int recipeBites_ = 0;
    int servedBursts_ = 0;
    int foodFlights_ = 0;
    int prepServeCalls_ = 0;
    bool lastPrepServeLocal_ = false;
};

}  // namespace app
