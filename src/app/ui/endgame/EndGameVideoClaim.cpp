/*
 * Reports an end screen's rewarded video twice, as an analytics event and as an attribution event
 * with af_ keys, both carrying the same fixed reward type and the ad service's name given by the
 * caller.
 */
#include "app/ui/endgame/EndGameVideoClaim.h"

#include "app/common/ConstantsApp.h"

namespace app {

void LogEndGameVideoClaim(const std::string& service) {
    using P = platform::AnalyticsParameter;
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "VideoAdRewardClaim",
        {P::text("from_game_location", "end_game"),
         P::text("reward_type", "diamonds_coins_seasonings"), P::text("service", service)});
    ConstantsApp::SendAttributionEvent("af_plugin_video_ad_reward_claim",
                                       {{"af_from_game_source", "end_game"},
                                        {"af_reward_type", "diamonds_coins_seasonings"},
                                        {"af_service", service}});
}

}  // namespace app
