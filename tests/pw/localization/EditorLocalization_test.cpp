/*
 * Checks how a tree of localization ids orders its keys and children when sorted, and what adding
 * a key twice does.
 */
#include "pw/localization/EditorLocalization.h"

#include <gtest/gtest.h>

namespace {

using pw::EditorLocalization;

TEST(EditorLocalizationTest, SortOrdersOneLevelIgnoringCaseFirst) {
    EditorLocalization root("root");
    for (const char* key : {"beta", "Alpha", "alpha", "Gamma"})
        root.addId(key, std::string("root/") + key);
    EditorLocalization& zoo = root.addChild(EditorLocalization("zoo"));
    zoo.addChild(EditorLocalization("y"));
    zoo.addChild(EditorLocalization("x"));
    root.addChild(EditorLocalization("Menu"));
    // The second path replaces the first, but the key is not listed again.
    root.addId("beta", "root/beta2");  // again: keeps its place

    root.sort();
    // Alpha and alpha are equal when case is ignored; the tie puts the lower-case one first,
    // although it was added later.
    EXPECT_EQ(root.sortedKeys, (std::vector<std::string>{"alpha", "Alpha", "beta", "Gamma"}));
    EXPECT_EQ(root.ids.at("beta"), "root/beta2");
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].id, "Menu");
    EXPECT_EQ(root.children[1].children[0].id, "y");  // grandchildren wait for their own sort
    EXPECT_FALSE(root.opened);
}

}  // namespace
