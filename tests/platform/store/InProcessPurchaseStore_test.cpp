// The store stand-in answers a purchase on the next frame, or fails it.
#include "platform/store/InProcessPurchaseStore.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

TEST(InProcessPurchaseStore, PurchasesAnswerOnTheNextFrame) {
    eng::World world;
    platform::InProcessPurchaseStore store;
    // Answers are driven by this world's steps, so the purchases below stay open until it moves.
    store.setWorld(&world);
    std::vector<std::string> answers;
    store.purchaseSucceeded.add([&](const std::string& id) { answers.push_back("ok " + id); });
    store.purchaseFailed.add([&](const std::string& id, const std::string& why) {
        answers.push_back("failed " + id + ": " + why);
    });
    store.purchase("diamonds_small");
    // The failure applies to the next purchase made, not to the one already waiting, so
    // diamonds_small still succeeds.
    store.failNextPurchase("cancelled");
    store.purchase("diamonds_large");
    EXPECT_TRUE(answers.empty());
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    // Comparing the whole list also shows that the second step repeats no answer and that the
    // order of purchase is kept.
    EXPECT_EQ(answers,
              (std::vector<std::string>{"ok diamonds_small", "failed diamonds_large: cancelled"}));
    EXPECT_EQ(store.count("purchase"), 2);
    EXPECT_FALSE(store.needsInternet());
}

}  // namespace
