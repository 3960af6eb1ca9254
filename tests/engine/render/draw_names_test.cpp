// Element names reach the picture only through the debug overlay's toggle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl_painter.h"
#include "engine/backend/sdl_test_surface.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_renderer.h"

namespace {

constexpr const char* kNamesFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DrawNamesTest : public uitest::UiFixture {
protected:
    // Pixels that are not the box's own grey.
    int paintedOverBox() {
        // Matches the size of the surface, so the counting loop below sees everything that was
        // drawn.
        world.drawList().screenSize = {200, 100};
        eng::buildDrawList(world);
        eng::SdlPainter painter(surface.renderer(), kNamesFont);
        painter.paint(world.drawList());
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (!(surface.at(x, y) == sdl_test::Pixel{128, 128, 128, 255})) ++n;
        return n;
    }
    sdl_test::Surface surface{200, 100};
};

TEST_F(DrawNamesTest, PlaceholdersCarryNoTextAndNamesShowOnlyOnDemand) {
    // Without the font no glyphs could appear, and the last check would fail for a reason that has
    // nothing to do with the toggle.
    if (!std::filesystem::exists(kNamesFont)) GTEST_SKIP() << "no DejaVu font here";
    // The box fills the surface with the same grey that the counter skips, so a pixel that gets
    // counted must come from text.
    image("LongElementName", canvas, {0, 0, 200, 100})
        ->setColor(eng::Color::fromBytes(128, 128, 128));
    EXPECT_FALSE(world.drawList().showNames);
    EXPECT_EQ(paintedOverBox(), 0);
    for (const auto& c : world.drawList().commands) {
        EXPECT_EQ(c.text, "");
        EXPECT_EQ(c.debugName, "LongElementName");
    }
    // Set on the world's own list, so the flag has to survive the rebuild inside paintedOverBox
    // for the names to show.
    world.drawList().showNames = true;
    EXPECT_GT(paintedOverBox(), 100);
}

}  // namespace
