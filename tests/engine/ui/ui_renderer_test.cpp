/*
 * Checks the draw list built from the world: which elements appear, in what order, and with what
 * geometry, text and colour. Tests set up a scene with the UiFixture helpers, call names() to
 * build the list and get the order, then look up single commands by name. command() does not build
 * anything, so a names() call has to come first.
 */
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/d2/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fixture.h"

namespace {

using Kind = eng::DrawCommand::Kind;

class UiRendererTest : public uitest::UiFixture {
protected:
    // Rebuilds the list on each call and returns the names in draw order.
    std::vector<std::string> names() {
        eng::buildDrawList(world);
        std::vector<std::string> out;
        for (auto& c : world.drawList().commands)
            out.push_back(c.debugName);
        return out;
    }
    // Searches the list as last built and returns a reference into it, so fetch the command again
    // after another names() call.
    const eng::DrawCommand& command(const std::string& name) {
        for (auto& c : world.drawList().commands)
            if (c.debugName == name) return c;
        // Records a failure without stopping the test; the empty command gives the caller
        // something valid to read.
        ADD_FAILURE() << "no command for " << name;
        static eng::DrawCommand none;
        return none;
    }
};

TEST_F(UiRendererTest, SpritesUnderCanvasesAndCanvasesBySortOrder) {
    auto* top = makeCanvas("Top", 5);
    image("OnTop", top, {0, 0, 10, 10});
    auto* panel = image("Panel", canvas, {0, 0, 500, 500});
    image("Child", &panel->gameObject(), {0, 0, 10, 10});
    image("Sibling", canvas, {0, 0, 10, 10});
    // Created last yet expected first, since sprites go below every canvas. Within a canvas a
    // child follows its parent and comes before the parent's next sibling.
    world.createObject("Ground")->addComponent<eng::SpriteRenderer>();
    EXPECT_EQ(names(), (std::vector<std::string>{"Ground", "Panel", "Child", "Sibling", "OnTop"}));
}

TEST_F(UiRendererTest, ImagesAreSpritesOrNamedPlaceholders) {
    auto* art = image("Art", canvas, {10, 20, 100, 50});
    art->setSprite("ui/button.png");
    art->setColor({1, 0, 0, 1});
    auto* bar = image("Bar", canvas, {0, 0, 200, 10});
    bar->setType(eng::Image::Type::Filled);
    bar->setFillAmount(0.25f);
    // Called only to build the list; the returned names are not needed.
    names();

    const auto& a = command("Art");
    EXPECT_EQ(a.kind, Kind::Sprite);
    EXPECT_EQ(a.texture, "ui/button.png");
    EXPECT_EQ(a.corners[0], (eng::Vec2{10, 20}));
    // Corner 0 is the lower left and corner 2 the upper right: 10 + 100 and 20 + 50. Corner 3 is
    // the lower right, so the bar below ends at 200 * 0.25 = 50.
    EXPECT_EQ(a.corners[2], (eng::Vec2{110, 70}));
    EXPECT_EQ(a.color, (eng::Color{1, 0, 0, 1}));
    const auto& b = command("Bar");
    EXPECT_EQ(b.kind, Kind::Rect);
    EXPECT_EQ(b.debugName, "Bar");
    EXPECT_EQ(b.text, "");                        // names are not drawn
    EXPECT_EQ(b.corners[3], (eng::Vec2{50, 0}));  // the box shrinks to the fill
}

TEST_F(UiRendererTest, LabelsDrawPlainTextWithSizeAndAlignment) {
    auto* l = box("Score", canvas, {0, 0, 300, 60})->addComponent<eng::Label>();
    l->setText("<b>120</b> likes");
    l->setFontSize(48);
    l->setAlignment(eng::Label::Alignment::Right);
    names();
    const auto& c = command("Score");
    EXPECT_EQ(c.kind, Kind::Text);
    EXPECT_EQ(c.text, "120 likes");
    EXPECT_EQ(c.fontSize, 48);
    // The command stores the alignment as a plain number, and Right is 2.
    EXPECT_EQ(c.alignment, 2);
}

// Text grows and shrinks with what it sits on below its canvas (a caption
// popping in, a tray bouncing); shrunk to nothing it draws nothing.
TEST_F(UiRendererTest, LabelsScaleWithTheirObjectsBelowTheCanvas) {
    canvas->transform().setLocalScale({3, 3, 1});  // the canvas' own scale is not the text's
    auto* tray = box("Tray", canvas, {0, 0, 600, 400});
    tray->transform().setLocalScale({0.5f, 0.5f, 1});
    auto* l = box("Caption", tray, {0, 0, 300, 60})->addComponent<eng::Label>();
    l->setText("Meat Makeover");
    l->setFontSize(80);
    l->setOutline({0, 0, 0, 1}, 4);
    l->transform().setLocalScale({-1, 1, 1});  // mirrored, not shrunk
    names();
    // Only the tray's 0.5 counts: 80 * 0.5 = 40, and the outline shrinks along with it from 4 to
    // 2.
    EXPECT_FLOAT_EQ(command("Caption").fontSize, 40);
    EXPECT_FLOAT_EQ(command("Caption").outlineWidth, 2);
    l->transform().setLocalScale({0, 0, 1});
    std::vector<std::string> drawn = names();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Caption"), 0);
}

TEST_F(UiRendererTest, GroupAlphaFadesAndInvisibleElementsAreLeftOut) {
    auto* panel = box("Panel", canvas, {0, 0, 500, 500});
    auto* group = panel->addComponent<eng::CanvasGroup>();
    group->setAlpha(0.5f);
    image("Half", panel, {0, 0, 10, 10})->setColor({1, 1, 1, 0.5f});
    image("Gone", canvas, {0, 0, 10, 10})->setAlpha(0);
    image("Off", canvas, {0, 0, 10, 10})->setEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Half"}));
    // The group's alpha multiplies the image's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(command("Half").color.a, 0.25f);
    group->setAlpha(0);
    EXPECT_TRUE(names().empty());  // and the previous frame's commands are gone
}

TEST_F(UiRendererTest, ObjectsOutsideAnyCanvasAreNotDrawn) {
    // Has no parent, so there is no canvas above it, although the world does contain one.
    auto* loose = world.createUIObject("Loose");
    loose->addComponent<eng::Image>();
    EXPECT_TRUE(names().empty());
}

}  // namespace
