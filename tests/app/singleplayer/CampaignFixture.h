// The economy world with the campaign's screens and components registered,
// and a few small cities of its own: a test sets how many levels each has,
// its milestones and which levels are cleared, lost or finished.
#pragma once

#include <string>
#include <vector>

#include "../ui/prompts/EconomyFixture.h"
#include "app/data/RewardData.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/singleplayer/ScreenSinglePlayer.h"
#include "app/singleplayer/SinglePlayerScreens.h"
#include "app/ui/widgets/Widgets.h"
#include "pw/input/InputHold.h"
#include "pw/scheduling/Timer.h"

namespace test {

class CampaignFixture : public EconomyFixture {
protected:
    CampaignFixture() {
        app::registerWidgetComponents();
        app::registerSinglePlayerScreens();
        app::ScreenSinglePlayer::resetForTests();
        pw::InputHold::resetForTests();
        pw::Timer::resetForTests();
    }
    ~CampaignFixture() override {
        app::ScreenSinglePlayer::resetForTests();
        pw::InputHold::resetForTests();
        pw::Timer::resetForTests();
        app::ConstantsApp::singlePlayerZoneId = 1;
    }

    // Replaces city `id` with one of `levels` levels and these milestones
    // (coins 10, 20, ... for each), 10 x id diamonds to unlock, its save
    // record made fresh and unlocked.
    app::SinglePlayerCitySaveData& city(int id, int levels, std::vector<int> tiers) {
        app::SinglePlayerCityData record;
        record.id = id;
        record.name = "city_harbor_name";
        record.menuSpriteAssetPath = "cities/harbor/menu";
        record.regionMapName = "harbor_map";
        record.cityFrameName = "harbor_frame";
        record.followerValues.assign(static_cast<std::size_t>(levels), 100);
        record.diamondsToUnlockCity = 10 * id;
        record.rewardTiers = tiers;
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            app::RewardData reward;
            reward.Initialize(app::REWARD_TYPE::COIN, "rewards/coins",
                              {std::to_string(10 * (i + 1))});
            record.rewards.push_back(reward);
        }
        app::Database::Instance()->singlePlayerCityManifest.Set(id, record);
        app::SinglePlayerCitySaveData& save = *app::Database::Cities().get(id)->SaveData();
        save.ZoneNodes().clear();
        save.PopulateZoneNodes(record.followerValues);
        save.setUnlocked(true);
        save.setRewardTier(0);
        return save;
    }
    static void clear(app::SinglePlayerCitySaveData& save, int count) {
        for (int i = 0; i < count; ++i) {
            save.ZoneNodes()[static_cast<std::size_t>(i)].IsCleared = true;
            save.ZoneNodes()[static_cast<std::size_t>(i)].UnlockNextNode = true;
        }
    }
    int count(app::FLOW flow) const {
        int n = 0;
        for (const RaisedFlow& f : flows)
            n += f.flow == flow ? 1 : 0;
        return n;
    }
};

}  // namespace test
