// The avatar's look on the shipped rig: what each id draws, how costumes
// replace clothes and hair, what reaches the player record, and ids from
// old saves and other phones drawn inside the rig's ranges.
#include <gtest/gtest.h>

#include <string>

#include "../battle/StageRigs.h"
#include "app/avatar/AvatarCatalogue.h"
#include "app/avatar/PlayerSpine.h"
#include "app/data/online/MatchProfile.h"
#include "app/data/save/CollectionFixture.h"
#include "engine/game_object.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "pw/random/Random.h"

namespace {

using app::PlayerSpine;

// Gives each test one PlayerSpine on the figure rig and five outfits in the manifest. An outfit id
// the manifest lacks counts as no outfit, so a test that wants a costume must have its id
// registered here.
class PlayerSpineLookTest : public test::CollectionFixture {
protected:
    PlayerSpineLookTest() {
        outfit(1, "avatar/costumes/kitty", true);
        outfit(6, "avatar/costumes/90s", false);
        outfit(9, "avatar/costumes/space", true);
        outfit(12, "avatar/costumes/cottoncandy", false);
        outfit(20, "avatar/costumes/unknown", false);
        avatar = world.createUIObject("Avatar")->addComponent<PlayerSpine>();
        avatar->SetSkeletonData(stage_test::figureRig());
    }
    void outfit(int id, const std::string& path, bool removeHair) {
        app::OutfitData o;
        o.AssetBundlePath = path;
        o.removeHair = removeHair;
        db->outfitManifest.Set(id, o);
    }
    eng::Slot* slot(const char* name) { return avatar->SkeletonAnim()->skeleton().findSlot(name); }
    // Gives the name of the attachment the slot shows now, or "" for an empty slot. A slot the rig
    // lacks also gives "" but fails the test, so a check for "" cannot pass on a misspelled slot
    // name.
    std::string shows(const char* name) {
        eng::Slot* s = slot(name);
        EXPECT_NE(s, nullptr) << name;
        return s && s->attachment ? s->attachment->name : std::string();
    }
    // True when the figure's built skin holds every entry of the named rig skin. A name the rig
    // lacks, or a skin without entries, gives false.
    bool skinHas(const std::string& skin) {
        const eng::Skin* custom = avatar->SkeletonAnim()->skeleton().skin();
        const eng::Skin* part = nullptr;
        for (const eng::Skin& s : avatar->SkeletonAnim()->data()->skins)
            if (s.name() == skin) part = &s;
        if (!custom || !part || part->entries().empty()) return false;
        for (const auto& [key, attachment] : part->entries()) {
            // The path is compared as well as the key, because two parts can fill the same key. A
            // shirt whose entry was overwritten by a later part then counts as not worn.
            auto it = custom->entries().find(key);
            if (it == custom->entries().end() || it->second.path != attachment.path) return false;
        }
        return true;
    }
    // The base look the tests vary. Shirt and trousers depend on the body type, 3 and 2 for a
    // male, 16 and 9 for a female. Fields not set here keep the AccountPlayerData defaults.
    app::AccountPlayerData look(bool male) {
        app::AccountPlayerData l;
        l.FlagIsMale = male;
        l.AvatarSkinColorID = 2;
        l.AvatarHairColorID = 4;
        l.AvatarHairStyleID = 2;
        l.AvatarEyeColorID = "green";
        l.AvatarShirtStyleID = male ? 3 : 16;
        l.AvatarPantStyleID = male ? 2 : 9;
        l.AvatarShoeStyleID = 5;
        return l;
    }
    PlayerSpine* avatar = nullptr;
};

// Both looks are set before any frame has run, so the avatar has to hold on to the last one and
// show it once the first frame starts it.
TEST_F(PlayerSpineLookTest, ALookSetBeforeTheFirstFrameShowsOnIt) {
    app::AccountPlayerData l = look(true);
    l.AvatarSecondaryHairStyleID = 7;
    l.AvatarFacialHairStyleID = 3;
    l.AvatarFaceAccessoryID = 9;
    avatar->SetCustomSkin(look(false));
    avatar->SetCustomSkin(l);  // only the last one counts
    // The capture opens before the frame, since a part missing from the rig is logged while the
    // look is being built.
    eng::LogCapture log;
    frame();
    EXPECT_FALSE(log.contains("[AvatarSpine]")) << "every part is on the rig";
    EXPECT_TRUE(skinHas("item_shirt_3"));
    EXPECT_TRUE(skinHas("item_pants_2"));
    EXPECT_TRUE(skinHas("item_shoes_5"));
    EXPECT_TRUE(skinHas("item_face_9"));
    // The last number in these names is the style id from the look: hair 2, beard 7, moustache 3.
    // The secondary hair style is the beard and the facial hair style is the moustache.
    EXPECT_EQ(shows("customer_hair_tint_1"), "hair_5_2");
    EXPECT_EQ(shows("beard_tint_1"), "beard_5_7");
    EXPECT_EQ(shows("customer_m_stash_tint_2"), "moustache_5_3");
    EXPECT_EQ(shows("m_eyes_l"), "eye_green_l");
    EXPECT_EQ(shows("nose"), "nose_2");
    EXPECT_EQ(shows("eyelids"), "eyelids_1");
    // Hair style 2 brings a ponytail only on a female, as the next test shows, so the slot must be
    // empty on this male.
    EXPECT_EQ(shows("customer_hair_ponytail_tint_1"), "");
    // Each hair colour is a pair of tints. Colour 4 puts its first tint on tint_1 and its second
    // on tint_2.
    EXPECT_EQ(slot("customer_hair_tint_1")->color, PlayerSpine::HAIR_COLORS[4][0]);
    EXPECT_EQ(slot("customer_hair_tint_2")->color, PlayerSpine::HAIR_COLORS[4][1]);
}

TEST_F(PlayerSpineLookTest, AFemaleWithAShortStyleWearsAPonytailAndNoBeard) {
    struct Case {
        int style, beard;
        std::string ponytail;
    };
    // Style 2 has a ponytail, styles 4 and 1 have none, and the last case also asks for beard 3,
    // which must not show. One avatar wears all three looks in turn, so the second case also
    // proves that the first case's ponytail comes off.
    for (const Case& c :
         {Case{2, 0, "customer_hair_ponytail_5_2"}, Case{4, 0, ""}, Case{1, 3, ""}}) {
        app::AccountPlayerData l = look(false);
        l.AvatarHairStyleID = c.style;
        l.AvatarSecondaryHairStyleID = c.beard;
        avatar->SetCustomSkin(l);
        frame();
        EXPECT_EQ(shows("customer_hair_ponytail_tint_1"), c.ponytail) << c.style;
        EXPECT_EQ(shows("beard_tint_1"), "");
        EXPECT_EQ(shows("eyelids"), "eyelids_1_lashes");
    }
}

TEST_F(PlayerSpineLookTest, ACostumeReplacesTheClothesAndSomeHideHairAndFace) {
    struct Case {
        int outfit;
        const char* costume;
        bool hair;
    };
    // The hair column is the opposite of the removeHair value registered in the fixture: outfits 1
    // and 9 remove hair, 12 and 20 keep it. Outfit 20 has a path without a costume of its own and
    // is drawn as costume_dino.
    const Case cases[] = {{1, "costume_kitty", false},
                          {12, "costume_candy", true},
                          {20, "costume_dino", true},  // a package not in the table
                          {9, "costume_space", false}};
    for (const Case& c : cases) {
        app::AccountPlayerData l = look(true);
        l.AvatarFaceAccessoryID = 4;
        l.AvatarSecondaryHairStyleID = 2;
        l.OutfitID = c.outfit;
        avatar->SetCustomSkin(l);
        frame();
        EXPECT_EQ(avatar->OutfitID(), c.outfit);
        EXPECT_TRUE(skinHas(c.costume)) << c.outfit;
        EXPECT_FALSE(skinHas("item_shirt_3")) << c.outfit;
        // An empty slot must go with a false hair column. For outfit 1 the slot shows "" and hair
        // is false, so both sides are true.
        EXPECT_EQ(shows("customer_hair_tint_1").empty(), !c.hair) << c.outfit;
        // The face accessory follows the same rule as the hair: a costume that hides one hides the
        // other.
        EXPECT_EQ(skinHas("item_face_4"), c.hair) << c.outfit;
    }
    EXPECT_EQ(shows("beard_tint_1"), "") << "outfit 9 takes the beard off";
    // No frame runs between the calls from here on. Once the avatar has started, each change must
    // show on the skeleton straight away.
    avatar->AddOutfit(12);
    EXPECT_EQ(shows("_costume_pantsfront_above"), "_costume_pantsfront");
    avatar->SetCustomSkin(look(false));
    EXPECT_TRUE(skinHas("mouth_2"));
    // Outfit 6 keeps the hair but still takes the mouth off and makes the nose transparent, so
    // hiding parts of the face does not depend on removeHair alone.
    avatar->AddOutfit(6);
    EXPECT_FALSE(skinHas("mouth_2"));
    EXPECT_EQ(slot("nose")->color.a, 0.0f);
    // An editor rebuild drops the costume; an outfit the manifest lacks is none.
    avatar->RefreshSkinCustomizer();
    EXPECT_EQ(avatar->OutfitID(), -1);
    EXPECT_TRUE(skinHas("item_shirt_16"));
    avatar->AddOutfit(33);
    EXPECT_EQ(avatar->OutfitID(), -1);
}

// Old first-run saves stored ids one past the range (hair colour 18, shirt
// colour 24, shoes 46) and male clothes on a female; other phones may send
// anything. Each is drawn inside the rig's ranges and no table is read past.
TEST_F(PlayerSpineLookTest, IdsOutsideTheTablesAreDrawnClamped) {
    // Each id here ends on the nearest value the rig has: hair colour 18 on 17, shirt colour 24 on
    // 23, trouser colour -3 on 0, shoes 46 on 45 and skin 9 on 4. The unknown eye colour "violet"
    // falls back to lightbrown.
    app::AccountPlayerData l = look(false);
    l.AvatarHairColorID = 18;
    l.AvatarShirtColorID = 24;
    l.AvatarPantColorID = -3;
    l.AvatarShoeStyleID = 46;
    l.AvatarShirtStyleID = 1;
    l.AvatarSkinColorID = 9;
    l.AvatarEyeColorID = "violet";
    avatar->SetCustomSkin(l);
    eng::LogCapture log;
    frame();
    EXPECT_FALSE(log.contains("[AvatarSpine]"));
    EXPECT_TRUE(skinHas("item_shoes_45"));
    // Shirt 1 is a male shirt on a female look. It is drawn as it is, so the limits are those of
    // the whole table and not of the body type.
    EXPECT_TRUE(skinHas("item_shirt_1"));
    EXPECT_TRUE(skinHas("skin_4"));
    EXPECT_EQ(shows("m_eyes_r"), "eye_lightbrown_r");
    EXPECT_EQ(slot("customer_hair_tint_1")->color, PlayerSpine::HAIR_COLORS[17][0]);
    EXPECT_EQ(slot("_item_wrist_l")->color, PlayerSpine::CLOTHING_COLORS[23]);
    EXPECT_EQ(slot("_item_customer_pantsback")->color, PlayerSpine::CLOTHING_COLORS[0]);
    // Limiting happens only while drawing. The getter still returns 46, although item_shoes_45 is
    // on the figure.
    EXPECT_EQ(avatar->AvatarShoesID(), 46) << "the look itself is kept";
}

// What the first-run screen wrote before it used the catalogue: a female in
// the male shirt and trousers, and ids one past their ranges.
TEST_F(PlayerSpineLookTest, AnOldFirstRunSaveLoadsAndDraws) {
    // ASSERT stops the test if the text does not load, since the checks below would otherwise run
    // on the fixture's own player.
    ASSERT_TRUE(eng::fromJsonOverwrite(
        R"({"flagIsMale":false,"avatarSkinColorID":4,"avatarHairColorID":18,
            "avatarHairStyleID":22,"avatarBrowStyleID":2,"avatarShirtStyleID":1,
            "avatarShirtColorID":24,"avatarPantStyleID":18,"avatarPantColorID":0,
            "avatarShoeStyleID":46,"avatarMouthStyleID":2,"avatarEyeColorID":"lightbrown",
            "outfitID":-1,"isFirstPlay":false})",
        player()));
    eng::LogCapture log;
    avatar->RefreshSkinFromSaveData();
    frame();
    EXPECT_FALSE(log.contains("[AvatarSpine]"));
    EXPECT_TRUE(skinHas("item_shirt_1"));
    EXPECT_TRUE(skinHas("item_shoes_45"));
    EXPECT_EQ(shows("customer_hair_tint_1"), "hair_5_22");
    EXPECT_EQ(slot("_item_customer_m_shirt_chest")->color, PlayerSpine::CLOTHING_COLORS[23]);
    // The brows have no colour of their own in the save. They take the first tint of the hair
    // colour, here 18 drawn as 17.
    EXPECT_EQ(slot("customer_brow_tint_1")->color, PlayerSpine::HAIR_COLORS[17][0]);
    EXPECT_EQ(player().AvatarShoeStyleID(), 46) << "loading changes nothing saved";
}

