/*
 * Evaluates animation curves at chosen times and compares them with values worked out by hand,
 * then checks key insertion and the JSON form. A curve is a list of keys in time order, each
 * holding time, value, incoming tangent and outgoing tangent. Between two keys the value follows a
 * cubic shaped by the tangents; outside them the wrap modes decide. Two helper curves, one that
 * overshoots and one with a step, serve several tests.
 */
#include "engine/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

AnimationCurve overshoot() {
    // A pop: rises past 1, settles back on 1.
    return AnimationCurve({{0, 0, 0, 4}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}});
}

// An infinite tangent turns a segment into a step: the value stays 0 until the key at 0.5, then
// jumps to 1. The second segment has flat tangents and eases from 1 to 2.
AnimationCurve steps() {
    return AnimationCurve({{0, 0, 0, INFINITY}, {0.5f, 1, INFINITY, 0}, {1, 2, 0, 0}});
}

struct Case {
    // Printed on failure to tell which row broke.
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesKeysAndBetween) {
    // With flat tangents the cubic is 3t² - 2t³, so at 0.25 the ease gives 0.1875 - 0.03125 =
    // 0.15625. Times outside the keys hold the nearest end value, and a curve without keys gives
    // 0.
    const Case cases[] = {
        {"linear start", AnimationCurve::linear(0, 0, 1, 1), 0, 0},
        {"linear quarter", AnimationCurve::linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear end", AnimationCurve::linear(0, 0, 1, 1), 1, 1},
        {"linear off origin", AnimationCurve::linear(1, 2, 3, 6), 2, 4},
        {"ease middle", AnimationCurve::easeInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease slow start", AnimationCurve::easeInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease end", AnimationCurve::easeInOut(0, 0, 1, 1), 1, 1},
        // outTangent 1 over a 2 s segment: m0 = 2, so 0.125 * 2 + 0.5.
        {"tangent scaled by segment", AnimationCurve({{0, 0, 0, 1}, {2, 1, 0, 0}}), 1, 0.75f},
        {"overshoot key", overshoot(), 0.6f, 1.2f},
        {"overshoot settles", overshoot(), 1, 1},
        {"clamp before", AnimationCurve::linear(0, 0.2f, 1, 0.8f), -5, 0.2f},
        {"clamp after", AnimationCurve::linear(0, 0.2f, 1, 0.8f), 7, 0.8f},
        {"step holds left", steps(), 0.49f, 0},
        {"step at key", steps(), 0.5f, 1},
        {"after step is smooth", steps(), 0.75f, 1.5f},
        {"constant", AnimationCurve::constant(0, 1, 3), 0.4f, 3},
        {"one key", AnimationCurve({{0.5f, 7, 1, 1}}), -1, 7},
        {"no keys", AnimationCurve(), 0.5f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-6f) << c.what;
    }
}

TEST(AnimationCurve, EaseInOutIsSymmetric) {
    auto ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    // A step of 1/16 is exact in binary, so t lands on 1 without drift and both ends are tested.
    for (float t = 0; t <= 1.0f; t += 0.0625f) {
        EXPECT_NEAR(ease(t) + ease(1 - t), 1.0f, 1e-6f) << t;
    }
}

TEST(AnimationCurve, OvershootGoesPastOneBetweenKeys) {
    auto pop = overshoot();
    float peak = 0;
    // The samples need not hit the key at 0.6 exactly; the curve is flat there, so those close by
    // are already near 1.2.
    for (float t = 0; t <= 1.0f; t += 0.01f)
        peak = std::max(peak, pop(t));
    EXPECT_GT(peak, 1.0f);
}

TEST(AnimationCurve, WrapModesRepeatOutsideTheKeys) {
    auto loop = AnimationCurve::linear(0, 0, 1, 1);
    // Looping keeps the fractional part: 1.25 becomes 0.25, and -0.25 counts back from the end to
    // 0.75.
    loop.preWrapMode = loop.postWrapMode = eng::WrapMode::Loop;
    EXPECT_NEAR(loop(1.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(loop(-0.25f), 0.75f, 1e-6f);
    auto ping = AnimationCurve::linear(0, 0, 1, 1);
    // Every second pass runs backwards: 1.25 is a quarter into the way back, so 0.75, and 2.25 is
    // going forward again at 0.25.
    ping.postWrapMode = eng::WrapMode::PingPong;
    EXPECT_NEAR(ping(1.25f), 0.75f, 1e-6f);
    EXPECT_NEAR(ping(2.25f), 0.25f, 1e-6f);
    // NaN fails every comparison and fits no range, yet the result must be an ordinary number.
    EXPECT_NEAR(ping(NAN), 0.0f, 1e-6f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c({{0, 0}, {1, 1}});
    // The result is the index where the key landed: 0.5 goes between the two keys, and 2 goes
    // after all three.
    EXPECT_EQ(c.addKey({0.5f, 5}), 1);
    EXPECT_EQ(c.addKey({2, 2}), 3);
    ASSERT_EQ(c.length(), 4);
    EXPECT_EQ(c.keys()[1].value, 5);
    EXPECT_EQ(c(0.5f), 5);
}

TEST(AnimationCurve, ReadsJsonWithMissingTangentsAsZero) {
    auto j = nlohmann::json::parse(
        R"({"keys":[{"time":1,"value":1},{"time":0,"value":0,"outTangent":2}]})");
    auto curve = eng::curveFromJson(j);
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->length(), 2);
    EXPECT_EQ(curve->keys()[0], (Keyframe{0, 0, 0, 2}));  // sorted by time
    EXPECT_EQ(curve->keys()[1], (Keyframe{1, 1, 0, 0}));
}

TEST(AnimationCurve, JsonRoundTripKeepsStepsAndWrapModes) {
    auto c = steps();
    c.postWrapMode = eng::WrapMode::PingPong;
    auto j = eng::curveToJson(c);
    // JSON has no number for infinity, so a step's tangent is written as a string; as a plain
    // number it would be lost and the step with it.
    EXPECT_EQ(j["keys"][0]["outTangent"], "Infinity");
    // Going through text, not just the JSON object, proves that the written form can be read back.
    auto back = eng::curveFromJson(nlohmann::ordered_json::parse(j.dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->keys(), c.keys());
    EXPECT_EQ(back->postWrapMode, eng::WrapMode::PingPong);
    EXPECT_EQ(back->preWrapMode, eng::WrapMode::Clamp);
}

TEST(AnimationCurve, BadJsonLogsAndGivesNothing) {
    // Each entry breaks one rule: not an object, no keys, no time, a text value, a boolean
    // tangent, an infinite time, an unknown wrap mode. "Infinity" is fine for a tangent but not
    // for a time.
    const char* bad[] = {
        R"([1,2])",
        R"({"frames":[]})",
        R"({"keys":[{"value":1}]})",
        R"({"keys":[{"time":0,"value":"high"}]})",
        R"({"keys":[{"time":0,"value":0,"inTangent":true}]})",
        R"({"keys":[{"time":"Infinity","value":0}]})",
        R"({"keys":[],"postWrapMode":"bounce"})",
    };
    for (const char* text : bad) {
        eng::LogCapture log;
        EXPECT_FALSE(eng::curveFromJson(nlohmann::json::parse(text))) << text;
        EXPECT_TRUE(log.containsPart("[AnimationCurve] Bad curve data: ")) << text;
    }
}

}  // namespace
