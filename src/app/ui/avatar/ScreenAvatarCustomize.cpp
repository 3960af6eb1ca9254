/*
 * Lets the player edit the avatar's gender, skin tone, hair, face and clothes on a live figure,
 * then save or discard the result. start() builds the figure, reads the saved look into one
 * GenderLook per gender, then builds the item lists the arrows walk through. The arrow handlers
 * change the choices held here and pass the new ids to PlayerSpine; the randomize buttons go the
 * other way and read the choices back from the figure. The look is saved in OnConfirmWindowSave()
 * alone; the other ways out go through CloseScreen(false).
 */
#include "app/ui/avatar/ScreenAvatarCustomize.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/avatar/AvatarCatalogue.h"
#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

using Part = AvatarCatalogue::Part;

// The order of kEditorParts must match these numbers: buildLists() uses one loop counter both to
// pick the Part for the pool and to choose the list and the Choice, so a mismatch would put shoes
// in the shirt list.
constexpr int kEditorHair = 0, kEditorShoes = 1, kEditorShirt = 2, kEditorPants = 3;
constexpr Part kEditorParts[] = {Part::Hair, Part::Shoes, Part::Shirt, Part::Pants};
constexpr eng::Vec3 kEditorConfirmPosition{0, 150, 0};
constexpr int kEditorColours = 24;
// The window letterboxes the portrait game: its own aspect decides the size.
constexpr float kEditorAspect = 1080.0f / 1920.0f;

// The position of id in list, or -1 when it is absent. Callers either raise the -1 to 0 or keep it
// as nothing chosen, which editorAt() turns into id 0.
int editorIndexOf(std::span<const int> list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Wraps in both directions. C++ gives a negative remainder for a negative index, hence the added
// count: -1 of 5 gives -1, then 4; 5 of 5 gives 0. A count of 0 returns 0 instead of dividing by
// zero.
int editorWrap(int index, int count) {
    if (count <= 0) return 0;
    return ((index % count) + count) % count;
}

// An index out of range, -1 included, gives id 0, so an unworn beard or moustache can be passed
// straight on to PlayerSpine.
int editorAt(std::span<const int> list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
}

}  // namespace

void ScreenAvatarCustomize::awake() {
    pw::Screen::awake();
    flagConfirmOpen_ = false;
}

// The order matters: the figure must exist before the saved skin is put on it, readSavedLook()
// must run before buildLists(), which looks up the ids it stores, and placeArrows() hangs the
// arrows on the finished figure.
void ScreenAvatarCustomize::start() {
    pw::Screen::start();
    SelectionMarks::hideAll(genderSelectIcons);
    SelectionMarks::hideAll(skinColorSelectIcons);
    if (avatarCreationGroup) {
        avatarCreationGroup->setInteractable(true);
        avatarCreationGroup->setBlocksRaycasts(true);
    }
    if (confirmWindowContainer) confirmWindowContainer->setActive(false);
    EnableAvatarHubBG.raise(true, false);

    eng::GameObject* parent = avatarParentTransform ? avatarParentTransform : &gameObject();
    eng::GameObject* object = nullptr;
    if (const auto& prefab = AvatarPackages::AvatarPrefab()) {
        PlayerSpine::registerType();
        object = eng::instantiate(world(), *prefab, parent);
        avatarSpine_ = object ? object->getComponent<PlayerSpine>() : nullptr;
    }
    if (!avatarSpine_) {
        eng::Log::error("[ScreenAvatarCustomize] No avatar template: the avatar is not drawn");
        // An object built from the template but without a PlayerSpine is destroyed and a bare one
        // takes its place, so avatarSpine_ is set for the rest of start() and for the handlers.
        if (object) world().destroy(object);
        object = world().createUIObject("PlayerAvatar", parent);
        avatarSpine_ = object->addComponent<PlayerSpine>();
    } else if (auto rig = AvatarPackages::AvatarRig(); rig && !avatarSpine_->HasRig()) {
        avatarSpine_->SetSkeletonData(rig);
    }
    // 1080 / 1920 is 0.5625, below 0.6, so the figure is scaled 1.3 and raised by 170.
    const bool narrow = kEditorAspect < 0.6f;
    const float scale = narrow ? 1.3f : 1.1f;
    object->transform().setLocalScale({scale, scale, 1});
    if (eng::RectTransform* rect = object->rectTransform())
        rect->setAnchoredPosition({0, narrow ? 170.0f : 70.0f});

    readSavedLook();
    if (const Save::PlayerData* s = Database::PlayerData())
        avatarSpine_->SetCustomSkin(
            currentGender_, currentSkinColor_, s->AvatarHairColorID(), s->AvatarHairStyleID(),
            s->AvatarBrowStyleID(), s->AvatarSecondaryHairStyleID(), s->AvatarFacialHairStyleID(),
            s->AvatarEyeColorID(), s->AvatarFaceAccessoryID(), s->AvatarShirtStyleID(),
            s->AvatarShirtColorID(), s->AvatarPantStyleID(), s->AvatarPantColorID(),
            s->AvatarShoeStyleID(), -1);
    // The gender passed is already the current one, so this lights its mark and returns before the
    // sound and the redressing.
    OnGenderSelect(currentGender_);
    skinMarks_.choose(*this, skinColorSelectIcons, currentSkinColor_ - 1);
    avatarSpine_->PlayPlayerIdle();
    placeArrows();
    buildLists();
}

