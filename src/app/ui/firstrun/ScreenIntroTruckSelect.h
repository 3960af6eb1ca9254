// The first visit's avatar and truck choice (INTRO_TRUCK_SELECT_OPEN, queued
// by the hub root while the player record says first play). Two steps:
// shape a chef (body type, skin tone, random look, random clothes), then
// pick one of the three starting trucks; Next on the truck step asks for
// confirmation. Yes covers the screen and, behind the cover, grants the
// truck and its default recipe, unlocks kingdom 0 with the truck parked in
// it, starts the daily-reward clock, ends the first run, saves and raises
// INTRO_TRUCK_SELECT_CLOSE, which opens the hub's screens.
//
// The look is written to the player record as it is chosen (the avatar's
// body type, skin tone and random looks); the chef is drawn on the stage's
// avatar rig. The first-run tutorial step raises its popup on opening. Every choice is ignored
// while the confirmation is open. The back key does nothing here.
#pragma once

#include <array>

#include "app/ui/widgets/SelectionMarks.h"
#include "pw/screens/Screen.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

namespace app {

class PlayerSpine;
class TruckSpine;

class ScreenIntroTruckSelect : public pw::Screen {
public:
    static constexpr int kTrucks = 3;
    static constexpr int kSkinTones = 4;
    static constexpr int kTransitionType = 2;

    static inline eng::Event<> SpawnPlayerAvatar;
    static inline eng::Event<float> AdjustBackgroundPosition;

    std::array<eng::GameObject*, 2> genderSelectIcons{};
    std::array<eng::GameObject*, kSkinTones> skinColorSelectIcons{};
    std::array<eng::GameObject*, kTrucks> truckSelectIcons{};
    eng::CanvasGroup* avatarCreationGroup = nullptr;
    eng::CanvasGroup* truckSelectionGroup = nullptr;
    eng::GameObject* avatarCreatorContainer = nullptr;
    eng::GameObject* avatarTruckParent = nullptr;
    eng::GameObject* confirmWindowContainer = nullptr;
    eng::GameObject* backButton = nullptr;

    // Not the shared step: no back key, the hub switch left alone.
    void awake() override;
    void start() override;
    void onDestroy() override {}
    void OnEventInput(pw::INPUT_TYPE, bool) override {}

    void OnGenderSelect(int genderId);
    void OnSkinToneSelect(int skinId);
    void OnRandomizeAppearance();
    void OnRandomizeClothing();
    void OnTruckSelect(int truckId);
    void OnNextClick();
    void OnBackClick();
    void CancelAvatarCreation();
    void CompleteAvatarCreation();

    bool onTruckStep() const { return onTruckStep_; }
    bool flagConfirmOpen() const { return flagConfirmOpen_; }
    int currentGender() const { return currentGender_; }
    int currentSkinColor() const { return currentSkinColor_; }
    int currentTruckID() const { return currentTruckID_; }
    PlayerSpine* avatar() const { return avatarSpine_; }

    // The completion behind the cover (public for tests).
    void completeBehindCover();

    static void registerType();

private:
    void showStep(bool truckStep);
    void makeAvatar();

    PlayerSpine* avatarSpine_ = nullptr;
    eng::GameObject* truckModel_ = nullptr;
    int currentGender_ = 1;
    int currentSkinColor_ = 4;
    int currentTruckID_ = -1;
    bool flagConfirmOpen_ = false;
    bool onTruckStep_ = false;
    bool completing_ = false;
    SelectionMarks genderMarks_, skinMarks_, truckMarks_;
};

}  // namespace app
