// The hub: the screen between matches, opened with the hub scene. Behind
// its controls the kingdom view (KingdomManager) draws the current kingdom
// and its truck; the two meet only through the class-wide events below and
// the view's IsTweening and animateTruckOpening.
//
// The screen carries the play button with the match's sauce price, the
// kingdom arrows (and horizontal swipes; vertical swipes change the
// kingdom's truck), the idle minigame's sign, the lock display of a locked
// or truckless kingdom, the notify icons and the buttons to the other
// screens, each raising its flow.
//
// Play pays with sauce, else a rewarded video, else the diamond prompt,
// and hands its price to the search screen (HUB_TO_MATCHMAKING). While no
// search screen is installed it goes straight to a match against the
// computer, taking the sauce itself.
//
// Purchases made through the prompts come back as the purchase action with
// "currency_type" in the Cloud: SEASONING starts the idle run, SAUCE plays,
// TIME collects a run finished with diamonds; the campaign kinds raise
// their events. The hub never clears the key.
//
// The hub does not block its own swipes as other screens do; it turns them
// off only while a play attempt is pending.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/DateTime.h"
#include "app/ui/hub/HubShake.h"
#include "app/ui/hub/IdleRun.h"
#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Image;
class Label;
class ParticleSystem;
class SkeletonAnimation;
class Transform;
}  // namespace eng

namespace app {

class KingdomSaveData;
struct WorldData;

class ScreenMainHUB : public pw::Screen {
public:
    static constexpr int kSeasoningSlots = 3;
    static constexpr float kHandOffSeconds = 0.5f;
    static constexpr float kCoinFlightSeconds = 0.45f;
    static constexpr float kCoinGapSeconds = 0.1f;
    static constexpr int kFlyingCoins = 6;
    // A release of the sign this soon after a swipe ends that swipe.
    static constexpr double kSwipeTapGap = 0.4;
    static constexpr const char* kLockedKey = "hub_locked_kingdom_earn_stars";
    static constexpr const char* kEquipTruckKey = "hub_equip_truck_to_play";
    static constexpr const char* kLockIn = "kindom_locked_in";
    static constexpr const char* kLockLoop = "kindom_locked";
    static constexpr const char* kLockOut = "kindom_locked_out";
    static constexpr float kSignFadeSeconds = 0.175f;
    // The sign's shake when its run cannot be paid.
    static constexpr float kShakeSeconds = 0.15f, kShakeMagnitude = 10, kShakeDamping = 0.5f;
    static constexpr int kBurstParticles = 14;
    static constexpr float kPlayHighlightSeconds = 0.5f;
    static constexpr eng::Color kPlayHighlight{1.0f, 0.92f, 0.55f, 1.0f};

    static inline eng::Event<> OnKingdomChange;
    static inline eng::Event<> OnTruckChange;
    static inline eng::Event<> OnCollectIdleGameCoins;
    static inline eng::Event<> OnIdleGameReadyToCollect;
    static inline eng::Event<> OnReplaySinglePlayerLevel;
    static inline eng::Event<> OnUnlockSinglePlayerCity;
    // +1 after a step to the next kingdom, -1 after one to the previous.
    static inline int KingdomSwipeDirection = 1;