void ScreenAvatarCustomize::onDestroy() {
    pw::Screen::onDestroy();
}

// Fills both looks from the save. The gender worn gets the saved ids, the other one fixed starting
// ids, so that switching gender has something to wear. The item indexes stay 0 here; buildLists()
// finds them. Without player data the members keep their earlier values.
void ScreenAvatarCustomize::readSavedLook() {
    const Save::PlayerData* s = Database::PlayerData();
    if (!s) return;
    currentOutfit_ = s->OutfitID();
    currentGender_ = s->FlagIsMale() ? 0 : 1;
    currentSkinColor_ = std::clamp(s->AvatarSkinColorID(), 1, kSkinTones);
    // Saved hair colour ids start at 1, the index at 0: id 3 becomes index 2, and an id of 0 is
    // first raised to 1, giving index 0.
    const int colour = std::clamp(s->AvatarHairColorID(), 1, PlayerSpine::kHairColorCount) - 1;
    male_ = GenderLook{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, colour, 0};
    female_ = GenderLook{{15, 0, 0}, {8, 0, 0}, {1, 0, 0}, {1, 0, 0}, colour, 0};
    GenderLook& worn = currentGender_ == 0 ? male_ : female_;
    worn.shirt = {s->AvatarShirtStyleID(), 0, s->AvatarShirtColorID()};
    worn.pants = {s->AvatarPantStyleID(), 0, s->AvatarPantColorID()};
    worn.hair = {s->AvatarHairStyleID(), 0, 0};
    worn.shoes = {s->AvatarShoeStyleID(), 0, 0};
    worn.faceIndex = std::max(
        0, editorIndexOf(AvatarCatalogue::faceAccessoryList(), s->AvatarFaceAccessoryID()));
    currentBeardIndex_ = -1;
    currentMustacheIndex_ = -1;
    currentFaceListMale_ = 0;
    if (currentGender_ == 0) {
        currentBeardIndex_ =
            editorIndexOf(AvatarCatalogue::beardList(), s->AvatarSecondaryHairStyleID());
        currentMustacheIndex_ =
            editorIndexOf(AvatarCatalogue::mustacheList(), s->AvatarFacialHairStyleID());
        // A saved beard decides the list the face arrows start in, then a moustache, then the face
        // items. Both indexes can be set at once here; the first arrow click leaves just one.
        currentFaceListMale_ = currentBeardIndex_ >= 0 ? 1 : currentMustacheIndex_ >= 0 ? 2 : 0;
    }
}

// Two lists per part, male then female: shirts (2) for the female (1) are slot 5. The result
// refers into combined_, so changes made through it stay.
std::vector<int>& ScreenAvatarCustomize::list(int part, int gender) {
    return combined_[static_cast<std::size_t>(part * 2 + gender)];
}

void ScreenAvatarCustomize::buildLists() {
    const int day = AvatarCatalogue::Today();
    for (int part = 0; part < 4; ++part)
        for (int gender = 0; gender < 2; ++gender) {
            std::vector<int>& ids = list(part, gender);
            ids = AvatarCatalogue::Pool(kEditorParts[part], gender == 0, day);
            GenderLook& g = gender == 0 ? male_ : female_;
            Choice& c = part == kEditorHair    ? g.hair
                        : part == kEditorShoes ? g.shoes
                        : part == kEditorShirt ? g.shirt
                                               : g.pants;
            // A saved item of another day stays selectable, first in its list.
            c.index = editorIndexOf(ids, c.id);
            // Without this the arrows would have no starting point for the worn item. For a pool
            // of 4, 7, 9 and a worn 15 the list becomes 15, 4, 7, 9 with index 0, so next gives 4
            // and previous gives 9.
            if (c.index < 0) {
                ids.insert(ids.begin(), c.id);
                c.index = 0;
            }
        }
}

