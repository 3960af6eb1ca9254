// A customer on the shipped figure rig: its looks (skin tones never repeat,
// kingdom items only outside the campaign, bald hats drop the hair but keep
// the brows), its body shapes, weighted idles and the bite.
#include "app/battle/CustomerSpine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "StageRigs.h"
#include "app/battle/StageRandom.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace {

using app::CustomerSpine;
using Body = CustomerSpine::CustomerBodyType;

class CustomerSpineTest : public ::testing::Test {
protected:
    // lastSkinColor is static, so the tone left by an earlier test would carry over; -1 equals no
    // tone, and the fixed seed makes the draws the same on each run.
    CustomerSpineTest() {
        pw::Random::resetForTests(7);
        CustomerSpine::lastSkinColor = -1;
    }

    // The object stays inactive while the look fields are written, so activation already sees the
    // chosen mode and kingdom instead of the defaults. The rig comes after that, and one frame
    // must pass before the looks can be read.
    CustomerSpine* make(bool singlePlayer = false, int kingdom = 0) {
        auto* object = world.createUIObject("Customer");
        object->setActive(false);
        auto* c = object->addComponent<CustomerSpine>();
        c->lookSinglePlayer = singlePlayer;
        c->lookKingdom = kingdom;
        object->setActive(true);
        c->SetSkeletonData(stage_test::figureRig());
        world.step(1.0 / 60);  // the first frame dresses it
        return c;
    }
    // Reads the number behind the five characters of "skin_", so "skin_3" gives 3. Without such a
    // skin the result is -1, which fails the callers' checks for at least 1.
    static int tone(const CustomerSpine& c) {
        for (const auto& s : c.lookSkins())
            if (s.rfind("skin_", 0) == 0) return std::stoi(s.substr(5));
        return -1;
    }
    // rfind with position 0 can match at the very start and nowhere else, so this asks whether a
    // skin name begins with the prefix.
    static bool wears(const CustomerSpine& c, const std::string& prefix) {
        for (const auto& s : c.lookSkins())
            if (s.rfind(prefix, 0) == 0) return true;
        return false;
    }
    static const eng::Slot* slot(CustomerSpine& c, const char* name) {
        return c.SkeletonAnim()->skeleton().findSlot(name);
    }

    eng::World world;
};

