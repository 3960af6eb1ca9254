#include "app/data/save/GameData.h"

#include "app/data/Database.h"
#include "app/data/DateText.h"

namespace app {

void GameData::Initialize() {
    SaveData::Initialize();
    deviceID.reset();
    if (Database::Instance()) deviceID = std::string(Database::DeviceID());
    authenticationType = Authenticator::Authentication;
    isSfxMuted = isMusicMuted = isVoMuted = false;
    eventNotificationEnabled = dealNotificationEnabled = true;
    idleTruckNotificationEnabled = socialNotificationEnabled = true;
    inviteIds.assign(kInviteSlots, std::string());
    avatarCustomizeLastOpened = DateText::formatRoundTrip(DateTime::MinValue());
}

void GameData::Validate() {
    // Pending invites are kept across starts; a short list (an older or
    // damaged file) gets its missing slots back, and none is dropped.
    const auto slots = static_cast<std::size_t>(kInviteSlots);
    if (inviteIds.size() < slots) inviteIds.resize(slots);
}

DateTime GameData::AvatarCustomizeLastOpened() const {
    return DateText::parseRoundTrip(avatarCustomizeLastOpened).value_or(DateTime::MinValue());
}

void GameData::SetAvatarCustomizeLastOpenedToday() {
    avatarCustomizeLastOpened = DateText::formatRoundTrip(DateTime::Today());
    setIsDirty(true);
}

}  // namespace app
