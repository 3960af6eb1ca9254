// A board with two players and a recipe whose effects run on it: the
// playback writes are made by hand (see BoardFixture), and the effects are
// summarised from the component actions they made.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/grid/BoardFixture.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeEffects.h"
#include "app/recipes/RecipeFixture.h"
#include "pw/random/SeededRandom.h"

namespace recipes_test {

// Joins the recipe hooks to the board fixture so that effects act on a real board, while sounds,
// swipes and bursts are only recorded. A test makes a recipe, runs its effects and then compares
// the summary text and the recorded lists.
class RecipeEffectFixture : public board_test::BoardFixture {
public:
    RecipeEffectFixture() {
        other = std::make_shared<app::Player>(false);
        manager.InitializePlayers(owner, other, 3);
        manager.setTurnOwner(owner);
        context = std::make_shared<app::RecipeContext>();
        // The hooks capture the fixture and read its fields when called, so a test may change the
        // mode or the kingdom after construction.
        context->match.isSinglePlayer = [this] { return singlePlayer; };
        // The recipe side always sees the first player as turn owner, whatever the player manager
        // is told later.
        context->match.turnOwner = [this]() -> app::RecipeOwner* { return owner.get(); };
        context->match.playSound = [this](const std::string& field, int, float) {
            sounds.push_back(field);
        };
        context->board.checkIdleActions = [this] { view.CheckIdleActions(); };
        app::RecipeEffects::Hooks hooks;
        hooks.board = [this] { return board; };
        hooks.kingdomId = [this] { return kingdom; };
        hooks.boardSwipe = [this](const app::Recipe&, const app::VirtualTile& tile,
                                  app::BoardSwipe swipe) {
            swipes.push_back({tile.Index, swipe});
        };
        hooks.burstOnPop = [this](app::GridIndex at) { bursts.push_back(at); };
        effects = std::make_unique<app::RecipeEffects>(hooks);
        // The context only borrows this pointer; the fixture owns the effects.
        context->effects = effects.get();
        // This event is static and reaches beyond the fixture, so the destructor ends the
        // subscription before the counter it writes to is gone.
        enabled = app::Recipe::EnableRecipeButtons.subscribe([this] { ++enables; });
    }
    ~RecipeEffectFixture() override { enabled.reset(); }

    // A recipe of the owner with that id, level and effect text.
    app::RecipePtr makeRecipe(int id, int level, const std::string& effectText) {
        // The record is a member because the parts point to it and it has to outlive this call. A
        // second call overwrites the same record, so work with one recipe at a time.
        record = makeRecord(id, 3, 0, effectText);
        app::RecipeParts parts;
        parts.record = &record;
        parts.data = {id, level};
        parts.owner = owner.get();
        recipe = app::Recipe::Create(context, parts);
        return recipe;
    }

    // Runs the recipe's bound effects as its animation end would.
    void runEffects() {
        // Needs a recipe from makeRecipe first. The effects run in the order in which the recipe
        // lists them.
        for (const auto& call : recipe->RecipeEffects())
            effects->Run(*recipe, call);
    }

    // Level-session draws made since `before`.
    static int drawsSince(std::int32_t before) {
        // The generator keeps no count of draws, so the old seed is stepped forward until it meets
        // the current one. An unchanged seed gives 0, and a seed two steps behind gives 2. After
        // 1000 comparisons without a match the answer is -1, which also covers a session that was
        // seeded anew.
        const std::int32_t now = pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
        std::int32_t s = before;
        for (int n = 0; n < 1000; ++n) {
            if (s == now) return n;
            std::int32_t next = 0;
            pw::SeededRandom::step(s, next);
            s = next;
        }
        return -1;
    }
    // Take this before the action under test and hand it to drawsSince afterwards.
    static std::int32_t seedNow() {
        return pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
    }

    // The component actions made, sorted: "M@x,y" pop, "B@x,y" block hit,
    // "T@x,y>K" kind change, "S@x,y>H|V|B" new special, "I@x,y" new ice,
    // "P@x,y" particles only.
    std::string summary(std::size_t from = 0) const {
        std::vector<std::string> parts;
        // Passing the number of actions made so far leaves out those of earlier steps; a start at
        // or past the end gives an empty text.
        for (std::size_t i = from; i < view.made.size(); ++i) {
            const auto& a = view.made[i];
            const app::GridIndex at = a->VirtualComponent()->Index;
            const std::string cell = "@" + std::to_string(at.x) + "," + std::to_string(at.y);
            switch (a->type) {
                case board_test::CellComponentActionType::Match:
                    parts.push_back("M" + cell);
                    break;
                case board_test::CellComponentActionType::DestroyBlock:
                    parts.push_back("B" + cell);
                    break;
                case board_test::CellComponentActionType::ConvertTile:
                    parts.push_back("T" + cell + ">" + kindChar(a->params.newType));
                    break;
                case board_test::CellComponentActionType::ConvertSpecial: {
                    const auto kind = a->params.specialTile->SpecialType;
                    // Every special kind other than horizontal and vertical is written as B.
                    parts.push_back("S" + cell + ">" +
                                    (kind == app::SpecialTileType::Horizontal ? "H"
                                     : kind == app::SpecialTileType::Vertical ? "V"
                                                                              : "B"));
                    break;
                }
                case board_test::CellComponentActionType::CreateBlock:
                    parts.push_back("I" + cell);
                    break;
                case board_test::CellComponentActionType::Spawn:
                    parts.push_back("P" + cell);
                    break;
                default:
                    // An action without a letter of its own still shows up, so an unexpected one
                    // breaks the comparison instead of vanishing.
                    parts.push_back("?" + cell);
            }
        }
        // Sorting makes the text independent of the order in which the effects acted: pops at 2,1
        // and then 1,1 read "M@1,1 M@2,1". The order is that of text, so column 10 comes before
        // column 2.
        std::sort(parts.begin(), parts.end());
        std::string out;
        for (const auto& p : parts)
            out += (out.empty() ? "" : " ") + p;
        return out;
    }
    static std::string kindChar(app::TileType type) {
        // Turns a kind back into its board letter by trying each letter through kindOf, so the
        // letters have one definition. X stands for a kind that none of them gives.
        for (char c : std::string("DMGVCBP"))
            if (board_test::kindOf(c) == type) return std::string(1, c);
        return "X";
    }

    app::PlayerPtr other;
    app::RecipeContextPtr context;
    std::unique_ptr<app::RecipeEffects> effects;
    app::RecipeData record;
    app::RecipePtr recipe;
    bool singlePlayer = false;
    int kingdom = 1;
    int enables = 0;
    eng::Subscription enabled;
    std::vector<std::string> sounds;
    std::vector<std::pair<app::GridIndex, app::BoardSwipe>> swipes;
    std::vector<app::GridIndex> bursts;
};

}  // namespace recipes_test
