// The device-level save record: sound mutes, notification switches, the log-in
// kind, pending invites, when the avatar editor was last opened, and the id of
// the device on which this record line began.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/DateTime.h"
#include "app/data/save/AuthenticationType.h"
#include "app/data/save/SaveData.h"

namespace app {

class GameData final : public SaveData {
public:
    static constexpr std::string_view KEY = "game-data";
    static constexpr std::string_view FILE_NAME = "GameData";
    static constexpr std::string_view TYPE_NAME = "App.Data.Save.GameData";
    static constexpr std::string_view DATE_SAVE_FORMAT = "O";
    static constexpr int kInviteSlots = 25;

    GameData() { construct(); }

    std::string_view Key() const override { return KEY; }
    std::string_view FileName() const override { return FILE_NAME; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void Initialize() override;
    // Fills the invite list up to its slots.
    void Validate() override;

    // Plain access: these setters do not mark the record dirty.
    // Null in a record made without a database.
    const std::optional<std::string>& DeviceID() const { return deviceID; }
    void setDeviceID(std::optional<std::string> id) { deviceID = std::move(id); }
    AuthenticationType authentication() const { return authenticationType; }
    void setAuthentication(AuthenticationType type) { authenticationType = type; }
    std::vector<std::string>& InviteIds() { return inviteIds; }
    void setInviteIds(std::vector<std::string> ids) { inviteIds = std::move(ids); }

    // Each setter stores and marks the record dirty.
    bool IsSfxMuted() const { return isSfxMuted; }
    void setIsSfxMuted(bool muted) { store(isSfxMuted, muted); }
    bool IsMusicMuted() const { return isMusicMuted; }
    void setIsMusicMuted(bool muted) { store(isMusicMuted, muted); }
    bool IsVoMuted() const { return isVoMuted; }
    void setIsVoMuted(bool muted) { store(isVoMuted, muted); }
    bool EventNotificationEnabled() const { return eventNotificationEnabled; }
    void setEventNotificationEnabled(bool on) { store(eventNotificationEnabled, on); }
    bool DealNotificationEnabled() const { return dealNotificationEnabled; }
    void setDealNotificationEnabled(bool on) { store(dealNotificationEnabled, on); }
    bool IdleTruckNotificationEnabled() const { return idleTruckNotificationEnabled; }
    void setIdleTruckNotificationEnabled(bool on) { store(idleTruckNotificationEnabled, on); }
    bool SocialNotificationEnabled() const { return socialNotificationEnabled; }
    void setSocialNotificationEnabled(bool on) { store(socialNotificationEnabled, on); }

    // The stored round-trip text; MinValue when it is not in that form.
    DateTime AvatarCustomizeLastOpened() const;
    // Today's local midnight; marks dirty.
    void SetAvatarCustomizeLastOpenedToday();
    const std::string& avatarCustomizeLastOpenedText() const { return avatarCustomizeLastOpened; }

    ENG_FIELDS_BASE(SaveData, deviceID, authenticationType, isSfxMuted, isMusicMuted, isVoMuted,
                    eventNotificationEnabled, dealNotificationEnabled, idleTruckNotificationEnabled,
                    socialNotificationEnabled, inviteIds, avatarCustomizeLastOpened)

private:
    void store(bool& field, bool value) {
        field = value;
        setIsDirty(true);
    }

    std::optional<std::string> deviceID;
    AuthenticationType authenticationType = AuthenticationType::Device;
    bool isSfxMuted = false;
    bool isMusicMuted = false;
    bool isVoMuted = false;
    bool eventNotificationEnabled = true;
    bool dealNotificationEnabled = true;
    bool idleTruckNotificationEnabled = true;
    bool socialNotificationEnabled = true;
    std::vector<std::string> inviteIds;
    std::string avatarCustomizeLastOpened;
};

}  // namespace app
