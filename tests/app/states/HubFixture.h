// A hub visit's neighbours: the database (fresh records), a clock standing
// at a known time, an in-process ad network and graph service, and a record
// of every flow, popup flow and popup release raised. Class-wide state of
// the hub root and the event hub is reset around each test.
#pragma once

#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/data/Clock.h"
#include "app/data/DatabaseFixture.h"
#include "app/data/DateText.h"
#include "app/data/TimeManager.h"
#include "app/shell/Main.h"
#include "app/states/GameStateHub.h"
#include "app/ui/ScreenProgressionRewards.h"
#include "platform/ads/InProcessAdvertising.h"
#include "platform/facebook/InProcessGraphRequests.h"

namespace test {

class HubFixture : public DatabaseFixture {
protected:
    HubFixture() {
        reset();
        createDatabase();
        world.createObject("TimeManager")->addComponent<app::TimeManager>(clock);
        flowHandler_ = app::ConstantsEvent::eventFlow.subscribe(
            [this](app::FLOW f, app::GameStateEnum) { flows.push_back(f); });
        popupHandler_ = app::ConstantsEvent::eventPopupFlow.subscribe(
            [this](app::FLOW f, app::GameStateEnum) { popups.push_back(f); });
        runHandler_ = app::ConstantsEvent::eventRunPopupFlow.subscribe([this] { ++popupRuns; });
    }
    ~HubFixture() override {
        // The hub roots go first: the services below outlive them in the game.
        for (app::GameStateHub* hub : world.findComponents<app::GameStateHub>())
            world.destroyImmediate(&hub->gameObject());
        reset();
    }
    static void reset() {
        app::GameStateHub::resetForTests();
        app::ConstantsEvent::resetForTests();
        app::ScreenProgressionRewards::resetForTests();
    }

    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    // A returning player whose daily reward resets `hours` from now.
    void returningPlayer(double hours) {
        player().setIsFirstPlay(false);
        player().setDailyRewardResetDate(
            app::DateText::formatGeneral(clock.UtcNow().addHours(hours)));
    }

    app::GameStateHub* createHub(const std::string& name = "GameStateHub") {
        app::HubServices services;
        services.advertising = &ads;
        services.graph = &graph;
        services.facebookAccessToken = [this] { return token; };
        return world.createObject(name)->addComponent<app::GameStateHub>(services);
    }
    // The hub scene loaded, coming from `from`.
    app::GameStateHub* visit(app::GameStateEnum from = app::GameStateEnum::Init) {
        app::GameStateHub* hub = createHub();
        app::Main::OnMainHubLoaded.raise(from);
        return hub;
    }
    int offerwallQueries() const {
        return static_cast<int>(ads.calls("getOfferwallCredits").size());
    }
    void clearRecords() {
        flows.clear();
        popups.clear();
        popupRuns = 0;
    }

    app::ManualClock clock{app::DateTime::utc(2024, 5, 1, 12)};
    platform::InProcessAdvertising ads;
    platform::InProcessGraphRequests graph;
    std::string token;  // logged out while empty
    std::vector<app::FLOW> flows;
    std::vector<app::FLOW> popups;
    int popupRuns = 0;

private:
    eng::Subscription flowHandler_, popupHandler_, runHandler_;
};

}  // namespace test
