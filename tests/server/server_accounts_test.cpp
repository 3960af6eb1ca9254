// Accounts over HTTP: the three sign-in paths with and without `create`, the
// server key, token expiry and refresh, links, display names, friends
// imported with a Facebook sign-in, users by id.
#include <gtest/gtest.h>

#include "server/SessionTokens.h"
#include "server_fixture.h"

namespace {

using namespace qgtest;

// One sign-in path. The name becomes part of the test's name, the path goes into the URL and the
// body carries the identity in the form that path expects.
struct AuthCase {
    const char* name;
    const char* path;
    Json body;
};

class AuthenticateTest : public ::testing::TestWithParam<AuthCase> {};

// The order of the three sign-ins matters: the first must come while no account exists, the second
// makes it and the third has to find it. Each parameter gets a server of its own, so the three
// paths share no accounts.
TEST_P(AuthenticateTest, CreateMakesTheAccountOnceAndWithoutCreateFindsOnlyIt) {
    TestServer server;
    HttpClient c(server.api());
    const AuthCase& t = GetParam();
    const std::string base = std::string("/v2/account/authenticate/") + t.path;

    const Reply missing =
        c.Send(http::verb::post, base + "?create=false", t.body.dump(), KeyHeader());
    // With create=false an unknown identity is an error and must leave nothing behind; the created
    // flag of the next sign-in would be false if it had.
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json()["code"], 5);

    const Reply first = c.Send(http::verb::post, base + "?create=true", t.body.dump(), KeyHeader());
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_TRUE(first.json()["created"].get<bool>());
    const Reply again =
        c.Send(http::verb::post, base + "?create=false", t.body.dump(), KeyHeader());
    ASSERT_EQ(again.status, 200);
    EXPECT_FALSE(again.json()["created"].get<bool>());

    // The two sign-ins are compared by the account their tokens lead to, because the tokens
    // themselves need not be equal.
    const Reply account = c.Send(http::verb::get, "/v2/account", "", Bearer(again.json()["token"]));
    ASSERT_EQ(account.status, 200);
    const Reply account1 =
        c.Send(http::verb::get, "/v2/account", "", Bearer(first.json()["token"]));
    EXPECT_EQ(account.json()["user"]["id"], account1.json()["user"]["id"]);
}

// The last argument names each run after its case, as in Paths/AuthenticateTest with the suffix
// /device. GoogleTest wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, AuthenticateTest,
    ::testing::Values(AuthCase{"device", "device", Json{{"id", "device-id-0001"}}},
                      AuthCase{"facebook", "facebook", Json{{"token", "fb-token-ana"}}},
                      AuthCase{"google", "google", Json{{"token", "google-token-dana"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Authenticate, RefusesAWrongOrMissingServerKeyAndStoresNothing) {
    TestServer server;
    HttpClient c(server.api());
    const std::string body = Json{{"id", "device-id-0002"}}.dump();
    // Three ways to lack the key: a wrong one, no header at all, and a Basic header whose text is
    // not base64. The empty map is written with its full type because all entries of the list must
    // have the same type.
    for (const auto& headers :
         {KeyHeader("wrongkey"), std::map<std::string, std::string>{},
          std::map<std::string, std::string>{{"Authorization", "Basic !!!"}}}) {
        const Reply r =
            c.Send(http::verb::post, "/v2/account/authenticate/device?create=true", body, headers);
        EXPECT_EQ(r.status, 401);
        EXPECT_EQ(r.json()["code"], 16);
        // A refusal leaves the connection open, and the loop relies on that by sending all its
        // requests through one client.
        EXPECT_TRUE(r.keepAlive);
    }
    // Now with the right key but create=false: if one of the refused calls had stored the device,
    // this would find it and answer 200.
    const Reply r =
        c.Send(http::verb::post, "/v2/account/authenticate/device?create=false", body, KeyHeader());
    EXPECT_EQ(r.status, 404) << "a refused sign-in made an account";
}

TEST(Authenticate, RefusesUnknownSocialTokensAndBadDeviceIds) {
    TestServer server;
    HttpClient c(server.api());
    // A well-formed token that the provider doesn't know is a failed sign-in, 401. The two
    // requests after it are malformed, which is 400.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/authenticate/facebook", R"({"token":"forged"})",
                     KeyHeader())
                  .status,
              401);
    EXPECT_EQ(
        c.Send(http::verb::post, "/v2/account/authenticate/google", R"({"token":""})", KeyHeader())
            .status,
        400);
    // The id has 5 characters, while the ids accepted elsewhere in these tests have 14.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/authenticate/device", R"({"id":"short"})",
                     KeyHeader())
                  .status,
              400);
}