void ScreenAvatarCustomize::placeArrows() {
    if (!avatarSpine_) return;
    // Heights on our figure (feet at 0, the top of the head near 410).
    const std::pair<std::array<eng::GameObject*, 2>*, float> pairs[] = {{&shirtButtons, 215},
                                                                        {&pantsButtons, 110},
                                                                        {&shoesButtons, 10},
                                                                        {&hairButtons, 410},
                                                                        {&faceButtons, 320}};
    eng::GameObject& figure = avatarSpine_->gameObject();
    for (const auto& [buttons, y] : pairs) {
        eng::GameObject* previous = (*buttons)[0];
        eng::GameObject* next = (*buttons)[1];
        if (!previous || !next) continue;
        // As children of the figure the arrows follow its position and scale, so the coordinates
        // here are in the figure's own units: at scale 1.3 an x of 250 lies 325 from its origin in
        // the parent's.
        previous->transform().setParent(&figure.transform(), false);
        next->transform().setParent(&figure.transform(), false);
        previous->transform().setLocalScale({-1, 1, 1});
        next->transform().setLocalScale({1, 1, 1});
        previous->transform().setLocalPosition({-225, y, 0});
        next->transform().setLocalPosition({250, y, 0});
    }
}

void ScreenAvatarCustomize::OnGenderSelect(int genderId) {
    if (flagConfirmOpen_ || genderId < 0 || genderId > 1 || !avatarSpine_) return;
    genderMarks_.choose(*this, genderSelectIcons, genderId);
    if (genderId == currentGender_) return;
    PlayButtonClickSFX();
    currentGender_ = genderId;
    avatarSpine_->SetBrowStyle(genderId + 1, false);
    const auto colours = AvatarCatalogue::HairColorList();
    const auto faces = AvatarCatalogue::faceAccessoryList();
    auto choices = [&](const GenderLook& g) {
        return PlayerSpine::GenderChoices{g.shirt.id,
                                          g.shirt.color,
                                          g.pants.id,
                                          g.pants.color,
                                          g.hair.id,
                                          editorAt(colours, g.hairColorIndex),
                                          editorAt(faces, g.faceIndex),
                                          g.shoes.id};
    };
    avatarSpine_->SetGenderCustomizer(
        genderId, choices(male_), choices(female_),
        editorAt(AvatarCatalogue::beardList(), currentBeardIndex_),
        editorAt(AvatarCatalogue::mustacheList(), currentMustacheIndex_));
    // Passes false so the skin is refreshed once, by the call below, after all changes are in.
    OnSkinToneSelect(currentSkinColor_, false);
    avatarSpine_->RefreshSkinCustomizer();
}

void ScreenAvatarCustomize::OnSkinToneButtonClick(int skinId) {
    if (flagConfirmOpen_) return;
    PlayButtonClickSFX();
    OnSkinToneSelect(skinId, true);
}

void ScreenAvatarCustomize::OnSkinToneSelect(int skinId, bool refresh) {
    if (skinId < 1 || skinId > kSkinTones || !avatarSpine_) return;
    currentSkinColor_ = skinId;
    skinMarks_.choose(*this, skinColorSelectIcons, skinId - 1);
    avatarSpine_->ChangeSkinColorCustomizer(skinId);
    if (refresh) avatarSpine_->RefreshSkinCustomizer();
}

// Only the sign of direction counts, and 0 means back: registerType() wires the previous button as
// 0 and the next one as 1. From index 0 of 4, back gives 3. An empty list leaves the choice as it
// was.
void ScreenAvatarCustomize::cycle(Choice& choice, std::vector<int>& ids, int direction) {
    if (ids.empty()) return;
    choice.index =
        editorWrap(choice.index + (direction > 0 ? 1 : -1), static_cast<int>(ids.size()));
    choice.id = ids[static_cast<std::size_t>(choice.index)];
}

