// The match profile this phone sends: the whole avatar look from the save
// (every field, the brow too), and no picture on the wire either way.
#include "app/data/online/MatchProfile.h"

#include <gtest/gtest.h>

#include "../RecordFixture.h"
#include "app/data/save/PlayerData.h"
#include "app/match/PlayerManager.h"
#include "app/network/HandshakeData.h"
#include "engine/json/record.h"

namespace {

class MatchProfileTest : public test::RecordFixture {};

// Goes from the save to a profile, to JSON and back, so a field lost at any of these steps shows
// up as a wrong number at the end.
TEST_F(MatchProfileTest, EveryFieldOfTheLookTravels) {
    app::Save::PlayerData& save = *app::Database::PlayerData();
    save.setFlagIsMale(true);
    // Each numbered field gets its own value, so two swapped fields fail the comparison just as a
    // missing one does.
    save.setAvatarSkinColorID(1);
    save.setAvatarHairColorID(2);
    save.setAvatarHairStyleID(3);
    save.setAvatarBrowStyleID(4);
    save.setAvatarSecondaryHairStyleID(5);
    save.setAvatarFacialHairStyleID(6);
    // The eye colour is stored as text. It is therefore checked in the JSON itself and left out of
    // the number arrays below, which is why they jump from 6 to 8.
    save.setAvatarEyeColorID("7");
    save.setAvatarMouthStyleID(8);
    save.setAvatarFaceAccessoryID(9);
    save.setAvatarShirtStyleID(10);
    save.setAvatarShirtColorID(11);
    save.setAvatarPantStyleID(12);
    save.setAvatarPantColorID(13);
    save.setAvatarShoeStyleID(14);
    const app::AccountData sent = app::MatchProfile::FromSave("Dana", "user-1");
    const std::string json = eng::toJson(sent);
    EXPECT_NE(json.find("\"avatarEyeColorID\":\"7\""), std::string::npos) << "a text, not a number";
    const app::AccountPlayerData got = eng::fromJson<app::AccountData>(json).value->PlayerData;
    EXPECT_TRUE(got.FlagIsMale);
    // The order here must match the expected array below, since the two are compared by position.
    const int ids[] = {
        got.AvatarSkinColorID,  got.AvatarHairColorID,          got.AvatarHairStyleID,
        got.AvatarBrowStyleID,  got.AvatarSecondaryHairStyleID, got.AvatarFacialHairStyleID,
        got.AvatarMouthStyleID, got.AvatarFaceAccessoryID,      got.AvatarShirtStyleID,
        got.AvatarShirtColorID, got.AvatarPantStyleID,          got.AvatarPantColorID,
        got.AvatarShoeStyleID};
    const int want[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};
    for (std::size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(ids[i], want[i]) << "field " << i;
    // The local player is built on a separate path from the same save, so both paths have to carry
    // the brow style.
    EXPECT_EQ(
        app::PlayerManager::CreateLocalPlayer(nullptr)->AccountData().PlayerData.AvatarBrowStyleID,
        4)
        << "the offline profile dresses the avatar with the same look";
    EXPECT_EQ(sent.Name, "Dana");
    EXPECT_EQ(sent.UserID, "user-1");
}

TEST_F(MatchProfileTest, NoPictureIsSentOrTakenFromTheOtherPhone) {
    app::HostData host;
    host.UserID = "them";
    // The picture is set on purpose: its key must be absent from the JSON even when the field has
    // a value.
    host.ProfilePicture = "avatars/me.png";
    EXPECT_EQ(eng::toJson(host).find("profilePicture"), std::string::npos);
    // Reading ignores the key as well. The parse still succeeds and the field keeps its empty
    // default, so a sender that includes a path does not break the handshake.
    auto got = eng::fromJson<app::HostData>(R"({"userID":"them","profilePicture":"../../etc/x"})");
    ASSERT_TRUE(got);
    EXPECT_EQ(got.value->ProfilePicture, "") << "a path from the other phone is never loaded";
    const std::string empty = eng::toJson(app::AccountData{});
    EXPECT_NE(empty.find("\"recipes\":[]"), std::string::npos) << "no recipes is an empty array";
}

}  // namespace