    // Template slots (set by the template; any may be missing).
    eng::Label* sauceCostText = nullptr;
    eng::Label* worldText = nullptr;
    eng::Label* lockedText = nullptr;
    eng::Label* starsText = nullptr;
    eng::GameObject* lockedOverlay = nullptr;
    eng::GameObject* lockedImage = nullptr;
    eng::GameObject* playButton = nullptr;
    eng::GameObject* equipTruckButton = nullptr;
    eng::GameObject* singlePlayerButton = nullptr;
    eng::GameObject* kingdomPrevButton = nullptr;
    eng::GameObject* kingdomNextButton = nullptr;
    // Trucks change by vertical swipes; these two stay hidden.
    eng::GameObject* truckPrevButton = nullptr;
    eng::GameObject* truckNextButton = nullptr;
    eng::Image* kingdomPrevImage = nullptr;
    eng::Image* kingdomNextImage = nullptr;
    eng::GameObject* questNotifyIcon = nullptr;
    eng::GameObject* upgradeNotifyIcon = nullptr;
    eng::GameObject* idleGameSign = nullptr;
    eng::GameObject* idleContToppings = nullptr;
    eng::GameObject* idleContTimer = nullptr;
    eng::GameObject* idleContCollect = nullptr;
    eng::Image* idleGameTimerFill = nullptr;
    eng::Label* idleGameTimerText = nullptr;
    eng::Label* idleGameCollectGemCostText = nullptr;
    eng::Label* idleGameCollectAmountText = nullptr;
    std::array<eng::GameObject*, kSeasoningSlots> seasoningContainers{};
    std::array<eng::Image*, kSeasoningSlots> seasoningTypeImages{};
    std::array<eng::Label*, kSeasoningSlots> seasoningIconTexts{};
    eng::GameObject* coinTarget = nullptr;  // where the harvest's coins land
    eng::GameObject* idleButton = nullptr;  // the sign's press area (shaken when there is no sign)
    eng::Image* singlePlayerButtonLogo = nullptr;   // the campaign's logo, in the player's language
    eng::GameObject* rudevezozButtonObj = nullptr;  // the vote event's scores
    eng::SkeletonAnimation* lockAnimation = nullptr;
    eng::ParticleSystem* sauceSpendParticleSystem = nullptr;
    eng::ParticleSystem* idleGameSpendParticleSystem = nullptr;
    // One looping effect per IDLE_GAME_STATE.
    std::array<eng::ParticleSystem*, 3> idleGameParticleSystems{};
    std::string coinSprite = "icons/icon_coin";
    std::string arrowSprite = "ui/button", arrowNewSprite = "ui/button_secondary",
                arrowLockedSprite = "ui/button_disabled";

    ~ScreenMainHUB() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool focus) override;
    // The hub's music starts once its scene is loaded and shown.
    void OnMainHubLoaded();
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

    // Navigation (each a template button).
    void OnClickLeaderboard();
    void OnClickEquipTruck();
    void OnClickUpgrade();
    void OnClickSinglePlayer();
    void OnClickQuestLog();
    void OnClickIap();
    void OnClickBuySauce();
    void OnClickDailyReward();
    void OnClickSettings();
    void OnClickOfferWall();
    void OnClickSpecialOffer();
    void OnClickNewItem();
    void OnClickChallenge();
    void OnClickRudevezozScores();
    void OnClickConnectFacebook();
    // Offered where a hub action needs the server and the game is offline:
    // the confirm prompt, or the continue prompt for a match.
    void ShowOfflineModePopup();
    void ShowOfflineModePopupPvp();
    // Ends the run (the template's quit control).
    void OnCloseApp();
    static constexpr const char* kCampaignLogo = "logo_lunchbreak.png";
    // The notify icons: something newly unlocked in the collection; a quest
    // to claim (or a quest log never opened).
    void UpdateUpgradeNotifiyIcon();
    void UpdateQuestNotifyIcon();

    // Play entry (ScreenMainHUBPlay.cpp).
    void OnClickPlay();
    void PurchaseAction();
    // A rewarded video watched for sauce: the next match is free.
    void DispatchAdvertisementReward();
    void UpdateDisplay(const std::string& key);
    // The strict-update prompt's answers.
    void OnContinueToAppUpdate();
    void OnBackToAppNoUpdate();
    bool playClick() const { return playClick_; }

    // Idle minigame (ScreenMainHUBIdle.cpp).
    void CheckIdleGameTimer();
    void SetIdleGameStartTime(int kingdomId);
    void SetIdleGameState(IDLE_GAME_STATE state);
    void UpdateIdleGameCost();
    void OnClickStartIdleGame();
    // The sign's button: a tap, unless it ends a swipe.
    void onIdleSignReleased();
    void CollectIdleGameRewards();
    int CalculateIdlePayout() const;
    int finishNowPrice() const;
    IDLE_GAME_STATE idleState() const { return idleState_; }
    double counter() const { return counter_; }
    bool harvestInFlight() const { return harvest_.inFlight(); }
    // Runs the truck change once the kingdom no longer idles.
    void quickTruckSwapWhileIdling(std::function<void()> swap);

