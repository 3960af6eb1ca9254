// The prompts' one way into the rewarded video: `onReward` runs only when
// the video was watched to its reward, never when it was closed early.
#pragma once

#include <functional>
#include <string>

namespace app::prompts {

void OpenRewardedVideo(std::function<void()> onReward);

// Analytics and attribution of a video offered by a purchase prompt.
void LogVideoClaim(const std::string& service = "in_house_ads");

}  // namespace app::prompts
