// The campaign fixture with the tutorials' component and its shipped host:
// a test sets up one tutorial of its own from JSON, raises flows, taps the
// host's catcher and reads its bubble; match() adds a campaign match (a local
// player with one objective, on a 3x3 board).
#pragma once

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CampaignFixture.h"
#include "app/common/I18n.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/InitializeSinglePlayerTutorials.h"
#include "app/singleplayer/SinglePlayerTutorial.h"
#include "app/singleplayer/SinglePlayerTutorialScreen.h"
#include "app/ui/settings/ScreenSettings.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

#include "app/singleplayer/TutorialStep.h"

namespace test {

// A test calls only() first, then raises the flow that starts the tutorial, then uses bubble() and
// tap(), which need the host screen to be open. match() is optional, but board, local and locked()
// are usable only after it, and it comes before only() when a step touches tiles.
class TutorialFixture : public CampaignFixture {
protected:
    TutorialFixture() {
        app::ConstantsApp::AnalyticsEnabled = true;
        app::ConstantsApp::bindServices(&services.analytics, &services.attribution);
        tutorials = world->createObject("SinglePlayerTutorials")
                        ->addComponent<app::InitializeSinglePlayerTutorials>();
        // Taken before only() clears the list. The shared pointer keeps the template alive once
        // the tutorial it came from is gone.
        host = tutorials->Tutorials.empty() ? nullptr : tutorials->Tutorials.front()->ScreenPrefab;
        player().setSPTutorialsCompleted({});
    }
    // The analytics switch and the bound services are static, so they would outlive this test.
    // Unbinding here happens while the base fixture's services still exist.
    ~TutorialFixture() override {
        app::ConstantsApp::unbindServices(&services.analytics, &services.attribution);
        app::ConstantsApp::AnalyticsEnabled = false;
    }

    // Only this tutorial, set up on the next flow.
    app::SinglePlayerTutorial& only(const std::string& name, const std::string& steps) {
        // With the list emptied, no other tutorial can answer the test's flows. A reference
        // returned by an earlier only() must not be used after this.
        tutorials->Tutorials.clear();
        // The caller passes just the array, so [{"text":"a"}] becomes {"steps":[{"text":"a"}]}.
        auto tutorial = app::SinglePlayerTutorial::FromJson(name, "{\"steps\":" + steps + "}");
        EXPECT_TRUE(tutorial);
        tutorial->ScreenPrefab = host;
        tutorials->Tutorials.push_back(std::move(tutorial));
        frame();
        // LOGOS_OPEN serves as that next flow, so the tutorial is already in place when the test
        // raises its own trigger.
        raise(app::FLOW::LOGOS_OPEN);
        return *tutorials->Tutorials.front();
    }
    void raise(app::FLOW flow) { app::ConstantsEvent::dispatchFlow(flow); }
    // Gives an empty string when no host is open or the label is not found, so a match with a real
    // text also shows that the host is up.
    std::string bubble() const {
        auto* screen = app::SinglePlayerTutorialScreen::Instance();
        eng::Transform* text =
            screen ? screen->T->find("TQ_Container/SpeechBubble/TutorialText") : nullptr;
        return text ? text->gameObject().getComponent<eng::Label>()->text() : std::string();
    }
    // Raises the click on the button itself, with no pointer or hit test. A failed ASSERT leaves
    // only this helper, not the calling test.
    void tap() {
        auto* screen = app::SinglePlayerTutorialScreen::Instance();
        ASSERT_NE(screen, nullptr);
        eng::Transform* any = screen->T->find("AnyTap");
        ASSERT_NE(any, nullptr);
        any->gameObject().getComponent<eng::Button>()->onClick.raise();
    }
    // Exactly one entry counts, so a tutorial recorded twice fails just like one never recorded.
    bool completed(const std::string& name) {
        const auto& done = player().SPTutorialsCompleted();
        return std::count(done.begin(), done.end(), name) == 1;
    }
    static std::string text(const std::string& key) { return app::I18n::GetString(key); }

    // A campaign match: a local player with one objective, on a board.
    void match() {
        context = std::make_unique<app::MatchContext>(*world);
        context->Attach();
        manager = std::make_unique<app::PlayerManager>();
        manager->setMatch(context.get());
        local = std::make_shared<app::Player>(true);
        manager->InitializePlayers(local, nullptr, 3);
        local->Score().AddSinglePlayerObjective(app::SinglePlayerObjectiveType::ServeMeals, 10);
        board = world->createObject("Board")->addComponent<app::VirtualGrid>();
        app::BoardLevel level;
        level.width = 3;
        level.height = 3;
        // The cells have to exist before the loop below can put tiles into them.
        board->ResetCells(level);
        // ForceLocked lives on the tile, not on the cell, and locked() reads it without a null
        // check, so each of the nine cells gets a tile.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                board->GetVirtualCellAt(x, y)->virtualTile = std::make_shared<app::VirtualTile>(
                    app::TileType::TileMeat, app::GridIndex{x, y});
        context->board.set(board);
    }
    bool locked(int x, int y) { return board->GetVirtualCellAt(x, y)->virtualTile->ForceLocked; }

    app::InitializeSinglePlayerTutorials* tutorials = nullptr;
    std::shared_ptr<const eng::Template> host;
    // Declared before manager, which holds a raw pointer to it: members are destroyed in reverse
    // order, so the manager goes first.
    std::unique_ptr<app::MatchContext> context;
    std::unique_ptr<app::PlayerManager> manager;
    app::PlayerPtr local;
    app::VirtualGrid* board = nullptr;
};

}  // namespace test
