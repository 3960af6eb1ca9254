/*
 * Checks the readers that pull typed values out of a JSON object by key, each taking a default to
 * return when the key gives nothing usable. The tests separate two failures: a missing key gives
 * the default without a word, while a key whose value has the wrong shape gives the default and
 * logs a line. Each test holds a log capture across its reads so that it can check the silence or
 * count the warnings.
 */
#include "engine/assets/template_fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

using nlohmann::json;

TEST(TemplateFields, ReadsWellFormedValues) {
    json f = json::parse(R"({"n": 2.5, "i": 3, "b": true, "s": "hi", "v2": [1, 2], "v3": [1, 2, 3],
                            "v3short": [4, 5], "rgb": [0.5, 0.25, 1], "rgba": [0, 0, 0, 0.5],
                            "hex": "#FF000080"})");
    eng::LogCapture log;
    EXPECT_FLOAT_EQ(eng::jsonFloat(f, "n", 0), 2.5f);
    EXPECT_FLOAT_EQ(eng::jsonFloat(f, "i", 0), 3.0f);
    EXPECT_EQ(eng::jsonInt(f, "i", 0), 3);
    EXPECT_TRUE(eng::jsonBool(f, "b", false));
    EXPECT_EQ(eng::jsonString(f, "s"), "hi");
    EXPECT_EQ(eng::jsonVec2(f, "v2", {}), eng::Vec2(1, 2));
    EXPECT_EQ(eng::jsonVec3(f, "v3", {}), eng::Vec3(1, 2, 3));
    // Two numbers are enough for a Vec3: x and y come from the array, and z keeps the default's 9.
    EXPECT_EQ(eng::jsonVec3(f, "v3short", {0, 0, 9}), eng::Vec3(4, 5, 9));
    EXPECT_EQ(eng::jsonColor(f, "rgb", {}), eng::Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(eng::jsonColor(f, "rgba", {}), eng::Color(0, 0, 0, 0.5f));
    // Hex digits are read as RGBA bytes, so the final 80 is alpha 128.
    EXPECT_EQ(eng::jsonColor(f, "hex", {}), eng::Color::fromBytes(255, 0, 0, 128));
    EXPECT_TRUE(log.lines().empty());
}

TEST(TemplateFields, MissingKeysFallBackQuietly) {
    json f = json::object();
    eng::LogCapture log;
    EXPECT_EQ(eng::jsonInt(f, "x", 7), 7);
    EXPECT_EQ(eng::jsonString(f, "x", "d"), "d");
    EXPECT_EQ(eng::jsonVec2(json::array(), "x", {1, 1}), eng::Vec2(1, 1));  // not even an object
    EXPECT_TRUE(log.lines().empty());
}

TEST(TemplateFields, WrongShapesWarnAndFallBack) {
    json f = json::parse(R"({"v": [1, "2"], "c": "#12", "i": 1.5, "b": 1, "s": 4, "n": "x"})");
    eng::LogCapture log;
    EXPECT_EQ(eng::jsonVec2(f, "v", {9, 9}), eng::Vec2(9, 9));
    // The same field fails again as a Vec3, because its second element is a string, and none of
    // its parts are used.
    EXPECT_EQ(eng::jsonVec3(f, "v", {9, 9, 9}), eng::Vec3(9, 9, 9));
    EXPECT_EQ(eng::jsonColor(f, "c", eng::Color::black()), eng::Color::black());
    EXPECT_EQ(eng::jsonInt(f, "i", 2), 2);
    EXPECT_FALSE(eng::jsonBool(f, "b", false));
    EXPECT_EQ(eng::jsonString(f, "s", "d"), "d");
    EXPECT_FLOAT_EQ(eng::jsonFloat(f, "n", 1), 1.0f);
    // One line for each of the seven reads above; 'v' is read twice and warns both times.
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_TRUE(log.contains("Field 'v' should be 2 numbers but is [1,\"2\"]; using the default"));
}

}  // namespace
