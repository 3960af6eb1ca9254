/*
 * Passes the reward callback on to the advertisement screen, and reports a video claim to
 * analytics and to attribution.
 */
#include "app/ui/prompts/RewardedVideo.h"

#include <utility>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/FLOW.h"
#include "app/ui/ads/ScreenAdvertisementMock.h"

namespace app::prompts {

void OpenRewardedVideo(std::function<void()> onReward) {
    // Paid only for this video, and only once it has been watched.
    ScreenAdvertisementMock::OpenForReward(std::move(onReward));
}

// Both events carry the same three facts, the attribution keys with an "af_" prefix, so a change
// to one list belongs in the other too. Only `service` comes from the caller.
void LogVideoClaim(const std::string& service) {
    ConstantsApp::LogAnalyticsEvent(
        "plugin", "VideoAdRewardClaim",
        {platform::AnalyticsParameter::text("from_game_location", "purchase_with_diamonds"),
         platform::AnalyticsParameter::text("reward_type", "sauce"),
         platform::AnalyticsParameter::text("service", service)});
    ConstantsApp::SendAttributionEvent("af_video_ad_reward_claim",
                                       {{"af_from_game_location", "purchase_with_diamonds"},
                                        {"af_reward_type", "sauce"},
                                        {"af_service", service}});
}

}  // namespace app::prompts
