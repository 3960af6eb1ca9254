// The button built in code is drawn from the game's art: every part of it
// is a sprite of the art sheets, none a plain box, and every icon the
// shipped recipe records name exists.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/recipes/RecipeFixture.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_renderer.h"

namespace recipes_test {
namespace {

namespace fs = std::filesystem;

// The environment variable wins; without it the path is relative to the directory the tests are
// run from.
fs::path lookShippedAssets() {
    const char* env = std::getenv("QG_ASSETS");
    return env ? fs::path(env) : fs::path("assets");
}

// Adds what drawing needs to the recipe fixture: the shipped art as world services and a canvas on
// the manager's object, under which the buttons are drawn.
class RecipeButtonLookTest : public RecipeFixture {
public:
    RecipeButtonLookTest() {
        // The store and the atlas are registered before initialize, so that anything built from
        // then on can find its art.
        world.setService(&store);
        world.setService(&atlas);
        eng::GameObject* root = &manager->gameObject();
        root->ensureRectTransform().setSizeDelta({1080, 1920});
        root->addComponent<eng::Canvas>();
        initialize();
    }
    // The world comes from the base class and outlives this class's members, so its pointers to
    // the atlas and the store are cleared before those two are destroyed.
    ~RecipeButtonLookTest() override {
        world.setService<eng::SpriteAtlas>(nullptr);
        world.setService<eng::AssetStore>(nullptr);
    }
    // The draw commands of one button's parts, by the name of the part.
    std::multiset<std::string> drawn(app::RecipeButton* button) {
        // A frame is run first so that a state just set has taken effect before the draw list is
        // rebuilt from the world.
        frame();
        eng::buildDrawList(world);
        std::multiset<std::string> parts;
        for (const eng::DrawCommand& cmd : world.drawList().commands) {
            // Unnamed commands and those of other objects are skipped. A part must be a child of
            // the button or sit one level down inside its fill bar.
            const bool part = !cmd.debugName.empty() &&
                              (button->gameObject().findChild(cmd.debugName) ||
                               button->gameObject().findChild("FillBar/" + cmd.debugName));
            if (!part) continue;
            EXPECT_EQ(cmd.kind, eng::DrawCommand::Kind::Sprite)
                << cmd.debugName << " is a plain box";
            EXPECT_NE(cmd.texture.find("AssetBundles/art/"), std::string::npos)
                << cmd.debugName << " draws " << cmd.texture;
            // The suffix records which sheet a part came from, so "Frame recipes" and plain
            // "Frame" count as different parts. A multiset is used because the tests check how
            // often a part is drawn.
            parts.insert(cmd.debugName +
                         (cmd.texture.find("recipes.png") != std::string::npos ? " recipes" : ""));
        }
        return parts;
    }
    eng::AssetStore store{lookShippedAssets(), lookShippedAssets() / "Resources"};
    // Declared after the store because it is built from it; swapping the two would hand the atlas
    // a store that is not yet constructed.
    eng::SpriteAtlas atlas{store};
};

TEST_F(RecipeButtonLookTest, EveryStateIsDrawnFromTheArt) {
    // The record is changed before create, so the button is built with this icon.
    records[0].tier1Sprite = "recipes/salad_t1";
    // Opened before the button exists, so that warnings raised while building it are caught too.
    // The loop at the end lets lower levels through.
    eng::LogCapture log;
    app::RecipePtr recipe = create(local, 0, 1);
    app::RecipeButton* button = recipe->RecipeButton();
    // Half full, so that the fill has some width to draw and can be counted.
    button->SetFill(0.5f);
    auto notReady = drawn(button);
    EXPECT_EQ(notReady.count("Frame recipes"), 1u);
    EXPECT_EQ(notReady.count("Icon recipes"), 1u);
    EXPECT_EQ(notReady.count("Fill recipes"), 1u);
    EXPECT_EQ(notReady.count("FillBar"), 1u);  // the track, nine pieces under one name
    EXPECT_EQ(notReady.count("Shadow"), 0u);

    button->SetState(app::RecipeState::Ready);
    auto ready = drawn(button);
    EXPECT_EQ(ready.count("Shadow"), 1u);
    EXPECT_EQ(ready.count("Fill recipes"), 0u);

    // The refill marker is checked for a spent recipe in single player, so the mode has to change
    // before the state is set.
    singlePlayer = true;
    button->SetState(app::RecipeState::Used);
    EXPECT_EQ(drawn(button).count("RefillMarker"), 1u);
    for (const auto& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST_F(RecipeButtonLookTest, BecomingReadyPopsTheFrame) {
    app::RecipePtr recipe = create(local, 0, 1);
    // Measures the frame as it is drawn, from the x of two corners, so animated scale is included.
    // It gives 0 when no frame is drawn, which fails the resting check of 220.
    auto frameWidth = [&] {
        eng::buildDrawList(world);
        for (const eng::DrawCommand& cmd : world.drawList().commands)
            if (cmd.debugName == "Frame") return cmd.corners[2].x - cmd.corners[1].x;
        return 0.0f;
    };
    frame();
    EXPECT_NEAR(frameWidth(), 220, 0.5f);
    recipe->RecipeButton()->SetState(app::RecipeState::Ready);
    // At 0.3 s the pop must have stretched the frame from 220 to beyond 235. By 0.6 s it must have
    // come back under 232, with the idle loop playing.
    frames(0.3f);
    EXPECT_GT(frameWidth(), 235);
    frames(0.3f);  // settled into the ready breath
    EXPECT_LT(frameWidth(), 232);
    EXPECT_EQ(recipe->RecipeButton()->FrameAnimation(), "recipe_frame_ready_idle_p1");
}

TEST_F(RecipeButtonLookTest, TheFrameShowsTheTier) {
    for (int level : {1, 2, 3}) {
        app::RecipePtr recipe = create(local, 0, level);
        const eng::Skeleton& skeleton = recipe->RecipeButton()->buttonSkeletonGraphic->skeleton();
        ASSERT_NE(skeleton.skin(), nullptr);
        EXPECT_EQ(skeleton.skin()->name(), "frame_t" + std::to_string(level));
        // Counts the slots that hold an attachment. Exactly one may be filled, or frames of
        // several tiers would be drawn over each other.
        int shown = 0;
        for (const eng::Slot& slot : skeleton.slots())
            if (const eng::Attachment* a = slot.getAttachment()) {
                // The attachment's path is also its name in the atlas, so level 2 has to resolve
                // "recipes/frame_t2".
                EXPECT_NE(atlas.find(a->path), nullptr) << a->path;
                EXPECT_EQ(a->path, "recipes/frame_t" + std::to_string(level));
                EXPECT_GT(a->width, 0);
                ++shown;
            }
        EXPECT_EQ(shown, 1) << "level " << level;
    }
}

TEST_F(RecipeButtonLookTest, EveryShippedRecipeIconIsInTheArt) {
    std::ifstream in(lookShippedAssets() / "Resources/Data/Manifests/RecipeManifest.json");
    // Stops here with the folder in the message, since parsing a stream that did not open would
    // throw instead.
    ASSERT_TRUE(in) << "no recipe manifest under " << lookShippedAssets();
    const auto manifest = nlohmann::json::parse(in);
    int icons = 0;
    eng::LogCapture log;
    for (const auto& record : manifest["dictionary"]["m_values"])
        for (const char* field : {"tier1Sprite", "tier2Sprite", "tier3Sprite"}) {
            const std::string sprite = record.value(field, "");
            EXPECT_NE(atlas.find(sprite), nullptr) << record.value("id", -1) << " " << field;
            ++icons;
        }
    // Three sprites for each of 21 records. The fixed count also catches a manifest that parses
    // but holds too few recipes; adding a recipe means raising it by three.
    EXPECT_EQ(icons, 63);
    EXPECT_NE(atlas.find(manager->Context().defaultRecipeSprite), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace recipes_test