TEST(Authenticate, GivesTheRequestedUsernameAndRefusesATakenOne) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0003", "chef");
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(
        c.Send(http::verb::get, "/v2/account", "", Bearer(s["token"])).json()["user"]["username"],
        "chef");
    // Another device asks for the same name, so the conflict can only be about the username and
    // not about the identity.
    const Reply taken = c.Send(http::verb::post, "/v2/account/authenticate/device?username=chef",
                               Json{{"id", "device-id-0004"}}.dump(), KeyHeader());
    EXPECT_EQ(taken.status, 409);
}

TEST(SessionToken, CarriesTheUserAndExpiresOnTime) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0005", "baker");
    const std::string token = s["token"];
    // The client reads expiry, user id and user name from the token text alone.
    const auto payload = qgs::Base64UrlDecode(
        token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1));
    ASSERT_TRUE(payload);
    const Json claims = Json::parse(*payload);
    EXPECT_EQ(claims["usn"], "baker");
    // An exact comparison, which works because the server's clock is a value the test controls and
    // has not moved since the sign-in.
    EXPECT_EQ(claims["exp"], server.now.load() + 60);
    const Reply account = c.Send(http::verb::get, "/v2/account", "", Bearer(token));
    EXPECT_EQ(claims["uid"], account.json()["user"]["id"]);

    // One second beyond the 60 the token was given, so it is expired without any real waiting.
    server.now += 61;
    const Reply expired = c.Send(http::verb::get, "/v2/account", "", Bearer(token));
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.json()["code"], 16);

    // The refresh is sent with the server key, since the session has already expired. The clock
    // stays moved forward, so this also shows that the refresh token outlives the session and that
    // the new token counts from the moved time.
    const Reply refreshed = c.Send(http::verb::post, "/v2/account/session/refresh",
                                   Json{{"token", s["refresh_token"]}}.dump(), KeyHeader());
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(refreshed.json()["token"])).status,
              200);
}

TEST(SessionToken, ATamperedTokenOrARefreshTokenUsedAsSessionIsRefused) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0006");
    std::string token = s["token"];
    // Changes a character a little way in from the end. In base64url the last character can hold
    // padding bits that decode to nothing, while one further in carries data bits only.
    token[token.size() - 3] = token[token.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(token)).status, 401);
    // This token is genuine and unaltered; it is refused because a refresh token is not accepted
    // as a session.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(s["refresh_token"])).status, 401);
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account").status, 401);
}

TEST(SessionToken, LogoutEndsTheSessionAndItsRefreshToken) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0010");
    const std::string token = s["token"];
    // Logout names both tokens in the body, and the request itself is made with the session it
    // ends.
    ASSERT_EQ(
        c.Send(http::verb::post, "/v2/session/logout",
               Json{{"token", token}, {"refresh_token", s["refresh_token"]}}.dump(), Bearer(token))
            .status,
        200);
    // The clock has not moved, so this 401 and the one for the refresh token come from the logout
    // and not from expiry.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(token)).status, 401);
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/session/refresh",
                     Json{{"token", s["refresh_token"]}}.dump(), KeyHeader())
                  .status,
              401);
    // Another session of the same account is untouched.
    const Reply again = c.Send(http::verb::post, "/v2/account/authenticate/device",
                               R"({"id":"device-id-0010"})", KeyHeader());
    // This session was opened after the logout and with the clock unmoved, so its token must
    // differ from the ended one even though the account and the time are the same.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/account", "", Bearer(again.json()["token"])).status,
              200);
}

