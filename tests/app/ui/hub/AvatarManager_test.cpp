// The hub avatar: made from the saved look once the first run is over,
// replaced when an outfit is put on, hidden while the editor is open and
// dressed afresh after a saved change, its costume kept.
#include "app/ui/hub/AvatarManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/avatar/AvatarPackages.h"
#include "app/avatar/PlayerSpine.h"
#include "app/data/save/CollectionFixture.h"
#include "app/ui/avatar/ScreenAvatarCustomize.h"
#include "app/ui/collection/CollectionSelection.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "support/temp_dir.h"

namespace {

using app::AvatarManager;
using app::AvatarPackages;

class AvatarManagerTest : public test::CollectionFixture {
protected:
    // Order matters here. The package state is cleared and given this test's store, and the
    // template is on disk before LoadAvatarDataBundle reads it. The first run is ended and shoe 4
    // saved before the manager's first frame, which makes the avatar from the record.
    AvatarManagerTest() {
        AvatarPackages::resetForTests();
        AvatarPackages::setStore(&store);
        write("AssetBundles/avatar/universal/data/PlayerAvatar.prefab.json",
              R"({"name": "PlayerAvatar", "rect": {}, "components": [{"type": "PlayerSpine"}]})");
        AvatarPackages::LoadAvatarDataBundle();
        player().setIsFirstPlay(false);
        player().setAvatarShoeStyleID(4);
        selection = world.createObject("Selection")->addComponent<app::CollectionSelection>();
        eng::GameObject* root = world.createUIObject("Hub");
        truck = world.createUIObject("Truck", root);
        manager = root->addComponent<AvatarManager>();
        manager->mainHUBAvatarParent = world.createUIObject("AvatarParent", root);
        manager->mainHUBTruckParent = truck;
        frame();
    }
    // AvatarPackages was handed the address of store and outlives the fixture. This body runs
    // before the members are destroyed, so the reset comes while store still exists.
    ~AvatarManagerTest() override { AvatarPackages::resetForTests(); }
    // An ofstream does not create directories, so the parents are made first.
    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    eng::AssetStore store{dir.path(), dir / "Resources"};
    app::CollectionSelection* selection = nullptr;
    eng::GameObject* truck = nullptr;
    AvatarManager* manager = nullptr;
};

TEST_F(AvatarManagerTest, TheHubShowsTheSavedLook) {
    ASSERT_NE(manager->playerAvatar(), nullptr);
    EXPECT_EQ(manager->playerAvatar()->AvatarShoesID(), 4);
}

// Putting an outfit on reads the avatar template again; a template that
// cannot be read leaves the avatar there, now in the outfit.
TEST_F(AvatarManagerTest, PuttingOnAnOutfitNeverLeavesTheHubWithoutItsAvatar) {
    // The record changes first and the event follows, since the event carries no outfit and the
    // manager has to read it from the player.
    player().setOutfitID(1);
    selection->PlayerOutfitEquip.raise();
    frame();
    app::PlayerSpine* fresh = manager->playerAvatar();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->OutfitID(), 1);
    // With the template gone no new avatar can be made. The pointer comparison below shows that
    // the old one was kept, and outfit 0 shows that it was still dressed again.
    std::filesystem::remove_all(dir / "AssetBundles/avatar/universal/data");
    player().setOutfitID(0);
    selection->PlayerOutfitEquip.raise();
    frame();
    ASSERT_NE(manager->playerAvatar(), nullptr);
    EXPECT_EQ(manager->playerAvatar(), fresh);
    EXPECT_EQ(manager->playerAvatar()->OutfitID(), 0);
}

TEST_F(AvatarManagerTest, TheEditorHidesAvatarAndTruckAndASavedChangeKeepsTheCostume) {
    player().setOutfitID(1);
    selection->PlayerOutfitEquip.raise();
    frame();
    // The first argument says whether the editor is open, the second whether a change was saved.
    // Opening hides avatar and truck together.
    app::ScreenAvatarCustomize::EnableAvatarHubBG.raise(true, false);
    EXPECT_FALSE(manager->playerAvatar()->gameObject().activeSelf());
    EXPECT_FALSE(truck->activeSelf());
    // Saved while the avatar is hidden; closing with the saved flag set must bring shoe 9 to the
    // avatar without taking outfit 1 off it.
    player().setAvatarShoeStyleID(9);
    app::ScreenAvatarCustomize::EnableAvatarHubBG.raise(false, true);
    EXPECT_TRUE(manager->playerAvatar()->gameObject().activeSelf());
    EXPECT_TRUE(truck->activeSelf());
    EXPECT_EQ(manager->playerAvatar()->AvatarShoesID(), 9);
    EXPECT_EQ(player().OutfitID(), 1);
    EXPECT_EQ(manager->playerAvatar()->OutfitID(), 1);
}

}  // namespace
