// A match scene without views: a database (remote settings a test can
// change), the move-timer bar, the battle stage, the likes meter, an online
// hub whose sent messages are kept, and a turn keeper with two players
// ("user-a" on this phone, "user-b" on the other). Frames advance the world
// and the keyed timers together; flows raised are kept in order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../data/RecordFixture.h"
#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/shell/Main.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Timer.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace match_test {

inline app::AccountData profile(const std::string& userId) {
    app::AccountData data;
    data.UserID = userId;
    data.Name = userId;
    return data;
}

class MatchFixture : public test::RecordFixture {
protected:
    using Control = app::Player::PlayerControlType;
    using State = app::NetworkHubState;

    MatchFixture() {
        app::Main::isSinglePlayerFlow = false;
        app::Main::FullStateData.reset();
        app::Main::ReconnectUsingAI = false;
        pw::Random::resetForTests(7);
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, 99);
        pw::Timer::resetForTests();
        app::ConstantsApp::resetForTests();
        app::ConstantsApp::AnalyticsEnabled = true;
        app::ConstantsApp::bindServices(&analytics, &attribution);
        app::Database::PlayerData()->setTutorialsCompleted(
            {app::TUTORIAL_STEP::COIN_FLIP, app::TUTORIAL_STEP::KINGDOM_2_TUTORIAL,
             app::TUTORIAL_STEP::KINGDOM_4_TUTORIAL});
        flowHandler = app::ConstantsEvent::eventFlow.subscribe(
            [this](app::FLOW flow, app::GameStateEnum) { flows.push_back(flow); });
        hub = world.createObject("Hub")->addComponent<app::NetworkHub>();
        hub->IsEnabled = false;
        hub->sendMatchState = [this](std::int32_t op, const std::string&) { sent.push_back(op); };
        timer = world.createObject("TurnTimer")->addComponent<app::TurnTimer>();
        battle = world.createObject("BattleManager")->addComponent<app::BattleManager>();
        meter = world.createObject("LikeMeter")->addComponent<app::LikeMeter>();
        // The match's parts as the gameplay scene's context holds them.
        context.Attach();
        context.battle.set(battle);
        context.stage.set(battle);
        context.likes.set(meter);
    }
    ~MatchFixture() override {
        flowHandler.reset();
        app::ConstantsApp::unbindServices(&analytics, &attribution);
        manager.reset();
        app::Player::AITurnStarter = nullptr;
    }

    // A fresh manager and players; `online` turns the hub on (both connected).
    void makeMatch(bool online, int moves = 3, bool withOther = true) {
        hub->IsEnabled = online;
        hub->State = online ? State::BothConnected : State::Idle;
        hub->FirstPlayerUserID = "user-a";
        manager = std::make_unique<app::PlayerManager>();
        manager->setMatch(&context);
        local = std::make_shared<app::Player>(profile("user-a"), true, Control::Manual);
        if (withOther)
            other = std::make_shared<app::Player>(profile("user-b"), false,
                                                  online ? Control::Network : Control::AI);
        manager->InitializePlayers(local, withOther ? other : nullptr, moves);
        manager->setTurnTimer(timer);
        meter->Initialize();
    }
    void start() { app::Main::OnStartGame.raise(); }
    // The current level: its id, kingdom, base threshold and objectives.
    void setLevel(int id, int kingdom, int threshold,
                  std::vector<app::Grid::SinglePlayerObjAndValue> objectives = {}) {
        if (!levels) levels = world.createObject("Levels")->addComponent<app::LevelManager>();
        auto level = std::make_shared<app::Grid::LevelData>();
        level->LevelCreatorSetAllData(id, kingdom, threshold, 1.0f, {}, 7, 7, {}, {}, 0, 0, 0, 0,
                                      {}, std::move(objectives));
        levels->setKingdomLevels(kingdom, {level});
        ASSERT_NE(levels->LoadLevelData(app::LevelRecord(kingdom, 0, 5)), nullptr);
    }

    void frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            pw::unscaledUpdateEvent().raise(1.0f / 60);
            world.step(1.0 / 60);
        }
    }
    // The intermission screen closes: the turn begins.
    void begin() { manager->OnTurnIntermissionClose(); }
    // One real move of the turn owner (what a swap does to the players).
    void move() { manager->TurnOwner()->UseMoveAction(false); }
    // The board view's hand-over animation has played.
    void gridFlipped() {
        manager->OnTurnChangeAnimFinish(app::PlayerManager::TransitionType::GridView);
    }
    int count(app::FLOW flow) const {
        int n = 0;
        for (app::FLOW f : flows)
            n += f == flow;
        return n;
    }
    int countSent(std::int32_t op) const {
        int n = 0;
        for (std::int32_t o : sent)
            n += o == op;
        return n;
    }

    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
    app::NetworkHub* hub = nullptr;
    app::TurnTimer* timer = nullptr;
    app::BattleManager* battle = nullptr;
    app::LikeMeter* meter = nullptr;
    app::LevelManager* levels = nullptr;
    app::MatchContext context{world};
    std::unique_ptr<app::PlayerManager> manager;
    app::PlayerPtr local, other;
    std::vector<app::FLOW> flows;
    std::vector<std::int32_t> sent;
    eng::Subscription flowHandler;
};

}  // namespace match_test