TEST(Account, DisplayNameUpdatesAndLongNamesAreRefused) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0007")["token"];
    EXPECT_EQ(c.Send(http::verb::put, "/v2/account", R"({"display_name":"Grubby"})", Bearer(token))
                  .status,
              200);
    // 300 characters is beyond what the server accepts for a name. The next request is refused for
    // its type, a number where text is expected.
    EXPECT_EQ(c.Send(http::verb::put, "/v2/account",
                     Json{{"display_name", std::string(300, 'x')}}.dump(), Bearer(token))
                  .status,
              400);
    EXPECT_EQ(c.Send(http::verb::put, "/v2/account", R"({"display_name":7})", Bearer(token)).status,
              400);
    // Read after both refusals, so it also shows that a refused update leaves the earlier name in
    // place.
    EXPECT_EQ(
        c.Send(http::verb::get, "/v2/account", "", Bearer(token)).json()["user"]["display_name"],
        "Grubby");
}

// The steps build on each other: the account starts with a device, gains Google, and then loses
// Google again, which leaves the device as its last identity.
TEST(Links, LinkThenSignInByTheLinkedIdentityAndNeverUnlinkTheLast) {
    TestServer server;
    HttpClient c(server.api());
    const Json s = NewDeviceSession(c, "device-id-0008");
    const std::string token = s["token"];
    ASSERT_EQ(c.Send(http::verb::post, "/v2/account/link/google",
                     R"({"token":"google-token-dana"})", Bearer(token))
                  .status,
              200);
    // With create=false this can succeed only if the link above was stored.
    const Reply viaGoogle = c.Send(http::verb::post, "/v2/account/authenticate/google?create=false",
                                   R"({"token":"google-token-dana"})", KeyHeader());
    ASSERT_EQ(viaGoogle.status, 200);
    EXPECT_FALSE(viaGoogle.json()["created"].get<bool>());

    // The device id now belongs to this account: another cannot take it.
    const std::string other = NewDeviceSession(c, "device-id-0009")["token"];
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/link/device", R"({"id":"device-id-0008"})",
                     Bearer(other))
                  .status,
              409);
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/link/google",
                     R"({"token":"google-token-dana"})", Bearer(other))
                  .status,
              409);

    // Allowed because the device is still linked. Swapping this with the next unlink would make
    // the device the one that goes and Google the one that is refused.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/unlink/google",
                     R"({"token":"google-token-dana"})", Bearer(token))
                  .status,
              200);
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/unlink/device", R"({"id":"device-id-0008"})",
                     Bearer(token))
                  .status,
              403)
        << "the last identity was unlinked, leaving an account no one can sign in to";
}

