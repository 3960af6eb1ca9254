// Looks built from a rig's named skins: each part found by name on the rig
// the figure has now.
#include "app/avatar/AvatarSpine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/world.h"

namespace {

// Appends what it is told to; builds no look of its own.
class AvatarSkinProbe : public app::AvatarSpine {
public:
    void SetupSkin(bool) override {}
    void begin() { beginCustomSkin(); }
    bool append(std::string_view name) { return appendSkin(name); }
    // The attachment the look gives the slot "head", or "".
    std::string head() const {
        for (const auto& [key, attachment] : avatarCustomSkin->entries())
            if (key.first == 0) return key.second;
        return {};
    }
};

std::shared_ptr<const eng::SkeletonData> avatarSkinRig(const std::string& hat) {
    const std::string text = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "head", "bone": "root"}, {"name": "feet", "bone": "root"}],
        "skins": [{"name": "default"},
                  {"name": "shoes", "attachments": {"feet": {"boots": {}}}},
                  {"name": "hat", "attachments": {"head": {")" +
                             hat + R"(": {}}}}]})";
    auto rig = eng::SkeletonData::fromJson(text, "probe").data;
    EXPECT_NE(rig, nullptr);
    return rig;
}

TEST(AvatarSpineSkins, PartsAreFoundByNameOnTheRigTheFigureHasNow) {
    eng::World world;
    auto* probe = world.createUIObject("Probe")->addComponent<AvatarSkinProbe>();
    auto first = avatarSkinRig("cap");
    probe->SetSkeletonData(first);
    probe->begin();
    EXPECT_TRUE(probe->append("hat"));
    EXPECT_TRUE(probe->append("shoes"));
    EXPECT_EQ(probe->head(), "cap");
    {
        eng::LogCapture log;
        EXPECT_FALSE(probe->append("scarf"));
        EXPECT_TRUE(log.contains("[AvatarSpine] The rig has no skin scarf"));
    }
    // A new rig, the old one gone: its own parts, never the old rig's.
    probe->SetSkeletonData(avatarSkinRig("crown"));
    first.reset();
    probe->begin();
    EXPECT_TRUE(probe->append("hat"));
    EXPECT_EQ(probe->head(), "crown");
    // A second figure on yet another rig at the same time.
    auto* other = world.createUIObject("Other")->addComponent<AvatarSkinProbe>();
    other->SetSkeletonData(avatarSkinRig("beret"));
    other->begin();
    EXPECT_TRUE(other->append("hat"));
    EXPECT_EQ(other->head(), "beret");
    probe->begin();
    EXPECT_TRUE(probe->append("hat"));
    EXPECT_EQ(probe->head(), "crown");
}

}  // namespace
