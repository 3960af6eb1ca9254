/*
 * Checks how a recorder stores named calls with their parameters, mirrors them into a journal and
 * makes chosen calls throw. The calls enter through a small fake service whose one method passes
 * everything on to the recorder's base. Several services can share one journal, which prefixes
 * each call with its service's name and tells an observer as calls arrive.
 */
#include "platform/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::CallJournal;
using platform::CallRecorder;
using platform::RecordedCall;
using platform::ServiceError;

struct FakeService : CallRecorder {
    explicit FakeService(std::string name) : CallRecorder(std::move(name)) {}
    void call(std::string name, platform::Params params = {}) {
        record(std::move(name), std::move(params));
    }
};

TEST(CallRecorderTest, KeepsCallsInOrderWithTheirParameters) {
    FakeService ads("advertising");
    ads.call("init", {{"appKey", "k1"}, {"adUnit", "a"}, {"adUnit", "b"}});
    ads.call("validateIntegration");
    ads.call("init", {{"appKey", "k2"}});
    EXPECT_EQ(ads.count("init"), 2);
    EXPECT_TRUE(ads.called("validateIntegration"));
    EXPECT_FALSE(ads.called("getOfferwallCredits"));
    EXPECT_EQ(ads.last("init")->param("appKey"), "k2");
    EXPECT_EQ(ads.calls("init")[0].param("adUnit"), "a");  // the first of repeated keys
    EXPECT_EQ(ads.calls()[1].name, "validateIntegration");
    // A missing parameter reads as an empty string, while last() on a call never made gives an
    // empty result.
    EXPECT_EQ(ads.last("init")->param("missing"), "");
    EXPECT_FALSE(ads.last("nothing"));
}

TEST(CallRecorderTest, JournalKeepsTheOrderAcrossServicesAndShowsEachCallAsItHappens) {
    // Declared before the services, so it is destroyed after them; they are given its address.
    CallJournal journal;
    FakeService ads("advertising"), attribution("attribution");
    ads.setJournal(&journal);
    attribution.setJournal(&journal);
    std::vector<int> adsCountSeen;
    // Counts init calls from inside the notification: the first 1 shows that the call is already
    // stored when the observer runs, and the other two calls leave the count alone.
    journal.setObserver([&](const RecordedCall&) { adsCountSeen.push_back(ads.count("init")); });
    ads.call("init");
    attribution.call("setDevKey");
    ads.call("validateIntegration");
    EXPECT_EQ(journal.names(),
              (std::vector<std::string>{"advertising.init", "attribution.setDevKey",
                                        "advertising.validateIntegration"}));
    EXPECT_EQ(adsCountSeen, (std::vector<int>{1, 1, 1}));
}

TEST(CallRecorderTest, AFailingCallIsRecordedThenThrowsUntilCleared) {
    CallJournal journal;
    FakeService attribution("attribution");
    attribution.setJournal(&journal);
    attribution.failCalls("initSDK", "no network");
    try {
        attribution.call("initSDK");
        FAIL() << "expected a ServiceError";
    } catch (const ServiceError& e) {
        EXPECT_STREQ(e.what(), "attribution.initSDK: no network");
    }
    // The failure is tied to the name initSDK, so another call on the same service goes through.
    EXPECT_NO_THROW(attribution.call("setDevKey"));
    EXPECT_EQ(journal.names().size(), 2u);
    attribution.clearFailures();
    EXPECT_NO_THROW(attribution.call("initSDK"));
    // One call that threw plus one after clearing gives 2.
    EXPECT_EQ(attribution.count("initSDK"), 2);
}

}  // namespace