TEST_F(CustomerSpineTest, DressingLogsNothingAndNeverRepeatsTheLastTone) {
    // The capture opens before the customer is made, so messages from the first dressing count
    // too.
    eng::LogCapture log;
    CustomerSpine* c = make();
    int last = tone(*c);
    ASSERT_GE(last, 1);
    // Each tone is compared with the one just before it: 1, 2, 1 passes and 2, 2 fails. A free
    // draw among four tones would repeat about one time in four, so sixty rounds would almost
    // surely show it.
    for (int i = 0; i < 60; ++i) {
        c->SetupSkin(false);
        const int now = tone(*c);
        EXPECT_NE(now, last);
        EXPECT_GE(now, 1);
        EXPECT_LE(now, 4);
        last = now;
    }
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST_F(CustomerSpineTest, CampaignCustomersWearNoKingdomItems) {
    CustomerSpine* c = make(true);
    // Kingdom items come by chance, so one dressing without them would prove little; forty in a
    // row must all stay clear.
    for (int i = 0; i < 40; ++i) {
        c->SetupSkin(false);
        EXPECT_FALSE(c->flagWearingKingdomItem);
        EXPECT_FALSE(wears(*c, "item_pasta_"));
    }
}

TEST_F(CustomerSpineTest, EveryKingdomDressesWithoutMissingParts) {
    eng::LogCapture log;
    CustomerSpine* c = make();
    for (int kingdom = 0; kingdom < 8; ++kingdom) {
        // The kingdom is changed on a customer already dressed; the next SetupSkin picks it up, so
        // no new object is needed.
        c->lookKingdom = kingdom;
        int items = 0;
        for (int i = 0; i < 40; ++i) {
            c->SetupSkin(false);
            // The flag adds 0 or 1, which makes items the number of dressings with a kingdom item.
            // One in forty is enough, as the item is not promised on each draw.
            items += c->flagWearingKingdomItem;
        }
        EXPECT_GT(items, 0) << kingdom;
    }
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST_F(CustomerSpineTest, ABaldHatHidesTheHairButKeepsTheBrows) {
    CustomerSpine* c = make(false, 2);  // bbq: always the whole outfit, always bald
    for (int i = 0; i < 10; ++i) {
        c->SetupSkin(false);
        // A dressing without a kingdom item may show its hair, so the checks below apply just to
        // the others.
        if (!c->flagWearingKingdomItem) continue;
        EXPECT_TRUE(c->flagRemoveHair);
        // An empty attachment means the slot draws nothing. Hair and brows sit in separate slots,
        // which lets the hat clear one and leave the other.
        EXPECT_EQ(slot(*c, "customer_hair_tint_1")->getAttachment(), nullptr);
        EXPECT_NE(slot(*c, "customer_brow_tint_1")->getAttachment(), nullptr);
        EXPECT_TRUE(c->flagWearingKingdomShirt && c->flagWearingKingdomPants);
    }
}

TEST_F(CustomerSpineTest, AnUnseenWorldMakesTheSameChoicesButLeavesTheRigAlone) {
    // What the two runs are compared by: the skins chosen in order, the state of the random stream
    // afterwards, and whether the rig itself was touched.
    struct Dressing {
        std::vector<std::vector<std::string>> looks;
        std::int32_t streamAfter = 0;
        bool browsOn = false;
    };
    // Seed and last tone are shared by the whole process, so both are put back before each run;
    // otherwise the second run would start from where the first one ended and its looks would
    // differ for that reason alone.
    auto dress = [](bool drawsNothing) {
        pw::Random::resetForTests(7);
        CustomerSpine::lastSkinColor = -1;
        eng::World scratch;
        scratch.drawsNothing = drawsNothing;
        auto* c = scratch.createUIObject("Customer")->addComponent<CustomerSpine>();
        c->SetSkeletonData(stage_test::figureRig());
        scratch.step(1.0 / 60);
        Dressing out;
        for (int i = 0; i < 30; ++i) {
            // Cycles through kingdoms 0 to 7: round 8 is kingdom 0 again, so thirty rounds visit
            // each at least three times.
            c->lookKingdom = i % 8;
            c->SetupSkin(false);
            out.looks.push_back(c->lookSkins());
        }
        // Equal looks alone could hide a skipped draw at the end. The seed left in the session
        // stream differs as soon as one run draws more often than the other, which would set later
        // choices apart.
        out.streamAfter = pw::Random::getSeed(app::StageRandom::Session());
        // Every look puts brows on; the rig has none at its set-up.
        const eng::Slot* brows = c->SkeletonAnim()->skeleton().findSlot("customer_brow_tint_1");
        out.browsOn = brows && brows->getAttachment();
        return out;
    };
    eng::LogCapture log;
    const Dressing shown = dress(false);
    const Dressing unseen = dress(true);
    EXPECT_EQ(unseen.looks, shown.looks);
    EXPECT_EQ(unseen.streamAfter, shown.streamAfter);
    EXPECT_TRUE(shown.browsOn);
    EXPECT_FALSE(unseen.browsOn);
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST(CustomerBody, ShapesTheBonesByType) {
    auto rig = stage_test::figureRig();
    eng::Skeleton skeleton(rig);
    // One bone and the scale its body type must give it; an axis marked keep must come out as it
    // went in.
    struct Case {
        Body type;
        const char* bone;
        float x, y;  // NaN: the animation's value stays
    };
    const float keep = NAN;
    const Case cases[] = {
        {Body::NormalMedium, "root", keep, keep},
        {Body::NormalShort, "head_scale", 0.89f, 0.89f},
        {Body::NormalTall, "root", 1.1f, 1.15f},
        {Body::ThinTall, "shin_l_scale", keep, 0.78f},
        {Body::WideMedium, "hip_scale", 1.21f, keep},
        {Body::WideTall, "foot_r_scale", 1.16f, keep},
        {Body::WideShort, "shoulder_r_scale", keep, 1.4f},
    };
    for (const Case& c : cases) {
        // Works on a copy, so one case leaves no scale behind for the next.
        eng::Bone bone = *skeleton.findBone(c.bone);
        // No case expects 0.5, so an axis that was written can be told from one left alone:
        // ThinTall on shin_l_scale must end at x 0.5 and y 0.78.
        bone.scaleX = bone.scaleY = 0.5f;  // what an animation left
        CustomerSpine::ShapeBone(c.type, bone);
        // NaN is unequal even to itself, so the marker has to be found with isnan and not by
        // comparing with keep.
        EXPECT_FLOAT_EQ(bone.scaleX, std::isnan(c.x) ? 0.5f : c.x) << c.bone;
        EXPECT_FLOAT_EQ(bone.scaleY, std::isnan(c.y) ? 0.5f : c.y) << c.bone;
    }
}

TEST_F(CustomerSpineTest, IdlesChainAndTheBiteHoldsItsLastPose) {
    CustomerSpine* c = make();
    c->PlayCustomerIdle();
    const std::string first = c->lastIdleAnim();
    EXPECT_EQ(c->currentAnimation(), first);
    // Three seconds of frames let the first idle run out, so what plays afterwards was started by
    // the customer itself.
    for (int i = 0; i < 60 * 3; ++i)
        world.step(1.0 / 60);
    // The next idle is drawn by chance and may be the same one again, so just the shared beginning
    // of the name is checked.
    EXPECT_EQ(c->currentAnimation().rfind("customer_idle", 0), 0u) << "a new idle follows";

    eng::TrackEntry* bite = c->PlayEat(2);
    ASSERT_NE(bite, nullptr);
    EXPECT_FLOAT_EQ(c->animTimeScale(), 2);
    int completed = 0;
    // Counts the ends of the bite; exactly one within sixty frames shows that it does not loop.
    bite->onComplete.add([&](eng::TrackEntry&) { ++completed; });
    for (int i = 0; i < 60; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(completed, 1);
    // The finished bite is still the current animation: unlike an idle, it is followed by nothing
    // until someone asks.
    EXPECT_EQ(c->currentAnimation(), CustomerSpine::kBiteAnim);
    c->ResetAnimTimeScale();
    EXPECT_FLOAT_EQ(c->animTimeScale(), 1);
}

// A scene going away may take the rig before the customer (it once read
// the freed rig then; the sanitizer build shows it).
TEST_F(CustomerSpineTest, GoingAfterItsRigReadsNothingFreed) {
    CustomerSpine* c = make();
    // The rig component goes first and the customer's object stays; the frame after it lets the
    // removal finish before HasRig is asked.
    world.destroy(c->SkeletonAnim());
    world.step(1.0 / 60);
    EXPECT_FALSE(c->HasRig());
    world.destroy(&c->gameObject());
    world.step(1.0 / 60);
}

TEST_F(CustomerSpineTest, FacingFlipsOnlyTheSignOfX) {
    CustomerSpine* c = make();
    // Different x and y values would reveal a swapped or evenly applied scale. The facing sets the
    // sign and does not multiply by it: multiplying -0.8 by 1 would leave the customer turned.
    c->transform().setLocalScale({0.8f, 0.7f, 1});
    c->SetFacing(-1);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, -0.8f);
    c->SetFacing(1);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(c->transform().localScale().y, 0.7f);
}

}  // namespace