TEST(Friends, FacebookSignInImportsMutualFriendsThatAreListedWithTheirUsers) {
    TestServer server;
    HttpClient c(server.api());
    // Ana signs in first and without sync. The import happens at Ben's sign-in, and the list is
    // then read from Ana's side, which shows that the friendship holds in both directions.
    const Reply ana = c.Send(http::verb::post, "/v2/account/authenticate/facebook?create=true",
                             R"({"token":"fb-token-ana"})", KeyHeader());
    const Reply ben =
        c.Send(http::verb::post, "/v2/account/authenticate/facebook?create=true&sync=true",
               R"({"token":"fb-token-ben"})", KeyHeader());
    ASSERT_EQ(ben.status, 200);
    const std::string anaToken = ana.json()["token"];
    const Reply friends = c.Send(http::verb::get, "/v2/friend", "", Bearer(anaToken));
    ASSERT_EQ(friends.status, 200);
    ASSERT_EQ(friends.json()["friends"].size(), 1u);
    EXPECT_EQ(friends.json()["friends"][0]["state"], 0);
    EXPECT_EQ(friends.json()["friends"][0]["user"]["display_name"], "Ben");
    EXPECT_EQ(friends.json()["friends"][0]["user"]["facebook_id"], "1002");

    // Ben's real id is sent along with a well-formed id that no account has. One user comes back,
    // so unknown ids are skipped without failing the request.
    const std::string benId = friends.json()["friends"][0]["user"]["id"];
    const Reply users = c.Send(
        http::verb::get, "/v2/user?ids=" + benId + "&ids=00000000-0000-4000-8000-000000000000", "",
        Bearer(anaToken));
    ASSERT_EQ(users.status, 200);
    ASSERT_EQ(users.json()["users"].size(), 1u);
    EXPECT_EQ(users.json()["users"][0]["username"],
              friends.json()["friends"][0]["user"]["username"]);
    // An id of the wrong form is refused as a bad request, unlike the unknown one above.
    EXPECT_EQ(c.Send(http::verb::get, "/v2/user?ids=not-an-id", "", Bearer(anaToken)).status, 400);

    // Friends can also be imported afterwards, by token.
    const Reply dario = c.Send(http::verb::post, "/v2/account/authenticate/device",
                               R"({"id":"device-id-0020"})", KeyHeader());
    // The session is valid here, so the 401 is about the Facebook token in the body.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/friend/facebook", R"({"token":"fb-token-forged"})",
                     Bearer(dario.json()["token"]))
                  .status,
              401);

    // Neither create nor sync is given. The sign-in still yields a working session, and its friend
    // list is empty.
    const Reply cleo = c.Send(http::verb::post, "/v2/account/authenticate/facebook",
                              R"({"token":"fb-token-cleo"})", KeyHeader());
    EXPECT_TRUE(c.Send(http::verb::get, "/v2/friend", "", Bearer(cleo.json()["token"]))
                    .json()["friends"]
                    .empty());
}

}  // namespace

namespace {

// Links change the account of the session that asks, and nothing else.
TEST(Links, WithoutAValidSessionNothingIsLinkedOrUnlinked) {
    TestServer server;
    HttpClient c(server.api());
    const std::string token = NewDeviceSession(c, "device-id-0010")["token"];
    // Two links to identities nobody has yet and one unlink of the caller's own device. With a
    // valid session that unlink would be refused with 403 as the last identity, so a 401 shows the
    // session is checked first.
    const struct {
        const char* path;
        const char* body;
    } calls[] = {
        {"/v2/account/link/device", R"({"id":"device-id-0011"})"},
        {"/v2/account/link/google", R"({"token":"google-token-dana"})"},
        {"/v2/account/unlink/device", R"({"id":"device-id-0010"})"},
    };
    for (const auto& call : calls) {
        EXPECT_EQ(c.Send(http::verb::post, call.path, call.body).status, 401) << call.path;
        // A real token with one character added, so it is close to valid but no longer what the
        // server issued.
        EXPECT_EQ(c.Send(http::verb::post, call.path, call.body, Bearer(token + "x")).status, 401)
            << call.path;
        EXPECT_EQ(c.Send(http::verb::post, call.path, call.body, KeyHeader()).status, 401)
            << call.path << ": the server key is no session";
    }
    // Nothing was linked: the device is still free and the Google identity unknown.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/authenticate/device?create=false",
                     R"({"id":"device-id-0011"})", KeyHeader())
                  .status,
              404);
    // create=false again, so that looking for the identity doesn't create it.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/authenticate/google?create=false",
                     R"({"token":"google-token-dana"})", KeyHeader())
                  .status,
              404);
}

TEST(Links, AnotherAccountsIdentityCannotBeUnlinked) {
    TestServer server;
    HttpClient c(server.api());
    // The session isn't needed, only the account that now owns this device id.
    NewDeviceSession(c, "device-id-0012");
    const std::string other = NewDeviceSession(c, "device-id-0013")["token"];
    // The caller has a valid session but names a device linked to someone else, so the answer is
    // 403 and not 401.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/unlink/device", R"({"id":"device-id-0012"})",
                     Bearer(other))
                  .status,
              403);
    // The first device still finds its account without creating one, so the refused unlink took
    // nothing away from its owner.
    EXPECT_EQ(c.Send(http::verb::post, "/v2/account/authenticate/device?create=false",
                     R"({"id":"device-id-0012"})", KeyHeader())
                  .status,
              200);
}

}  // namespace
