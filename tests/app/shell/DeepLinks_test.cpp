/*
 * Runs a table of link strings through DeepLinks::find and compares the target and shop tab it
 * gives, or the lack of a result. Matching is exact: a change of case, a trailing slash, a bare
 * scheme and empty text all find nothing.
 */
#include "app/shell/DeepLinks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using app::DeepLink;
using app::DeepLinks;
using Tab = app::ScreenIAP::TAB_TYPE;

struct LinkCase {
    const char* link;
    std::optional<DeepLink::Target> target;
    // Compared only when the target is Shop; the other rows carry Diamond just to fill the field.
    Tab tab;
};

TEST(DeepLinksTest, OnlyTheGamesOwnLinksMatchExactly) {
    const LinkCase cases[] = {
        {"quilogrubble://sauce", DeepLink::Target::Shop, Tab::Sauce},
        {"quilogrubble://diamonds", DeepLink::Target::Shop, Tab::Diamond},
        {"quilogrubble://foodmojis", DeepLink::Target::Shop, Tab::Item},
        {"quilogrubble://special", DeepLink::Target::Shop, Tab::Special},
        {"quilogrubble://special_offer", DeepLink::Target::SpecialOffer, Tab::Diamond},
        {"quilogrubble://Sauce", std::nullopt, Tab::Diamond},
        {"QUILOGRUBBLE://diamonds", std::nullopt, Tab::Diamond},
        {"quilogrubble://sauce/", std::nullopt, Tab::Diamond},
        {"quilogrubble://", std::nullopt, Tab::Diamond},
        {"", std::nullopt, Tab::Diamond},
    };
    for (const LinkCase& c : cases) {
        const std::optional<DeepLink> found = DeepLinks::find(c.link);
        // Stops the test on a mismatch, so c.target holds a value wherever it is read below.
        ASSERT_EQ(found.has_value(), c.target.has_value()) << c.link;
        if (!found) continue;
        EXPECT_EQ(found->target, *c.target) << c.link;
        if (found->target == DeepLink::Target::Shop) {
            EXPECT_EQ(found->tab, c.tab) << c.link;
        }
    }
}

}  // namespace