TEST_F(PlayerSpineLookTest, SavingWritesTheLookAndKeepsOrSetsTheOutfit) {
    frame();
    // The record has an outfit before the look is saved, so the two saves below can be told apart:
    // kKeepOutfit leaves the 1 in place, while -1 is written as the new value.
    player().setOutfitID(1);
    avatar->SetCustomSkin(look(false));
    EXPECT_TRUE(avatar->DataDiffersFromSaveData());
    avatar->SaveCurrentStyles(PlayerSpine::kKeepOutfit);
    EXPECT_FALSE(avatar->DataDiffersFromSaveData());
    EXPECT_EQ(player().OutfitID(), 1);
    EXPECT_FALSE(player().FlagIsMale());
    EXPECT_EQ(player().AvatarShirtStyleID(), 16);
    avatar->SaveCurrentStyles(-1);
    EXPECT_EQ(player().OutfitID(), -1);
    // ChangeShoes alters the figure and leaves the record alone until a save. Refreshing from the
    // record therefore drops the 7 and brings back the saved 5.
    avatar->ChangeShoes(7);
    EXPECT_TRUE(avatar->DataDiffersFromSaveData());
    avatar->RefreshSkinFromSaveData();
    EXPECT_EQ(avatar->AvatarShoesID(), 5);
}

