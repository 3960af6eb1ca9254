// The game's catalogue of effect clips: code plays an effect by naming a
// field of the manifest (its world's service, or Instance). The fields are data, read from a JSON
// resource ("Data/SoundManifest") that names a clip (or a list of variants)
// per field; clips come from the resources' "Audio/" folder. A list keeps an
// empty slot where its clip is missing, so that indices stay meaningful.
//
// The first manifest created is the instance; a later one logs an error and
// is ignored. It does not survive scene loads by itself: keep its object
// alive for the whole run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/component.h"
#include "pw/sound/SoundClip.h"

// Every field of the manifest: single clips, then lists of variants.
// clang-format off
#define PW_SOUND_MANIFEST_SINGLES(X) \
    X(sfxCreateCrossTile) \
    X(sfxMatchCrossTile) \
    X(sfxCrowdDelight) \
    X(sfxCrowdIntrigue) \
    X(sfxCrowdWow) \
    X(sfxTransition) \
    X(sfxMatchFound) \
    X(stingerMatchOver) \
    X(sfxRecipeSwish) \
    X(sfxCoinFlipWin) \
    X(sfxCoinFlipLose) \
    X(sfxRecipeActivate) \
    X(sfxRecipeStingTier1) \
    X(sfxRecipeStingTier2) \
    X(sfxJellyBlockBreak) \
    X(sfxTurnSlideOut) \
    X(sfxCountdown) \
    X(sfxMessageDelete) \
    X(sfxUIClickOpen) \
    X(sfxUIClickClose) \
    X(sfxUIPageBack) \
    X(sfxUIPageForward) \
    X(sfxUIBuy) \
    X(sfxUIPopup) \
    X(sfxSauceSpend) \
    X(sfxProfileCycle) \
    X(sfxUIErrorDefault) \
    X(sfxUITruckHarvest) \
    X(sfxUITruckOpenShop) \
    X(sfxUITruckUnlock) \
    X(sfxUIRecipeUpgrade) \
    X(sfxUIRecipeUnlock) \
    X(sfxUITruckEquip) \
    X(sfxUIOutfitEquip) \
    X(sfxUIOutfitRemove) \
    X(sfxUIOutfitUnlock) \
    X(sfxUIRecipeEquip) \
    X(sfxUIRecipeUnequip) \
    X(sfxUIQuestClaim) \
    X(sfxLeaderboardPoof) \
    X(sfxLeaderboardShuffle) \
    X(sfxLeaderboardWhoosh) \
    X(sfxMeterFill) \
    X(sfxFoodmojiOpen) \
    X(sfxFoodmojiClose) \
    X(sfxFoodmojiCry) \
    X(sfxFoodmojiGrunt) \
    X(sfxFoodmojiLaugh) \
    X(sfxFoodmojiSigh)

#define PW_SOUND_MANIFEST_LISTS(X) \
    X(sfxMatchThree) \
    X(sfxMatchFour) \
    X(sfxMatchFive) \
    X(sfxPickupSeasoning) \
    X(sfxBreakSpecialTile) \
    X(sfxTileDrop) \
    X(sfxTileMoveNoMatch) \
    X(sfxTileMoveWithMatch) \
    X(sfxUITruckUpgrade) \
    X(sfxCrowdChomp) \
    X(sfxRecipeStingTier3) \
    X(sfxBoardImpacts)
// clang-format on

namespace pw {

class SoundManifest : public eng::Component {
public:
    static constexpr std::string_view kResourcePath = "Data/SoundManifest";
    static constexpr std::string_view kClipFolder = "Audio/";

    static SoundManifest* Instance() { return instance_; }

    // Loads from the attached asset store's resources when there is one.
    void awake() override;
    void onDestroy() override;
    ~SoundManifest() override;

    // Fills every field from the manifest text. Unknown fields, fields left
    // out and clips that cannot be found are logged; false when the text is
    // not a JSON object (every field then stays empty).
    bool load(eng::AssetPackage& resources, std::string_view path = kResourcePath);
    bool loadText(std::string_view text, eng::AssetPackage& resources);

    // The clip of the field with this name (an entry of it for the lists);
    // null for an unknown name or an index outside the list.
    AudioClipPtr clipByField(std::string_view field, int index = 0) const;

#define PW_SOUND_MANIFEST_SINGLE_FIELD(name) AudioClipPtr name;
#define PW_SOUND_MANIFEST_LIST_FIELD(name) std::vector<AudioClipPtr> name;
    PW_SOUND_MANIFEST_SINGLES(PW_SOUND_MANIFEST_SINGLE_FIELD)
    PW_SOUND_MANIFEST_LISTS(PW_SOUND_MANIFEST_LIST_FIELD)
#undef PW_SOUND_MANIFEST_SINGLE_FIELD
#undef PW_SOUND_MANIFEST_LIST_FIELD

private:
    static inline SoundManifest* instance_ = nullptr;
};

}  // namespace pw
