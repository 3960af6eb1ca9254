// The avatar's look: its skin assembly from the rig's named skins and the
// operations that change the look or copy it to and from the player record.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/avatar/AvatarCatalogue.h"
#include "app/avatar/PlayerSpine.h"
#include "app/data/Database.h"
#include "app/data/OutfitData.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "pw/random/Random.h"

namespace app {

namespace {

constexpr std::string_view kLookRandom = "def";
// What the rig draws: ids outside are drawn clamped (old saves, other phones).
constexpr int kLookSkinTones = 4;
// Hair, shirts, pants and shoes count from 1 and have no "none": an id of 0 is drawn as style 1.
constexpr int kLookHairStyles = 22;
constexpr int kLookShirts = 29;
constexpr int kLookPants = 18;
constexpr int kLookShoes = 45;
// Beards and moustaches count from 1 with 0 for none. RandomizeAppearance draws up to 7 and 3 as
// plain numbers, so a change here has to be made there too.
constexpr int kLookBeards = 7;
constexpr int kLookMoustaches = 3;
// A face item outside 3..9 is left out, not clamped, which is how 0 comes to mean none.
constexpr int kLookFaceFirst = 3;
constexpr int kLookFaceLast = 9;
// These three are ids in the outfit table, so they must follow any renumbering there. SetupSkin
// and dressFace treat the outfits they name differently.
constexpr int kLookNoMouthOutfit = 6;
constexpr int kLookBeardlessOutfit = 9;
constexpr int kLookSwappedPantsOutfit = 12;
// Each name is stored in the look as text and built into the rig's attachment names, so it must
// match the rig's spelling exactly.
constexpr std::array<const char*, 5> kLookEyeColours = {"blue", "lightblue", "brown", "lightbrown",
                                                        "green"};

// Tinted with the shirt colour whether clothes or a costume are worn; the list therefore has
// costume slots as well.
const char* const kLookShirtSlots[] = {"_item_customer_m_shirt_chest",
                                       "_item_customer_shoulder_l",
                                       "_item_customer_shoulder_r",
                                       "_item_wrist_l",
                                       "_item_wrist_r",
                                       "_costume_wrist_l_above",
                                       "_costume_wrist_r_above"};
// The same for the pants colour, again with costume slots among them.
const char* const kLookPantsSlots[] = {"_item_customer_m_hips_1",
                                       "_item_customer_m_pant_leg_l_above",
                                       "_item_customer_m_pant_leg_l",
                                       "_item_customer_m_pant_leg_r",
                                       "_item_customer_pant_shin_l",
                                       "_item_customer_pant_shin_r",
                                       "_item_customer_pantsfront",
                                       "_item_customer_pantsback",
                                       "_item_hips_upper",
                                       "_costume_pantsback",
                                       "_costume_pantsfront",
                                       "_costume_pantsfront_above"};

// The id is written without padding: "item_shirt_" and 7 give "item_shirt_7".
std::string lookName(const char* prefix, int id) {
    return prefix + std::to_string(id);
}

// A received or old saved colour id outside the table is clamped into it.
eng::Color lookClothingColor(int id) {
    const auto& colors = AvatarSpine::CLOTHING_COLORS;
    const int last = static_cast<int>(colors.size()) - 1;
    // Clamped while still signed, as a negative id cast first would become a huge index. With 24
    // colours, id 30 gives entry 23 and id -4 gives entry 0.
    return colors[static_cast<std::size_t>(std::clamp(id, 0, last))];
}

// Returns either the argument itself or a static string, so the caller's string must outlive the
// result; dressFace passes a field of the look.
const std::string& lookEyes(const std::string& colour) {
    static const std::string kFallback = "lightbrown";
    for (const char* c : kLookEyeColours)
        if (colour == c) return colour;
    return kFallback;
}

// Null stands for no outfit, whether the id is negative or has no record in the table.
const OutfitData* lookOutfit(int id) {
    if (id < 0) return nullptr;
    const auto& outfits = Database::Outfits();
    auto it = outfits.find(id);
    return it == outfits.end() ? nullptr : &it->second;
}

int lookPick(std::span<const int> list) {
    // An empty list gives 0 without drawing a number, and keeps the upper bound below from
    // becoming -1.
    if (list.empty()) return 0;
    return list[static_cast<std::size_t>(
        pw::Random::randomInt(0, static_cast<int>(list.size()) - 1, kLookRandom))];
}

}  // namespace

// The look an avatar has before it is dressed from a profile or record. Fields not set here keep
// the defaults of AccountPlayerData. BLACK is 3, which picks the hair row (67, 67, 67).
AccountPlayerData PlayerSpine::defaultLook() {
    AccountPlayerData look;
    look.FlagIsMale = true;
    look.AvatarSkinColorID = 1;
    look.AvatarHairColorID = BLACK;
    look.AvatarHairStyleID = 1;
    look.AvatarBrowStyleID = 1;
    look.AvatarEyeColorID = "lightbrown";
    look.AvatarShirtStyleID = 1;
    look.AvatarPantStyleID = 1;
    look.AvatarShoeStyleID = 1;
    look.OutfitID = -1;
    return look;
}

// The lookup is exact, so the path must come in lower case. The skin often cannot be worked out
// from the folder name, hence a table: "punk" wears costume_cyberpunk, while costume_punk belongs
// to "raver". The result refers to static storage and stays valid.
const std::string& PlayerSpine::CostumeSkin(const std::string& path) {
    static const std::unordered_map<std::string, std::string> kCostumes = {
        {"avatar/costumes/dj", "costume_dj"},
        {"avatar/costumes/kitty", "costume_kitty"},
        {"avatar/costumes/king", "costume_king"},
        {"avatar/costumes/chef", "costume_chef"},
        {"avatar/costumes/ninja", "costume_ninja"},
        {"avatar/costumes/dino", "costume_dino"},
        {"avatar/costumes/90s", "costume_90sboy"},
        {"avatar/costumes/torvel", "costume_torvel"},
        {"avatar/costumes/quellin", "costume_quellin"},
        {"avatar/costumes/space", "costume_space"},
        {"avatar/costumes/surfer", "costume_surfer"},
        {"avatar/costumes/wizard", "costume_wizard"},
        {"avatar/costumes/cottoncandy", "costume_candy"},
        {"avatar/costumes/pimbrook", "costume_pimbrook"},
        {"avatar/costumes/matador", "costume_matador"},
        {"avatar/costumes/gangster", "costume_gangster"},
        {"avatar/costumes/windmill", "costume_windmill"},
        {"avatar/costumes/santa", "costume_santa"},
        {"avatar/costumes/robotdark", "costume_robot_grell"},
        {"avatar/costumes/hippy", "costume_hippie"},
        {"avatar/costumes/raver", "costume_punk"},
        {"avatar/costumes/galaxy", "costume_spacegirl"},
        {"avatar/costumes/dorrak", "costume_dorrak"},
        {"avatar/costumes/punk", "costume_cyberpunk"},
        {"avatar/costumes/pirate", "costume_pirate"},
        {"avatar/costumes/pizzarat", "costume_pizzarat"},
        {"avatar/costumes/panda", "costume_panda"},
        {"avatar/costumes/goldking", "costume_king_gold"},
        {"avatar/costumes/tamberlo", "costume_tamber"},
        {"avatar/costumes/kangaroo", "costume_kangaroo"},
        {"avatar/costumes/lederhosen", "costume_lederhosen"},
        {"avatar/costumes/goldkitty", "costume_kitty_gold"},
        {"avatar/costumes/robotlight", "costume_robot"},
        {"avatar/costumes/octopus", "costume_octopus"},
        {"avatar/costumes/hotdog", "costume_hotdog"},
        {"avatar/costumes/carnival", "costume_carnival"},
        {"avatar/costumes/unicorn", "costume_unicorn"},
        {"avatar/costumes/hockey", "costume_hockey"},
        {"avatar/costumes/skelmore", "costume_skelmore"},
    };
    static const std::string kFallback = "costume_dino";
    auto it = kCostumes.find(path);
    return it == kCostumes.end() ? kFallback : it->second;
}

void PlayerSpine::SetCustomSkin(const AccountPlayerData& look) {
    // The whole look is replaced, outfit included. Before the first frame or without a rig it is
    // only stored, and is built later.
    look_ = look;
    SetupSkin(false);
}

void PlayerSpine::SetCustomSkin(int gender, int skinColor, int hairColor, int hairStyle,
                                int browStyle, int beard, int moustache, std::string eyeColor,
                                int faceAccessory, int shirt, int shirtColor, int pants,
                                int pantsColor, int shoes, int outfit) {
    // Any gender other than kMale counts as female here. The other values are stored as given, and
    // clamped only when drawn.
    look_.FlagIsMale = gender == kMale;
    look_.AvatarSkinColorID = skinColor;
    look_.AvatarHairColorID = hairColor;
    look_.AvatarHairStyleID = hairStyle;
    look_.AvatarBrowStyleID = browStyle;
    // The beard is kept in the secondary hair field and the moustache in the facial hair field;
    // the save and draw code rely on the same pairing.
    look_.AvatarSecondaryHairStyleID = beard;
    look_.AvatarFacialHairStyleID = moustache;
    look_.AvatarEyeColorID = std::move(eyeColor);
    look_.AvatarFaceAccessoryID = faceAccessory;
    look_.AvatarShirtStyleID = shirt;
    look_.AvatarShirtColorID = shirtColor;
    look_.AvatarPantStyleID = pants;
    look_.AvatarPantColorID = pantsColor;
    look_.AvatarShoeStyleID = shoes;
    look_.OutfitID = outfit;
    SetupSkin(false);
}

void PlayerSpine::RefreshSkinFromSaveData() {
    const Save::PlayerData* save = Database::PlayerData();
    // Without a record the avatar keeps the look it has.
    if (!save) return;
    look_ = MatchProfile::Look(*save);
    SetupSkin(false);
}

// Builds the whole look anew at each call, so a change to one part needs no undoing of the part
// before it. The order is fixed: append skins, apply them, then tint and set slots, then restart
// the animation.
void PlayerSpine::SetupSkin(bool ignoreOutfit) {
    // Before the first frame only the look is kept; the first frame builds it.
    if (!firstFrameDone() || !HasRig()) return;
    beginCustomSkin();
    appendSkin("universal");
    appendSkin("item_undies");
    appendSkin(lookName("skin_", std::clamp(look_.AvatarSkinColorID, 1, kLookSkinTones)));
    const OutfitData* outfit = ignoreOutfit ? nullptr : lookOutfit(look_.OutfitID);
    // An outfit that is ignored or unknown is also removed from the look, so OutfitID() agrees
    // with what is drawn. An avatar in outfit 9 whose hair is changed through ChangeHair comes out
    // with -1, and later calls with ignoreOutfit false do not bring the outfit back.
    if (!outfit) look_.OutfitID = -1;
    const int worn = look_.OutfitID;
    // A costume stands in for shirt, pants and shoes together; their ids stay in the look for when
    // it comes off.
    if (outfit) {
        appendSkin(CostumeSkin(outfit->AssetBundlePath));
    } else {
        // Shirt 40 is drawn as item_shirt_29 and shirt 0 as item_shirt_1, while the look keeps 40
        // or 0.
        appendSkin(lookName("item_shirt_", std::clamp(look_.AvatarShirtStyleID, 1, kLookShirts)));
        appendSkin(lookName("item_pants_", std::clamp(look_.AvatarPantStyleID, 1, kLookPants)));
        appendSkin(lookName("item_shoes_", std::clamp(look_.AvatarShoeStyleID, 1, kLookShoes)));
    }
    // An outfit that removes the hair takes the face item off as well.
    const bool hideHair = outfit && outfit->RemoveHair();
    const int face = look_.AvatarFaceAccessoryID;
    if (!hideHair && face >= kLookFaceFirst && face <= kLookFaceLast)
        appendSkin(lookName("item_face_", face));
    if (worn != kLookNoMouthOutfit) appendSkin(Gender() == kMale ? "mouth_1" : "mouth_2");
    // Everything below changes slots, so it has to follow this call, which resets them.
    applyCustomSkin();

    const eng::Color shirt = lookClothingColor(look_.AvatarShirtColorID);
    const eng::Color pants = lookClothingColor(look_.AvatarPantColorID);
    for (const char* slot : kLookShirtSlots)
        tintSlot(slot, shirt);
    for (const char* slot : kLookPantsSlots)
        tintSlot(slot, pants);
    dressFace(worn, hideHair);
    // For this outfit the upper slot shows the attachment named after the lower one. It is set
    // after the skin is applied, as the reset would undo it.
    if (worn == kLookSwappedPantsOutfit)
        setSlot("_costume_pantsfront_above", "_costume_pantsfront");
    setSlot("tray", "tray");
    // Puts the avatar back into the last animation asked for, including one asked for before the
    // rig arrived.
    if (!animation_.empty()) play(animation_.c_str(), true);
}

// Sets the slots that depend on body type, hair colour and outfit. It relies on applyCustomSkin
// having just reset them: two outfits return early and leave the slots they do not touch in the
// set-up pose.
void PlayerSpine::dressFace(int worn, bool hideHair) {
    // Row 0 of the table is never used: colour 0 is drawn as 1, and 25 as 17.
    const auto& hair = HAIR_COLORS[static_cast<std::size_t>(
        std::clamp(look_.AvatarHairColorID, 1, kHairColorCount))];
    const eng::Color main = hair[0];
    const eng::Color overlay = hair[1];
    // Each hair part is two slots with the same attachment, the main colour on the first and the
    // overlay on the second. Hair colour 1 gives (225, 232, 130) with (225, 187, 5) at alpha 90
    // for the other slot. An empty attachment skips the tints.
    auto pair = [&](const char* first, const char* second, const std::string& attachment) {
        setSlot(first, attachment);
        setSlot(second, attachment);
        if (attachment.empty()) return;
        tintSlot(first, main);
        tintSlot(second, overlay);
    };
    // Only the beard slots are dealt with for this outfit; brows, eyes, nose, moustache and hair
    // get no attachment or tint from the look.
    if (worn == kLookBeardlessOutfit) {
        pair("beard_tint_1", "beard_tint_2", "");
        return;
    }
    if (worn == kLookNoMouthOutfit) {
        // Alpha 0 hides these slots while their attachments stay. The next applyCustomSkin resets
        // the slots, so the face returns once another look is built.
        const eng::Color clear = eng::Color::fromBytes(255, 255, 255, 0);
        for (const char* slot :
             {"head_1", "customer_brow_tint_1", "customer_brow_tint_2", "eyes_closed", "eye_back",
              "eyelids", "m_eyes_l", "m_eyes_r", "nose"})
            tintSlot(slot, clear);
        removeTopHeadHair();
        pair("beard_tint_1", "beard_tint_2", "");
        pair("customer_m_stash_tint_1", "customer_m_stash_tint_2", "");
        return;
    }
    const bool male = Gender() == kMale;
    pair("customer_brow_tint_1", "customer_brow_tint_2", male ? "brow_1_1" : "brow_1_2");
    setSlot("nose", male ? "nose_2" : "nose_1");
    // An unknown colour is drawn as lightbrown, so the names below are always ones from the eye
    // colour list: "green" gives eye_green_r and eye_green_l.
    const std::string& eyes = lookEyes(look_.AvatarEyeColorID);
    setSlot("m_eyes_r", "eye_" + eyes + "_r");
    setSlot("m_eyes_l", "eye_" + eyes + "_l");
    setSlot("eyelids", male ? "eyelids_1" : "eyelids_1_lashes");
    const int beard = std::clamp(look_.AvatarSecondaryHairStyleID, 0, kLookBeards);
    const int moustache = std::clamp(look_.AvatarFacialHairStyleID, 0, kLookMoustaches);
    // The lowest hair style is 1, where beard and moustache may be 0.
    const int style = std::clamp(look_.AvatarHairStyleID, 1, kLookHairStyles);
    if (male) {
        // Beard 9 is clamped to 7 and shows beard_5_7.
        pair("beard_tint_1", "beard_tint_2", beard ? lookName("beard_5_", beard) : "");
        pair("customer_m_stash_tint_1", "customer_m_stash_tint_2",
             moustache ? lookName("moustache_5_", moustache) : "");
    } else {
        pair("beard_tint_1", "beard_tint_2", "");
        pair("customer_m_stash_tint_1", "customer_m_stash_tint_2", "");
        // On a female body the beard field decides the ponytail: 0 shows it and any other value
        // hides it. Only styles 1 to 3 have one, so style 2 with 0 adds
        // customer_hair_ponytail_5_2. The stored value is tested, not the clamped one, which would
        // turn a negative id into 0.
        if (style <= 3 && look_.AvatarSecondaryHairStyleID == 0)
            pair("customer_hair_ponytail_tint_1", "customer_hair_ponytail_tint_2",
                 lookName("customer_hair_ponytail_5_", style));
    }
    // Comes after the ponytail is set, so that an outfit without hair removes that too.
    if (hideHair)
        removeTopHeadHair();
    else
        pair("customer_hair_tint_1", "customer_hair_tint_2", lookName("hair_5_", style));
}

void PlayerSpine::removeTopHeadHair() {
    for (const char* slot : {"customer_hair_tint_1", "customer_hair_tint_2",
                             "customer_hair_ponytail_tint_1", "customer_hair_ponytail_tint_2"})
        setSlot(slot, "");
}

void PlayerSpine::SetGender(int gender) {
    Save::PlayerData* save = Database::PlayerData();
    // Compared before the flag is written further down, because Gender() reads that flag.
    if (gender != Gender()) {
        const bool toFemale = gender == kFemale;
        // Base clothes are shirt 15 and pants 8 for female, 1 and 1 for male, both in colour 0,
        // which is white. Hair, face and shoes are kept.
        look_.AvatarShirtStyleID = toFemale ? 15 : 1;
        look_.AvatarPantStyleID = toFemale ? 8 : 1;
        look_.AvatarShirtColorID = 0;
        look_.AvatarPantColorID = 0;
        if (save) {
            save->setAvatarShirtStyleID(look_.AvatarShirtStyleID);
            save->setAvatarPantStyleID(look_.AvatarPantStyleID);
            save->setAvatarShirtColorID(0);
            save->setAvatarPantColorID(0);
        }
    }
    look_.FlagIsMale = std::clamp(gender, kMale, kFemale) == kMale;
    // The body type is written even when it did not change; the clothes only when it did.
    if (save) save->setFlagIsMale(gender == kMale);
    SetupSkin(false);
}

void PlayerSpine::SetGenderCustomizer(int gender, const GenderChoices& male,
                                      const GenderChoices& female, int maleBeard,
                                      int maleMoustache) {
    // Choosing the body type already worn keeps the current parts. Otherwise the new type's
    // choices replace clothes, hair and face item, while skin tone, eyes, brows and outfit stay.
    if (gender != Gender()) {
        const GenderChoices& c = gender == kMale ? male : female;
        look_.AvatarShirtStyleID = c.shirt;
        look_.AvatarShirtColorID = c.shirtColor;
        look_.AvatarPantStyleID = c.pants;
        look_.AvatarPantColorID = c.pantsColor;
        look_.AvatarHairStyleID = c.hairStyle;
        look_.AvatarHairColorID = c.hairColor;
        look_.AvatarFaceAccessoryID = c.faceAccessory;
        look_.AvatarShoeStyleID = c.shoes;
        // Beard and moustache apply to the male body alone. The 0 given to a female one also lets
        // the ponytail show.
        look_.AvatarSecondaryHairStyleID = gender == kMale ? maleBeard : 0;
        look_.AvatarFacialHairStyleID = gender == kMale ? maleMoustache : 0;
    }
    // The figure is not rebuilt here; the change shows at the next SetupSkin, for example through
    // RefreshSkinCustomizer.
    look_.FlagIsMale = std::clamp(gender, kMale, kFemale) == kMale;
}

// Changes the look, and the record if asked, without rebuilding the figure.
void PlayerSpine::SetBrowStyle(int style, bool save) {
    look_.AvatarBrowStyleID = style;
    if (save)
        if (Save::PlayerData* record = Database::PlayerData()) record->setAvatarBrowStyleID(style);
}

void PlayerSpine::ChangeSkinColor(int tone) {
    look_.AvatarSkinColorID = tone;
    // Keeps the outfit on, unlike the changes of hair, face and clothes below, which build without
    // it.
    SetupSkin(false);
}

void PlayerSpine::ChangeHair(int style, int colour) {
    look_.AvatarHairStyleID = style;
    look_.AvatarHairColorID = colour;
    // Passing true takes the outfit off, in the look as well as on the rig, so the chosen part is
    // not covered by a costume.
    SetupSkin(true);
}

void PlayerSpine::ChangeFaceItems(int beard, int moustache, int faceAccessory) {
    // On a female body a beard id other than 0 takes the ponytail away.
    look_.AvatarSecondaryHairStyleID = beard;
    look_.AvatarFacialHairStyleID = moustache;
    look_.AvatarFaceAccessoryID = faceAccessory;
    SetupSkin(true);
}

void PlayerSpine::ChangeShirt(int style, int colour) {
    look_.AvatarShirtStyleID = style;
    look_.AvatarShirtColorID = colour;
    SetupSkin(true);
}

void PlayerSpine::ChangePants(int style, int colour) {
    look_.AvatarPantStyleID = style;
    look_.AvatarPantColorID = colour;
    SetupSkin(true);
}

void PlayerSpine::ChangeShoes(int style) {
    look_.AvatarShoeStyleID = style;
    SetupSkin(true);
}

void PlayerSpine::AddOutfit(int outfit) {
    // An id without an outfit record turns into -1 when the look is built; before the first frame
    // it stays as given.
    look_.OutfitID = outfit;
    SetupSkin(false);
}

// Copies the stored ids, not the clamped ones that were drawn, so an id beyond the rig's range
// survives a save. Does nothing without a record.
void PlayerSpine::SaveCurrentStyles(int outfit) {
    Save::PlayerData* save = Database::PlayerData();
    if (!save) return;
    save->setFlagIsMale(Gender() == kMale);
    save->setAvatarSkinColorID(look_.AvatarSkinColorID);
    save->setAvatarHairColorID(look_.AvatarHairColorID);
    save->setAvatarHairStyleID(look_.AvatarHairStyleID);
    save->setAvatarBrowStyleID(look_.AvatarBrowStyleID);
    save->setAvatarSecondaryHairStyleID(look_.AvatarSecondaryHairStyleID);
    save->setAvatarFacialHairStyleID(look_.AvatarFacialHairStyleID);
    save->setAvatarEyeColorID(look_.AvatarEyeColorID);
    save->setAvatarFaceAccessoryID(look_.AvatarFaceAccessoryID);
    save->setAvatarPantStyleID(look_.AvatarPantStyleID);
    save->setAvatarPantColorID(look_.AvatarPantColorID);
    save->setAvatarShirtStyleID(look_.AvatarShirtStyleID);
    save->setAvatarShirtColorID(look_.AvatarShirtColorID);
    save->setAvatarShoeStyleID(look_.AvatarShoeStyleID);
    // The outfit comes from the argument, since the look's own OutfitID is already -1 after a
    // build that ignored outfits. kKeepOutfit is -2, which leaves -1 free to mean "save no
    // outfit".
    if (outfit != kKeepOutfit) save->setOutfitID(outfit);
}

// The outfit is not compared, so putting one on or taking it off does not count as a difference.
// Without a record there is nothing to differ from, and the answer is false.
bool PlayerSpine::DataDiffersFromSaveData() const {
    const Save::PlayerData* s = Database::PlayerData();
    if (!s) return false;
    const AccountPlayerData& l = look_;
    return s->FlagIsMale() != l.FlagIsMale || s->AvatarSkinColorID() != l.AvatarSkinColorID ||
           s->AvatarHairColorID() != l.AvatarHairColorID ||
           s->AvatarHairStyleID() != l.AvatarHairStyleID ||
           s->AvatarBrowStyleID() != l.AvatarBrowStyleID ||
           s->AvatarSecondaryHairStyleID() != l.AvatarSecondaryHairStyleID ||
           s->AvatarFacialHairStyleID() != l.AvatarFacialHairStyleID ||
           s->AvatarEyeColorID() != l.AvatarEyeColorID ||
           s->AvatarFaceAccessoryID() != l.AvatarFaceAccessoryID ||
           s->AvatarPantStyleID() != l.AvatarPantStyleID ||
           s->AvatarPantColorID() != l.AvatarPantColorID ||
           s->AvatarShirtStyleID() != l.AvatarShirtStyleID ||
           s->AvatarShirtColorID() != l.AvatarShirtColorID ||
           s->AvatarShoeStyleID() != l.AvatarShoeStyleID;
}

// Picks new hair, eyes and at most one extra; body type, skin tone, brows and clothes stay as they
// are.
void PlayerSpine::RandomizeAppearance(bool fromCustomizer) {
    const bool male = Gender() == kMale;
    look_.AvatarHairColorID = lookPick(AvatarCatalogue::HairColorList());
    look_.AvatarEyeColorID = kLookEyeColours[static_cast<std::size_t>(
        pw::Random::randomInt(0, static_cast<int>(kLookEyeColours.size()) - 1, kLookRandom))];
    // Cleared first, so an extra from the earlier look cannot remain beside the new one.
    look_.AvatarSecondaryHairStyleID = 0;
    look_.AvatarFacialHairStyleID = 0;
    look_.AvatarFaceAccessoryID = 0;
    // Half the looks get no extra. A male one otherwise gets a face item, beard or moustache with
    // equal chance, about one in six each overall; a female one gets a face item without a further
    // draw. Her beard field stays 0, so hair styles 1 to 3 come with a ponytail.
    if (pw::Random::randomDouble(kLookRandom) < 0.5) {
        const int kind = male ? pw::Random::randomInt(1, 3, kLookRandom) : 1;
        if (kind == 3)
            look_.AvatarFacialHairStyleID = pw::Random::randomInt(1, 3, kLookRandom);
        else if (kind == 2)
            look_.AvatarSecondaryHairStyleID = pw::Random::randomInt(1, 7, kLookRandom);
        else
            look_.AvatarFaceAccessoryID =
                pw::Random::randomInt(kLookFaceFirst, kLookFaceLast, kLookRandom);
    }
    // The pool depends on the body type and the day, so the same avatar can have different choices
    // on another day. An empty pool gives 0, drawn as style 1.
    look_.AvatarHairStyleID = lookPick(
        AvatarCatalogue::Pool(AvatarCatalogue::Part::Hair, male, AvatarCatalogue::Today()));
    // From the editor only the look changes, and the record waits for SaveCurrentStyles.
    if (!fromCustomizer)
        if (Save::PlayerData* save = Database::PlayerData()) {
            save->setFlagIsMale(male);
            save->setAvatarHairColorID(look_.AvatarHairColorID);
            save->setAvatarHairStyleID(look_.AvatarHairStyleID);
            save->setAvatarBrowStyleID(look_.AvatarBrowStyleID);
            save->setAvatarSecondaryHairStyleID(look_.AvatarSecondaryHairStyleID);
            save->setAvatarFacialHairStyleID(look_.AvatarFacialHairStyleID);
            save->setAvatarEyeColorID(look_.AvatarEyeColorID);
            save->setAvatarFaceAccessoryID(look_.AvatarFaceAccessoryID);
        }
    // The flag also serves as ignoreOutfit: in the editor the outfit comes off to show the result,
    // elsewhere it stays on.
    SetupSkin(fromCustomizer);
}

void PlayerSpine::RandomizeClothing(bool fromCustomizer) {
    using Part = AvatarCatalogue::Part;
    const bool male = Gender() == kMale;
    const int day = AvatarCatalogue::Today();
    // The last valid colour id, 23 for 24 colours; the draws below include both ends.
    const int colours = static_cast<int>(CLOTHING_COLORS.size()) - 1;
    look_.AvatarPantStyleID = lookPick(AvatarCatalogue::Pool(Part::Pants, male, day));
    // An untinted piece is drawn white: a tint left from the last piece
    // would never show and would come back on the next tinted one.
    look_.AvatarPantColorID = AvatarCatalogue::pantsNeedColor(look_.AvatarPantStyleID)
                                  ? pw::Random::randomInt(0, colours, kLookRandom)
                                  : 0;
    look_.AvatarShirtStyleID = lookPick(AvatarCatalogue::Pool(Part::Shirt, male, day));
    // Decided from the shirt just picked, so the style has to be drawn before its colour.
    look_.AvatarShirtColorID = AvatarCatalogue::shirtNeedsColor(look_.AvatarShirtStyleID)
                                   ? pw::Random::randomInt(0, colours, kLookRandom)
                                   : 0;
    look_.AvatarShoeStyleID = lookPick(AvatarCatalogue::Pool(Part::Shoes, male, day));
    if (!fromCustomizer)
        if (Save::PlayerData* save = Database::PlayerData()) {
            save->setAvatarShirtStyleID(look_.AvatarShirtStyleID);
            save->setAvatarShirtColorID(look_.AvatarShirtColorID);
            save->setAvatarPantStyleID(look_.AvatarPantStyleID);
            save->setAvatarPantColorID(look_.AvatarPantColorID);
            save->setAvatarShoeStyleID(look_.AvatarShoeStyleID);
        }
    // As in RandomizeAppearance, a worn outfit is removed only from the editor; otherwise it still
    // covers the new clothes.
    SetupSkin(fromCustomizer);
}

std::string PlayerSpine::chooseRandomSkin(const std::string& base, int start, int end, int& id,
                                          int ignore) {
    std::vector<int> ids;
    // Both ends are included: 1 to 4 with 3 ignored picks from 1, 2 and 4, and a pick of 4 sets
    // the id to 4 and returns the base followed by "4".
    for (int n = start; n <= end; ++n)
        if (n != ignore) ids.push_back(n);
    // A range that is reversed, or holds only the ignored number, such as 2 to 2 without 2, leaves
    // the caller's id as it was and names the skin from it.
    if (ids.empty()) return base + std::to_string(id);
    id = lookPick(ids);
    return base + std::to_string(id);
}

}  // namespace app