// SetGender takes 1 for female and 0 for male. It writes the new base shirt and trousers to the
// player record itself, with no SaveCurrentStyles call: 15 and 8 for a female, 1 and 1 for a male.
TEST_F(PlayerSpineLookTest, AChangeOfBodyTypePutsOnItsBaseClothesAtOnce) {
    frame();
    avatar->SetCustomSkin(look(true));
    avatar->SetGender(1);
    EXPECT_FALSE(player().FlagIsMale());
    EXPECT_EQ(player().AvatarShirtStyleID(), 15);
    EXPECT_EQ(player().AvatarPantStyleID(), 8);
    EXPECT_TRUE(skinHas("item_shirt_15"));
    // Shirt 20 goes straight into the record. If the repeated SetGender(1) put the base clothes on
    // again, the record would go back to 15.
    player().setAvatarShirtStyleID(20);
    avatar->SetGender(1);  // the same body type: the clothes stay
    EXPECT_EQ(player().AvatarShirtStyleID(), 20);
    avatar->SetGender(0);
    EXPECT_EQ(avatar->AvatarShirtID(), 1);
    EXPECT_EQ(avatar->AvatarPantID(), 1);
}

// A random untinted shirt or trousers is white: the old tint would show on it
// (the tint slots are coloured whatever is worn).
TEST_F(PlayerSpineLookTest, RandomClothingDrawsFromTodaysPoolAndUntintedPiecesAreWhite) {
    frame();
    // A fixed seed makes the 60 draws the same on every run.
    pw::Random::resetForTests(7);
    bool sawUntinted = false;
    for (int i = 0; i < 60; ++i) {
        // The pieces worn are tinted with colour 11 before each draw. A colour of 0 afterwards can
        // then only come from the draw itself, not from an earlier pass.
        avatar->ChangeShirt(avatar->AvatarShirtID(), 11);
        avatar->ChangePants(avatar->AvatarPantID(), 11);
        avatar->RandomizeClothing(false);
        const int shirt = avatar->AvatarShirtID();
        EXPECT_EQ(player().AvatarShirtStyleID(), shirt);
        if (!app::AvatarCatalogue::shirtNeedsColor(shirt)) {
            sawUntinted = true;
            EXPECT_EQ(avatar->AvatarShirtColorID(), 0) << shirt;
        }
        if (!app::AvatarCatalogue::pantsNeedColor(avatar->AvatarPantID())) {
            EXPECT_EQ(avatar->AvatarPantColorID(), 0);
        }
        EXPECT_LE(shirt, 14) << "a male shirt";
        EXPECT_LE(avatar->AvatarShoesID(), 23);
    }
    // Without this the white checks could pass by not running at all, if no draw gave an untinted
    // shirt.
    EXPECT_TRUE(sawUntinted);
}