    // Motion (ScreenMainHUBMotion.cpp).
    void Screenshake(eng::Transform* target, float duration, float magnitude, float dampingSpeed);
    eng::Routine TweenAlphaCanvasGroup(eng::GameObject* target, float end, float duration,
                                       std::function<void()> done);
    void PlayIdleMinigameParticleSystem(IDLE_GAME_STATE state);
    // The avatar editor over the hub: the kingdom's decorations and effects
    // hide while it is open and come back when it closes.
    void OnEnableAvatarCustomizeBG(bool open);
    bool shaking() const { return shakeTarget_ != nullptr; }

    // Kingdom and truck choice (ScreenMainHUBSelection.cpp).
    void OnClickNextWorld();
    void OnClickPreviousWorld();
    void OnClickNextTruck();
    void OnClickPreviousTruck();
    void refreshHubArrows();
    void CheckWorldUnlocked();
    void OnEquipInventoryItem();

    static void registerType();
    static void resetForTests();

private:
    void checkVoteEvent();
    void listen();
    void playSound(const char* field, float volume = 1.0f, float delay = 0.0f) const;
    std::string adServiceName() const;
    void logHubEvent(const char* name, const char* attribution, bool withTruck) const;
    // Play (ScreenMainHUBPlay.cpp).
    void handOff(int cost);
    void startComputerMatch(int cost);
    // Idle (ScreenMainHUBIdle.cpp).
    void startIdleRun();
    void idleStep(float dt);
    void spawnCoins(int coins);
    void updateCoins(float dt);
    // Credits a harvest whose first coin has landed (or whose hub goes first).
    void payLanded();
    void showSeasoningSlot(int slot, int owned, int cost, const std::string& sprite);
    double runMinutes() const;
    // Motion (ScreenMainHUBMotion.cpp).
    void shakeStep(float dt);
    void fadeIdleSign(float end, float duration, std::function<void()> done);
    void showIdleSign();
    void hideIdleSign();
    void showPadlock();
    void hidePadlock();
    void stopIdleParticles();
    void burst(eng::ParticleSystem* effect, int particles);
    eng::Routine flashPlayButton();
    // Selection (ScreenMainHUBSelection.cpp).
    void afterKingdomChange();
    void truckSwipe(bool upward);
    void setArrow(eng::Image* image, int kingdomId);

    bool playClick_ = false;
    double swipedAt_ = -1;
    float handOffTimer_ = -1;
    int handOffCost_ = 0;
    // The idle run as the sign shows it.
    IDLE_GAME_STATE idleState_ = IDLE_GAME_STATE::SEASONING;
    DateTime idleEndTime_;
    double counter_ = 0;
    bool timerSet_ = false;
    bool beginTimer_ = false;
    IdleHarvest harvest_;
    struct FlyingCoin {
        eng::GameObject* object = nullptr;
        float delay = 0, elapsed = 0;
        float fromX = 0, fromY = 0, toX = 0, toY = 0;
        bool first = false;
    };
    std::array<FlyingCoin, kFlyingCoins> coins_{};
    int coinsFlying_ = 0;
    HubShake shake_;
    eng::Transform* shakeTarget_ = nullptr;
    eng::RoutineHandle signFade_;
    eng::Color playButtonColor_ = eng::Color::white();
    bool flashing_ = false;
    IDLE_GAME_STATE cachedIdleGameState_ = IDLE_GAME_STATE::SEASONING;
    std::string lunchBreakSprite_;  // the campaign logo's file; empty without one
    bool effectsCovered_ = false;   // a popup over the hub: its looping effect waits
    bool resumeEffect_ = false;
    bool idleGamePSActiveOnAvatarScreenOpen_ = false;

    eng::Subscriptions updatePrompt_;  // while the strict update prompt is open
};

}  // namespace app
