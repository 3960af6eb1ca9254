/*
 * Checks the static screen manager that knows screens by asset name and keeps them under an
 * interface root it looks up as "UIContent". The fixture builds that root and supplies an asset
 * source in place of real assets, counting how often each name is created. Closing a screen
 * shortens the manager's list at once, but the object leaves the root only when the frame ends, so
 * tests call endFrame() before they check the drawing order.
 */
#include "pw/screens/legacy/ScreenManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

// Named, not anonymous: the names it brings in mean other classes in other
// files of this suite, which a unity batch may compile with it.
namespace legacy_screen_manager_test {

using pw::ScreenManager;
using Names = std::vector<std::string>;

class LegacyScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenManager::resetForTests();
        root = world.createUIObject("UIContent");
        // This object sits under the root before the manager is first used. Opening the first
        // screen has to hide it but not destroy it.
        authored = world.createUIObject("Authored", root);
        // The source returns null for "missing" to play the part of an unknown asset. Other
        // objects are created without a parent and with an offset, so a test can tell that the
        // manager attached them and kept their local position.
        ScreenManager::setAssetSource([this](const std::string& name) -> eng::GameObject* {
            if (name == "missing") return nullptr;
            ++made[name];
            eng::GameObject* go = world.createUIObject(name);
            go->transform().setLocalPosition({5, 6, 0});
            return go;
        });
    }
    // The asset source captures this fixture, so it must not stay registered in the static manager
    // after the test.
    void TearDown() override { ScreenManager::resetForTests(); }

    // Children of the root in drawing order, by name.
    Names drawOrder() const {
        // The authored child is left out because it remains under the root, merely hidden, and
        // would otherwise appear in each expected order.
        Names out;
        for (eng::GameObject* child : root->childObjects())
            if (child != authored) out.push_back(child->name());
        return out;
    }
    void endFrame() { world.step(1.0 / 60); }

    eng::LogCapture log;
    eng::World world;
    eng::GameObject* root = nullptr;
    eng::GameObject* authored = nullptr;
    std::map<std::string, int> made;
};

TEST_F(LegacyScreenManagerTest, FirstUseKeepsTheRootAndHidesWhatWasUnderIt) {
    ScreenManager::openScreen("Shop");
    // The root is looked up on this first use and then kept. It is also made persistent.
    EXPECT_EQ(ScreenManager::root(), &root->transform());
    EXPECT_FALSE(authored->activeSelf());
    EXPECT_TRUE(root->persistent());
    eng::GameObject* shop = ScreenManager::screenObject("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->parent(), root);
    EXPECT_EQ(shop->transform().localPosition().x, 5);  // local placement kept
}

TEST_F(LegacyScreenManagerTest, OpeningANameTwiceRaisesTheFirstInstance) {
    ScreenManager::openScreen("A");
    ScreenManager::openScreen("B");
    eng::GameObject* a = ScreenManager::screenObject("A");
    ScreenManager::openScreen("A");
    EXPECT_EQ(made["A"], 1);
    EXPECT_EQ(ScreenManager::screenObject("A"), a);
    EXPECT_EQ(drawOrder(), (Names{"B", "A"}));
    EXPECT_EQ(ScreenManager::openScreens(), (Names{"A", "B"}));  // list order stays
}

TEST_F(LegacyScreenManagerTest, ChangeToAnOpenScreenClosesTheOthersAndKeepsItsPlace) {
    ScreenManager::openScreen("A");
    ScreenManager::openScreen("B");
    ScreenManager::openScreen("C");
    // B is already open, so only A and C are closed. The creation count of 1 below shows that B
    // was kept and not closed and built again.
    ScreenManager::changeScreenTo("B");
    EXPECT_EQ(ScreenManager::openScreens(), Names{"B"});
    EXPECT_EQ(made["B"], 1);
    endFrame();
    EXPECT_EQ(drawOrder(), Names{"B"});

    ScreenManager::changeScreenTo("D");  // not open: everything goes, then D opens
    EXPECT_EQ(ScreenManager::openScreens(), Names{"D"});
    endFrame();
    EXPECT_EQ(drawOrder(), Names{"D"});
}

TEST_F(LegacyScreenManagerTest, CloseByNameOrOwnerTakesTheNewestMatchOnly) {
    ScreenManager::openScreen("A");
    ScreenManager::openScreen("B");
    ScreenManager::closeScreen("Nope");
    EXPECT_EQ(ScreenManager::openScreens(), (Names{"A", "B"}));

    // A plain component on the screen's object serves as the owner, so the manager has to find the
    // screen from the object the component belongs to.
    auto* owner = ScreenManager::screenObject("A")->addComponent<eng::Component>();
    ScreenManager::closeScreen(owner);
    EXPECT_EQ(ScreenManager::openScreens(), Names{"B"});
    ScreenManager::closeScreen("B");
    EXPECT_TRUE(ScreenManager::openScreens().empty());
    endFrame();
    EXPECT_TRUE(drawOrder().empty());
}

TEST_F(LegacyScreenManagerTest, MissingRootOrAssetIsLoggedAndNothingOpens) {
    // Renaming the root makes the lookup by name fail. The failed attempt must leave no trace: no
    // screen is listed and the authored child is still active.
    root->setName("Elsewhere");
    ScreenManager::openScreen("A");
    EXPECT_TRUE(log.containsPart("No interface root \"UIContent\""));
    EXPECT_TRUE(ScreenManager::openScreens().empty());
    EXPECT_TRUE(authored->activeSelf());

    root->setName("UIContent");  // looked for again on the next use
    ScreenManager::openScreen("missing");
    EXPECT_TRUE(log.contains("[ScreenManager] Screen \"missing\" not opened: no such asset"));
    EXPECT_TRUE(ScreenManager::openScreens().empty());
    // Neither the missing root nor the missing asset blocks later calls, and a name that exists
    // opens as usual.
    ScreenManager::openScreen("A");
    EXPECT_EQ(ScreenManager::openScreens(), Names{"A"});
}

TEST_F(LegacyScreenManagerTest, AScreenDestroyedElsewhereDropsOutAndCanOpenAgain) {
    ScreenManager::openScreen("A");
    // The object goes away without a close call. The list must drop it by itself, or the next open
    // would try to raise an object that no longer exists.
    world.destroy(ScreenManager::screenObject("A"));
    endFrame();
    EXPECT_TRUE(ScreenManager::openScreens().empty());
    ScreenManager::openScreen("A");
    // A count of 2 means the asset source was asked again and a new object was built.
    EXPECT_EQ(made["A"], 2);
}

}  // namespace legacy_screen_manager_test