TEST_F(PlayerSpineLookTest, RandomAppearanceGivesAMaleAtMostOneFaceItemAndAFemaleNoBeard) {
    frame();
    pw::Random::resetForTests(3);
    for (bool male : {true, false}) {
        avatar->SetCustomSkin(look(male));
        int bare = 0;
        for (int i = 0; i < 200; ++i) {
            avatar->RandomizeAppearance(true);
            // Each comparison adds 1 for an item worn, so beard, moustache and face accessory
            // together give 0 to 3, and more than 1 fails.
            const int parts = (avatar->AvatarSecondaryHairStyleID() != 0) +
                              (avatar->AvatarFacialHairStyleID() != 0) +
                              (avatar->AvatarFaceAccessoryID() != 0);
            EXPECT_LE(parts, 1);
            bare += parts == 0;
            if (!male) {
                EXPECT_EQ(avatar->AvatarSecondaryHairStyleID(), 0);
                EXPECT_EQ(avatar->AvatarFacialHairStyleID(), 0);
            }
            EXPECT_GE(avatar->AvatarHairColorID(), 1);
            EXPECT_LE(avatar->AvatarHairColorID(), 17);
        }
        // About half of the 200 draws should leave the face bare. The bounds accept 61 to 139,
        // which leaves room for chance but catches a draw that nearly always or hardly ever adds
        // an item.
        EXPECT_GT(bare, 60);
        EXPECT_LT(bare, 140);
    }
    EXPECT_NE(player().AvatarHairColorID(), 0) << "never written from the editor";
}

}  // namespace
