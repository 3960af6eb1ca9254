// The avatar editor over the hub (AVATAR_CUSTOMIZE_OPEN, from the currency
// bar's avatar button). A large copy of the player's avatar stands between
// arrow pairs: hair (style, then colour), face items (for a male also
// beards and moustaches), shirt, trousers and shoes cycle through today's
// part catalogue; body type, skin tone and the two random buttons change
// the rest. It keeps both body types' choices, so switching back restores
// them. Only its own avatar changes until the player saves: back with
// changes asks (save, leave without saving, or keep editing), and saving
// writes the look to the player record. While it is open the hub hides its
// avatar, truck and decorations (EnableAvatarHubBG: true on opening, false
// with "changed" on closing).
//
// The costume worn when it opened is kept through a save. Gender, skin tone
// and the random buttons wait while the question is open; the arrows work.
#pragma once

#include <array>
#include <vector>

#include "app/ui/widgets/SelectionMarks.h"
#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

namespace app {

class PlayerSpine;

class ScreenAvatarCustomize : public pw::Screen {
public:
    static constexpr int kSkinTones = 4;
    // (enable, avatar changed)
    static inline eng::Event<bool, bool> EnableAvatarHubBG;

    std::array<eng::GameObject*, 2> genderSelectIcons{};
    std::array<eng::GameObject*, kSkinTones> skinColorSelectIcons{};
    eng::CanvasGroup* avatarCreationGroup = nullptr;
    eng::GameObject* avatarParentTransform = nullptr;
    eng::GameObject* confirmWindowContainer = nullptr;
    std::array<eng::GameObject*, 2> shirtButtons{}, pantsButtons{}, shoesButtons{}, hairButtons{},
        faceButtons{};

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The back key asks as the back button does.
    void OnClickClose() override { OnBackButtonClick(); }

    void OnGenderSelect(int genderId);
    void OnSkinToneButtonClick(int skinId);
    void OnHairArrowSelect(int direction);
    void OnFaceArrowSelect(int direction);
    void OnShirtArrowSelect(int direction);
    void OnPantsArrowSelect(int direction);
    void OnShoeArrowSelect(int direction);
    void OnRandomizeAppearance();
    void OnRandomizeClothing();
    void OnBackButtonClick();
    void OnConfirmWindowSave();
    void OnConfirmWindowBack();
    void CloseConfirmWindow();

    PlayerSpine* avatar() const { return avatarSpine_; }
    bool flagConfirmOpen() const { return flagConfirmOpen_; }
    int currentGender() const { return currentGender_; }

    static void registerType();

private:
    // One body type's choices: id and position in its combined list.
    struct Choice {
        int id = 1, index = 0, color = 0;
    };
    struct GenderLook {
        Choice shirt, pants, shoes, hair;
        int hairColorIndex = 2;
        int faceIndex = 0;  // in the face item list
    };

    void OnSkinToneSelect(int skinId, bool refresh);
    void CloseScreen(bool avatarChanged);
    void readSavedLook();
    void buildLists();
    void placeArrows();
    GenderLook& look() { return currentGender_ == 0 ? male_ : female_; }
    std::vector<int>& list(int part, int gender);
    void cycle(Choice& choice, std::vector<int>& ids, int direction);
    void takeFaceFromAvatar();
    void dressFace();

    PlayerSpine* avatarSpine_ = nullptr;
    int currentGender_ = 0;
    int currentSkinColor_ = 1;
    GenderLook male_, female_;
    int currentFaceListMale_ = 0;
    int currentBeardIndex_ = -1;
    int currentMustacheIndex_ = -1;
    int currentOutfit_ = -1;
    bool flagConfirmOpen_ = false;
    bool closing_ = false;
    // hair, shoes, shirts, trousers; male then female
    std::array<std::vector<int>, 8> combined_;
    SelectionMarks genderMarks_, skinMarks_;
};

}  // namespace app