void ScreenAvatarCustomize::OnShirtArrowSelect(int direction) {
    if (!avatarSpine_) return;
    PlayButtonClickSFX();
    Choice& shirt = look().shirt;
    cycle(shirt, list(kEditorShirt, currentGender_), direction);
    // A shirt that takes a colour gets a new random one with each click, so going forward and back
    // need not bring the earlier colour back; other shirts store 0.
    shirt.color = AvatarCatalogue::shirtNeedsColor(shirt.id)
                      ? pw::Random::randomInt(0, kEditorColours - 1, "def")
                      : 0;
    avatarSpine_->ChangeShirt(shirt.id, shirt.color);
}

void ScreenAvatarCustomize::OnPantsArrowSelect(int direction) {
    if (!avatarSpine_) return;
    PlayButtonClickSFX();
    Choice& pants = look().pants;
    cycle(pants, list(kEditorPants, currentGender_), direction);
    pants.color = AvatarCatalogue::pantsNeedColor(pants.id)
                      ? pw::Random::randomInt(0, kEditorColours - 1, "def")
                      : 0;
    avatarSpine_->ChangePants(pants.id, pants.color);
}

void ScreenAvatarCustomize::OnShoeArrowSelect(int direction) {
    if (!avatarSpine_) return;
    PlayButtonClickSFX();
    Choice& shoes = look().shoes;
    cycle(shoes, list(kEditorShoes, currentGender_), direction);
    avatarSpine_->ChangeShoes(shoes.id);
}

void ScreenAvatarCustomize::OnHairArrowSelect(int direction) {
    if (!avatarSpine_) return;
    PlayButtonClickSFX();
    GenderLook& g = look();
    std::vector<int>& ids = list(kEditorHair, currentGender_);
    if (ids.empty()) return;
    const int styles = static_cast<int>(ids.size());
    const int colours = static_cast<int>(AvatarCatalogue::HairColorList().size());
    // Every style in one colour, then every style in the next.
    int index = g.hair.index + (direction > 0 ? 1 : -1);
    // Stepping past the end moves the colour on: with 5 styles, next from style 4 in colour 2
    // gives style 0 in colour 3, and previous from there returns to style 4 in colour 2. cycle()
    // would wrap without touching the colour.
    if (index >= styles) {
        index = 0;
        g.hairColorIndex = editorWrap(g.hairColorIndex + 1, colours);
    } else if (index < 0) {
        index = styles - 1;
        g.hairColorIndex = editorWrap(g.hairColorIndex - 1, colours);
    }
    g.hair.index = index;
    g.hair.id = ids[static_cast<std::size_t>(index)];
    avatarSpine_->ChangeHair(g.hair.id,
                             editorAt(AvatarCatalogue::HairColorList(), g.hairColorIndex));
}

void ScreenAvatarCustomize::OnFaceArrowSelect(int direction) {
    if (!avatarSpine_) return;
    PlayButtonClickSFX();
    const int step = direction > 0 ? 1 : -1;
    // The female look has the face items alone, so one wrapping index is enough; beard and
    // moustache are passed as 0.
    if (currentGender_ == 1) {
        const int count = static_cast<int>(AvatarCatalogue::faceAccessoryList().size());
        female_.faceIndex = editorWrap(female_.faceIndex + step, count);
        avatarSpine_->ChangeFaceItems(
            0, 0, editorAt(AvatarCatalogue::faceAccessoryList(), female_.faceIndex));
        return;
    }
    // Face items, then beards, then moustaches, then none again.
    int which = currentFaceListMale_;
    int index = which == 0   ? male_.faceIndex
                : which == 1 ? currentBeardIndex_
                             : currentMustacheIndex_;
    index += step;
    auto size = [](int list) {
        return static_cast<int>(AvatarCatalogue::faceCustomizeList(list).size());
    };
    // Leaving one list enters the next at its first item, or the one before at its last. With
    // three lists, previous from the first face item goes to list 2, the moustaches, and next from
    // their end returns to list 0.
    if (index >= size(which)) {
        which = (which + 1) % AvatarCatalogue::kFaceLists;
        index = 0;
    } else if (index < 0) {
        which = editorWrap(which - 1, AvatarCatalogue::kFaceLists);
        index = size(which) - 1;
    }
    currentFaceListMale_ = which;
    // At most one of the three stays set, so an arrow click never leaves two kinds worn together.
    // The -1 of the others becomes id 0 in dressFace().
    male_.faceIndex = which == 0 ? index : -1;
    currentBeardIndex_ = which == 1 ? index : -1;
    currentMustacheIndex_ = which == 2 ? index : -1;
    dressFace();
}

