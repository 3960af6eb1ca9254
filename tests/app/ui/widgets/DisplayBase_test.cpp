// A display widget refreshes on its own key of the display-update event, from
// its first frame until it is destroyed, and ignores every other key.
#include "app/ui/widgets/DisplayBase.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "app/common/ConstantsEvent.h"
#include "app/ui/widgets/BitMaskAttribute.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

class DisplayCoinBadge : public app::DisplayBase {
public:
    std::string _targetValue() const override { return "coins"; }
    int refreshes = 0;

protected:
    void _onTargetUpdated() override { ++refreshes; }
};

TEST(DisplayBaseTest, RefreshesOnItsOwnKeyFromTheFirstFrameUntilDestroyed) {
    app::ConstantsEvent::resetForTests();
    eng::World world;
    eng::GameObject* go = world.createObject("DisplayCoinBadge");
    DisplayCoinBadge* badge = go->addComponent<DisplayCoinBadge>();
    app::ConstantsEvent::eventUpdateDisplay.raise("coins");
    EXPECT_EQ(badge->refreshes, 0) << "not listening before its first frame";
    world.step(1.0 / 60);
    app::ConstantsEvent::eventUpdateDisplay.raise("coins");
    app::ConstantsEvent::eventUpdateDisplay.raise("diamonds");
    app::ConstantsEvent::eventUpdateDisplay.raise("");
    EXPECT_EQ(badge->refreshes, 1);
    world.destroy(go);
    world.step(1.0 / 60);
    EXPECT_TRUE(app::ConstantsEvent::eventUpdateDisplay.empty());
    app::ConstantsEvent::resetForTests();
}

// The annotation is for whoever edits a record: no room taken, no behaviour.
enum class DisplayTileKind { Dairy, Meat, Grain };
struct DisplaySpawnRules {
    int allowedTiles = 0;
    static constexpr app::BitMaskAttribute<DisplayTileKind> allowedTilesMask{};
};
static_assert(sizeof(DisplaySpawnRules) == sizeof(int));
static_assert(
    std::is_same_v<decltype(DisplaySpawnRules::allowedTilesMask)::propType, DisplayTileKind>);

}  // namespace
