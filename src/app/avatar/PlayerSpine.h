// The player's avatar on the figure rig: the component on the root of the
// "PlayerAvatar" template. It holds a look (body type and one id per part,
// the worn outfit) and builds it as one skin of the rig: clothes or the
// outfit's costume, face item, brows, nose, eyes, beard, moustache, hair
// and ponytail, tinted from the colour tables. It is dressed from a match
// profile or the player record, changed part by part by the editor and the
// first-run screen, and writes the look back to the record when asked. It
// idles, cheers or claps, and serves on the battle stage: food lands on its
// tray while the player's matches fly food to it, then it serves the front
// customer, whose bite empties the tray.
//
// Ids from older saves and received profiles may lie outside what the rig
// draws: they are drawn clamped into the rig's ranges (never read past a
// colour table) and kept as they are in the look.
//
// Without a rig (the results stage before the art is loaded, tests) every
// operation still records its state and the animation it asked for, so the
// serving flags the turn cycle waits on never hang on missing art: the serve
// then completes in the same call.
#pragma once

#include <functional>
#include <string>

#include "app/avatar/AvatarSpine.h"
#include "app/data/TileType.h"
#include "app/data/online/AccountData.h"

namespace app {

class CustomerSpine;

class PlayerSpine : public AvatarSpine {
public:
    static constexpr const char* kIdle = "customer_idle_1";
    static constexpr const char* kWinCheer = "cheer_2";
    static constexpr const char* kLoseClap = "clap_1";
    static constexpr const char* kBlink = "blink";
    static constexpr const char* kHoldIn = "player_food_hold_in";
    static constexpr const char* kHoldIdle = "player_food_hold_idle";
    static constexpr const char* kServe = "player_food_serve";
    static constexpr const char* kBiteEvent = "bite_tile";
    static constexpr int kPlateSize = 4;

    static constexpr int kMale = 0;
    static constexpr int kFemale = 1;
    static constexpr int kKeepOutfit = -2;

    // --- the look ---
    void SetCustomSkin(const AccountPlayerData& look);
    void SetCustomSkin(int gender, int skinColor, int hairColor, int hairStyle, int browStyle,
                       int beard, int moustache, std::string eyeColor, int faceAccessory, int shirt,
                       int shirtColor, int pants, int pantsColor, int shoes, int outfit);
    void RefreshSkinFromSaveData();
    void SetupSkin(bool ignoreOutfit) override;
    // First run: a change of body type puts on its base clothes, saved at once.
    void SetGender(int gender);
    // Editor: a change of body type takes that type's choices; nothing saved.
    struct GenderChoices {
        int shirt, shirtColor, pants, pantsColor, hairStyle, hairColor, faceAccessory, shoes;
    };
    void SetGenderCustomizer(int gender, const GenderChoices& male, const GenderChoices& female,
                             int maleBeard, int maleMoustache);
    void SetBrowStyle(int style, bool save);
    void ChangeSkinColor(int tone);
    void ChangeSkinColorCustomizer(int tone) { look_.AvatarSkinColorID = tone; }
    void ChangeHair(int style, int colour);
    void ChangeFaceItems(int beard, int moustache, int faceAccessory);
    void ChangeShirt(int style, int colour);
    void ChangePants(int style, int colour);
    void ChangeShoes(int style);
    void AddOutfit(int outfit);
    void RefreshSkinCustomizer() { SetupSkin(true); }
    // Writes the look; the outfit too unless kKeepOutfit.
    void SaveCurrentStyles(int outfit);
    bool DataDiffersFromSaveData() const;
    // The random look from the part catalogue; written to the record unless
    // from the editor.
    void RandomizeAppearance(bool fromCustomizer);
    void RandomizeClothing(bool fromCustomizer);
    static std::string chooseRandomSkin(const std::string& base, int start, int end, int& id,
                                        int ignore);

    int Gender() const { return look_.FlagIsMale ? kMale : kFemale; }
    int AvatarSkinColorID() const { return look_.AvatarSkinColorID; }
    int AvatarHairColorID() const { return look_.AvatarHairColorID; }
    int AvatarHairStyleID() const { return look_.AvatarHairStyleID; }
    int AvatarSecondaryHairStyleID() const { return look_.AvatarSecondaryHairStyleID; }
    int AvatarFacialHairStyleID() const { return look_.AvatarFacialHairStyleID; }
    int AvatarFaceAccessoryID() const { return look_.AvatarFaceAccessoryID; }
    int AvatarShirtID() const { return look_.AvatarShirtStyleID; }
    int AvatarShirtColorID() const { return look_.AvatarShirtColorID; }
    int AvatarPantID() const { return look_.AvatarPantStyleID; }
    int AvatarPantColorID() const { return look_.AvatarPantColorID; }
    int AvatarShoesID() const { return look_.AvatarShoeStyleID; }
    int OutfitID() const { return look_.OutfitID; }

    // The rig skin of an outfit's costume package; "costume_dino" for any other.
    static const std::string& CostumeSkin(const std::string& packagePath);
    void PlayPlayerIdle();
    void PlayWinCheer();
    void PlayLoseClap();
    void playBlink(bool play);

    // --- serving ---
    void PrepServeStart() { flagCanAddFood_ = true; }
    void PlayServeCustomerStart();
    void PlayServeCustomer(CustomerSpine* customer, std::function<void()> done, float speed);
    bool SetFoodAttachment(TileType type);
    void ClearFoodAttachments();
    bool FlagServing() const { return flagServing_; }
    int NumFoodOnPlate() const { return numFoodOnPlate_; }
    bool CanAddFood() const { return flagCanAddFood_; }

    const AccountPlayerData& look() const { return look_; }
    const std::string& animation() const { return animation_; }

    // Lets templates name the component "PlayerSpine" (once is enough).
    static void registerType();

private:
    // A rig handed over after the first frame dresses the avatar at once.
    void onRigReady() override { SetupSkin(false); }
    void play(const char* name, bool loop);
    void onServeDone();
    void dressFace(int outfit, bool hideHair);
    void removeTopHeadHair();

    AccountPlayerData look_ = defaultLook();
    static AccountPlayerData defaultLook();
    std::string animation_;
    bool flagServing_ = false;
    bool flagCanAddFood_ = false;
    int numFoodOnPlate_ = 0;
    TileType lastTileType_ = TileType::TileBlank;
};

}  // namespace app