void ScreenAvatarCustomize::dressFace() {
    avatarSpine_->ChangeFaceItems(
        editorAt(AvatarCatalogue::beardList(), currentBeardIndex_),
        editorAt(AvatarCatalogue::mustacheList(), currentMustacheIndex_),
        currentGender_ == 0 ? editorAt(AvatarCatalogue::faceAccessoryList(), male_.faceIndex)
                            : editorAt(AvatarCatalogue::faceAccessoryList(), female_.faceIndex));
}

void ScreenAvatarCustomize::OnRandomizeAppearance() {
    if (flagConfirmOpen_ || !avatarSpine_) return;
    PlayButtonClickSFX();
    avatarSpine_->RandomizeAppearance(true);
    GenderLook& g = look();
    g.hair.id = avatarSpine_->AvatarHairStyleID();
    // The figure chose the style itself, so its place is looked up for the next arrow click. A
    // style that the list lacks counts as index 0 while its id is kept.
    g.hair.index = std::max(0, editorIndexOf(list(kEditorHair, currentGender_), g.hair.id));
    g.hairColorIndex = std::max(
        0, editorIndexOf(AvatarCatalogue::HairColorList(), avatarSpine_->AvatarHairColorID()));
    takeFaceFromAvatar();
}

void ScreenAvatarCustomize::takeFaceFromAvatar() {
    const int face =
        editorIndexOf(AvatarCatalogue::faceAccessoryList(), avatarSpine_->AvatarFaceAccessoryID());
    if (currentGender_ == 1) {
        female_.faceIndex = std::max(0, face);
        return;
    }
    currentBeardIndex_ =
        editorIndexOf(AvatarCatalogue::beardList(), avatarSpine_->AvatarSecondaryHairStyleID());
    currentMustacheIndex_ =
        editorIndexOf(AvatarCatalogue::mustacheList(), avatarSpine_->AvatarFacialHairStyleID());
    // Later lines win: a moustache over a beard, and a face item past the first over both. This
    // picks the list from which the next face arrow click steps; when none is found the list stays
    // as before.
    if (currentBeardIndex_ >= 0) currentFaceListMale_ = 1;
    if (currentMustacheIndex_ >= 0) currentFaceListMale_ = 2;
    male_.faceIndex = std::max(0, face);
    if (face > 0) currentFaceListMale_ = 0;
}

void ScreenAvatarCustomize::OnRandomizeClothing() {
    if (flagConfirmOpen_ || !avatarSpine_) return;
    PlayButtonClickSFX();
    avatarSpine_->RandomizeClothing(true);
    GenderLook& g = look();
    g.shirt = {avatarSpine_->AvatarShirtID(), 0, avatarSpine_->AvatarShirtColorID()};
    g.pants = {avatarSpine_->AvatarPantID(), 0, avatarSpine_->AvatarPantColorID()};
    g.shoes = {avatarSpine_->AvatarShoesID(), 0, 0};
    g.shirt.index = std::max(0, editorIndexOf(list(kEditorShirt, currentGender_), g.shirt.id));
    g.pants.index = std::max(0, editorIndexOf(list(kEditorPants, currentGender_), g.pants.id));
    g.shoes.index = std::max(0, editorIndexOf(list(kEditorShoes, currentGender_), g.shoes.id));
}

void ScreenAvatarCustomize::OnBackButtonClick() {
    if (closing_) return;
    PlayButtonClickSFX();
    // An unchanged look leaves at once, with no question asked; so does a screen without a figure,
    // as there is nothing to save.
    if (!avatarSpine_ || !avatarSpine_->DataDiffersFromSaveData()) {
        CloseScreen(false);
        return;
    }
    // Tested after the comparison, so a second press while the window is open plays the click and
    // does not slide it in again.
    if (flagConfirmOpen_) return;
    flagConfirmOpen_ = true;
    TransitionManager::ShowAndSlideIn(world().service<TransitionManager>(), confirmWindowContainer,
                                      kEditorConfirmPosition, TransitionDir::Up);
}

void ScreenAvatarCustomize::CloseConfirmWindow() {
    if (!flagConfirmOpen_ || closing_) return;
    flagConfirmOpen_ = false;
    TransitionManager::SlideOutAndHide(world().service<TransitionManager>(), confirmWindowContainer,
                                       TransitionDir::Up);
}

void ScreenAvatarCustomize::OnConfirmWindowSave() {
    if (closing_ || !avatarSpine_) return;
    PlayButtonClickSFX();
    // The costume worn when the editor opened stays on.
    avatarSpine_->SaveCurrentStyles(currentOutfit_);
    if (Database* database = world().service<Database>()) database->Save(false);
    CloseScreen(true);
}

void ScreenAvatarCustomize::OnConfirmWindowBack() {
    if (closing_) return;
    PlayButtonClickSFX();
    CloseScreen(false);
}

// Does not check closing_ itself; the handlers that call it do. The flag is set before the flow is
// dispatched, so a click that follows does not send a second close. avatarChanged tells the
// listeners of EnableAvatarHubBG whether the player left by saving.
void ScreenAvatarCustomize::CloseScreen(bool avatarChanged) {
    closing_ = true;
    ConstantsEvent::dispatchFlow(FLOW::AVATAR_CUSTOMIZE_CLOSE);
    EnableAvatarHubBG.raise(false, avatarChanged);
}

void ScreenAvatarCustomize::registerType() {
    pw::ScreenTypes::add<ScreenAvatarCustomize>(
        "ScreenAvatarCustomize",
        [](ScreenAvatarCustomize& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            for (int i = 0; i < 2; ++i)
                bindRef(ctx, f, "genderMark" + std::to_string(i), s.genderSelectIcons[i]);
            for (int i = 0; i < kSkinTones; ++i)
                bindRef(ctx, f, "skinMark" + std::to_string(i), s.skinColorSelectIcons[i]);
            bindRef(ctx, f, "avatarCreationGroup", s.avatarCreationGroup);
            bindRef(ctx, f, "avatarParentTransform", s.avatarParentTransform);
            bindRef(ctx, f, "confirmWindowContainer", s.confirmWindowContainer);
            ScreenAvatarCustomize* self = &s;
            using Handler = void (ScreenAvatarCustomize::*)(int);
            const std::tuple<const char*, std::array<eng::GameObject*, 2>*, Handler> arrows[] = {
                {"shirt", &s.shirtButtons, &ScreenAvatarCustomize::OnShirtArrowSelect},
                {"pants", &s.pantsButtons, &ScreenAvatarCustomize::OnPantsArrowSelect},
                {"shoes", &s.shoesButtons, &ScreenAvatarCustomize::OnShoeArrowSelect},
                {"hair", &s.hairButtons, &ScreenAvatarCustomize::OnHairArrowSelect},
                {"face", &s.faceButtons, &ScreenAvatarCustomize::OnFaceArrowSelect}};
            for (const auto& [name, buttons, handler] : arrows)
                for (int i = 0; i < 2; ++i) {
                    // One key serves both the object reference and the click: shirt gives
                    // shirtPrevious for i = 0 and shirtNext for i = 1, and i is then the direction
                    // handed to the handler.
                    const std::string key = std::string(name) + (i == 0 ? "Previous" : "Next");
                    bindRef(ctx, f, key, (*buttons)[static_cast<std::size_t>(i)]);
                    wireClick(ctx, f, key, [self, handler, i] { (self->*handler)(i); });
                }
            for (int i = 0; i < 2; ++i)
                wireClick(ctx, f, "genderButton" + std::to_string(i),
                          [self, i] { self->OnGenderSelect(i); });
            for (int i = 0; i < kSkinTones; ++i)
                wireClick(ctx, f, "skinButton" + std::to_string(i),
                          [self, i] { self->OnSkinToneButtonClick(i + 1); });
            wireClick(ctx, f, "randomLookButton", [self] { self->OnRandomizeAppearance(); });
            wireClick(ctx, f, "randomClothesButton", [self] { self->OnRandomizeClothing(); });
            wireClick(ctx, f, "backButton", [self] { self->OnBackButtonClick(); });
            wireClick(ctx, f, "saveButton", [self] { self->OnConfirmWindowSave(); });
            wireClick(ctx, f, "discardButton", [self] { self->OnConfirmWindowBack(); });
            wireClick(ctx, f, "keepEditingButton", [self] { self->CloseConfirmWindow(); });
        });
}

}  // namespace app
