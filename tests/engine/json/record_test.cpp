/*
 * Checks how records with declared field lists are written to JSON text and read back. The sample
 * types cover numbers, enums, nested records, containers and ordered maps, and filledSave supplies
 * one instance with awkward values in its fields. Writing goes from record to text or to a Json
 * value. Reading either starts from a default record or lays a document over an existing one, and
 * a failed read must leave that record as it was. Errors come back in the status, while tolerated
 * oddities are logged as warnings.
 */
#include "engine/json/record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log.h"

namespace {

// Stored as its number, so the gap between 1 and 7 shows that values are written and not
// positions.
enum class Spice : std::int32_t { None = 0, Salt = 1, Pepper = 7 };

struct Item {
    int id = 0;
    std::string name;
    ENG_FIELDS(id, name)
    bool operator==(const Item&) const = default;
};

struct BaseRecord {
    std::string saveTimestamp = "t0";
    ENG_FIELDS(saveTimestamp)
    bool operator==(const BaseRecord&) const = default;
};

// The defaults here are part of the expected text in the compact-output test, and the order in the
// field list decides the order of the JSON keys. A field added to the struct must also be added to
// that list, or it will not be saved.
struct Save : BaseRecord {
    bool flagIsMale = false;
    std::int8_t tiny = 0;
    std::uint64_t big = 0;
    int count = 5;
    float speed = 1.5f;
    double ratio = 0.25;
    std::string title = "chef";
    Spice spice = Spice::Salt;
    Item best{1, "soup"};
    std::vector<int> scores;
    std::array<float, 2> offset{};
    std::list<std::string> tags;
    std::optional<int> rank;
    eng::SerialMap<int, Item> items;
    eng::SerialMap<Spice, int> spices;
    ENG_FIELDS_BASE(BaseRecord, flagIsMale, tiny, big, count, speed, ratio, title, spice, best,
                    scores, offset, tags, rank, items, spices)
    bool operator==(const Save&) const = default;
};

// A key that is not a valid member name, written by hand.
struct Keyed {
    std::vector<int> keys;
    template <class V>
    void visitFields(V&& v) {
        v("m_keys", keys);
    }
};

// One-field records keep the expected text short, so the number tests can compare the whole
// output.
struct OneFloat {
    float f = 0;
    ENG_FIELDS(f)
};

struct OneDouble {
    double d = 0;
    ENG_FIELDS(d)
};

// Starts with old entries, so a test can tell whether a replaced item kept anything from its
// predecessor.
struct Holder {
    std::vector<Item> list{{7, "old"}};
    eng::SerialMap<int, Item> map{{1, {1, "old"}}};
    ENG_FIELDS(list, map)
};

struct Ints {
    std::int8_t small = 0;
    ENG_FIELDS(small)
};

// Callers compare against a fresh call to this, so it has to return the same values each time.
Save filledSave() {
    Save s;
    s.saveTimestamp = "2024-05-01 10:00";
    s.flagIsMale = true;
    s.tiny = -128;
    // The largest 64-bit value has no exact double, so it survives only if integers are not passed
    // through floating point.
    s.big = std::numeric_limits<std::uint64_t>::max();
    // This is 2^24 + 1, the first whole number a float cannot hold.
    s.count = 16777217;
    s.speed = 0.1f;
    s.ratio = 1.0 / 3.0;
    s.title = "caf\xc3\xa9 \"quoted\"\n";
    s.spice = Spice::Pepper;
    s.best = {9, "pie"};
    s.scores = {3, -1, 2};
    s.offset = {-0.0f, 2.5f};
    s.tags = {"hot", "new"};
    s.rank = 4;
    // Keys go in as 30, 10, 20 so that neither sorted nor reversed order can pass for insertion
    // order.
    s.items.insert(30, {30, "c"});
    s.items.insert(10, {10, "a"});
    s.items.insert(20, {20, "b"});
    s.spices.insert(Spice::Pepper, 2);
    s.spices.insert(Spice::None, 1);
    return s;
}

TEST(JsonRecord, WritesCompactFieldsInDeclaredOrderBaseFirst) {
    EXPECT_EQ(eng::toJson(Save{}),
              R"({"saveTimestamp":"t0","flagIsMale":false,"tiny":0,"big":0,"count":5,)"
              R"("speed":1.5,"ratio":0.25,"title":"chef","spice":1,"best":{"id":1,"name":"soup"},)"
              R"("scores":[],"offset":[0,0],"tags":[],"rank":null,)"
              R"("items":{"m_keys":[],"m_values":[]},"spices":{"m_keys":[],"m_values":[]}})");
}

TEST(JsonRecord, MapsWriteParallelArraysInInsertionOrder) {
    const std::string text = eng::toJson(filledSave());
    EXPECT_NE(text.find(R"("items":{"m_keys":[30,10,20],"m_values":[{"id":30,"name":"c"},)"
                        R"({"id":10,"name":"a"},{"id":20,"name":"b"}]})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("spices":{"m_keys":[7,0],"m_values":[2,1]})"), std::string::npos)
        << text;
}

TEST(JsonRecord, RoundTripKeepsEveryFieldAndMapOrder) {
    const Save original = filledSave();
    eng::JsonResult<Save> back = eng::fromJson<Save>(eng::toJson(original));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, original);
    // Comparing with == treats -0.0 and 0.0 as equal, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(back.value->offset[0]));
    std::vector<int> order;
    for (const auto& [key, item] : back.value->items)
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<int>{30, 10, 20}));
}

TEST(JsonRecord, HandWrittenKeyIsUsedVerbatim) {
    Keyed k{{4, 5}};
    EXPECT_EQ(eng::toJson(k), R"({"m_keys":[4,5]})");
    Keyed read;
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"m_keys":[1]})", read));
    EXPECT_EQ(read.keys, (std::vector<int>{1}));
}

// Pairs a float with the exact text expected for it.
struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonRecord, FloatsPrintShortestAndReadBackBitExact) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {1.0f, "1"},
        {1e-45f, "1e-45"},                   // smallest subnormal
        {1.17549435e-38f, "1.1754944e-38"},  // smallest normal
        {3.4028235e38f, "3.4028235e+38"},    // largest
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216"},
        {7.038531e-26f, "7.038531e-26"},  // rounds wrongly via a plain double cast
        {1e-4f, "1e-04"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = eng::toJson(OneFloat{c.value});
        EXPECT_EQ(text, std::string(R"({"f":)") + c.text + "}");
        eng::JsonResult<OneFloat> back = eng::fromJson<OneFloat>(text);
        ASSERT_TRUE(back) << back.error;
        // Bits are compared because == would accept a lost minus sign on zero.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.value->f),
                  std::bit_cast<std::uint32_t>(c.value));
    }
}

// Samples the 32-bit patterns at an odd step, so low and high bits both vary. That gives about
// 65,500 patterns; roughly one in 128 is NaN or infinity and is skipped, which leaves enough to
// pass the final count.
TEST(JsonRecord, FloatsRoundTripAcrossTheBitPatterns) {
    int checked = 0;
    // The counter is 64 bits wide because a 32-bit one would wrap past 0xffffffff and the loop
    // would never end.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Non-finite values are written as 0, so they cannot come back with the same bits.
        if (!std::isfinite(f)) continue;
        eng::JsonResult<OneFloat> back = eng::fromJson<OneFloat>(eng::toJson(OneFloat{f}));
        ASSERT_TRUE(back) << back.error;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.value->f), bits) << f;
        ++checked;
    }
    EXPECT_GT(checked, 60000);
}

TEST(JsonRecord, DoublesRoundTripBitExact) {
    // The literal 9007199254740993.0 is 2^53 + 1 and already rounds to 2^53 at compile time; the
    // test is about the stored double, not the literal's digits.
    const double cases[] = {0.1,
                            1.0 / 3.0,
                            -0.0,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            9007199254740993.0,
                            1e21,
                            123456789012345678.0};
    for (double d : cases) {
        SCOPED_TRACE(d);
        const std::string text = eng::toJson(OneDouble{d});
        eng::JsonResult<OneDouble> back = eng::fromJson<OneDouble>(text);
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.value->d), std::bit_cast<std::uint64_t>(d))
            << text;
    }
    EXPECT_EQ(eng::toJson(OneDouble{0.1}), R"({"d":0.1})");
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsZeroWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float f : {nan, inf, -inf}) {
        // A new capture for each value, so a warning from an earlier pass cannot satisfy the
        // check.
        eng::LogCapture log;
        EXPECT_EQ(eng::toJson(OneFloat{f}), R"({"f":0})");
        EXPECT_TRUE(log.contains("JSON: non-finite number at 'f' written as 0"));
        EXPECT_EQ(eng::toJson(OneDouble{static_cast<double>(f)}), R"({"d":0})");
    }
    Save s;
    // The warning gives the path down to the array index, not just the field name.
    s.offset[1] = nan;
    eng::LogCapture log;
    eng::toJson(s);
    EXPECT_TRUE(log.contains("JSON: non-finite number at 'offset[1]' written as 0"));
}

TEST(JsonRecord, OverlayKeepsMissingFieldsAndIgnoresUnknownKeys) {
    Save s = filledSave();
    const Save before = s;
    // The nested best object holds a name but no id, so its id stays 9 while its name changes to
    // tart.
    eng::JsonStatus status = eng::fromJsonOverwrite(
        R"({"count":2,"unknown":{"deep":[1,2]},"best":{"name":"tart"},"scores":[8]})", s);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.best.id, before.best.id);  // nested record is laid over in place
    EXPECT_EQ(s.best.name, "tart");
    EXPECT_EQ(s.scores, (std::vector<int>{8}));  // arrays are replaced whole
    EXPECT_EQ(s.title, before.title);
    EXPECT_EQ(s.items, before.items);
}

// Found by the fuzz targets of the save records, level files and match
// messages: a number past a double's range threw out of the reader and
// ended the process.
TEST(JsonRecord, ANumberPastTheDoublesRangeIsMalformedNotACrash) {
    // The number sits in a field, in a nested record and in a bare array. The array must fail as
    // malformed too, before its wrong top-level type is considered.
    for (const char* text : {R"({"count":1e999})", R"({"best":{"id":-9e99999}})", "[1e400]"}) {
        Save s = filledSave();
        const Save before = s;
        const eng::JsonStatus status = eng::fromJsonOverwrite(text, s);
        EXPECT_FALSE(status) << text;
        EXPECT_NE(status.error.find("malformed JSON"), std::string::npos) << status.error;
        EXPECT_EQ(s, before) << text;
    }
    EXPECT_FALSE(eng::parseJson("9999999999e99999992"));
}

TEST(JsonRecord, FromJsonStartsFromADefaultRecord) {
    eng::JsonResult<Save> r = eng::fromJson<Save>(R"({"title":"cook","rank":2})");
    ASSERT_TRUE(r) << r.error;
    Save expected;
    expected.title = "cook";
    expected.rank = 2;
    EXPECT_EQ(*r.value, expected);

    Save s = filledSave();
    // An explicit null clears an optional, whereas a missing key would have left the 4 in place.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"rank":null})", s));
    EXPECT_FALSE(s.rank.has_value());
}

// Unlike a nested record, a container's elements are built anew: the missing id becomes 0 rather
// than the old 7 in the list or the old 1 in the map, even though key 1 was already there.
TEST(JsonRecord, ArrayItemsAndMapValuesStartFromDefaults) {
    Holder h;
    ASSERT_TRUE(eng::fromJsonOverwrite(
        R"({"list":[{"name":"x"}],"map":{"m_keys":[1],"m_values":[{"name":"y"}]}})", h));
    EXPECT_EQ(h.list, (std::vector<Item>{{0, "x"}}));
    EXPECT_EQ(h.map.at(1), (Item{0, "y"}));
}

struct IntCase {
    const char* json;
    bool ok;
    std::int64_t expected;
};

// The target is 8 bits wide, so 1e2 is accepted as 100 and 128 is refused. What counts is the
// value, not the spelling: 3.0 passes and 3.5 does not.
TEST(JsonRecord, IntegersAcceptWholeFloatsAndRejectTheRest) {
    const IntCase cases[] = {
        {"3", true, 3},      {"3.0", true, 3},   {"1e2", true, 100}, {"-128", true, -128},
        {"-0.0", true, 0},   {"3.5", false, 0},  {"128", false, 0},  {"-129.0", false, 0},
        {"\"3\"", false, 0}, {"true", false, 0}, {"null", false, 0}, {"[1]", false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.json);
        // The 42 lies outside the accepted results, so a rejected number that still wrote
        // something would show.
        Ints v{42};
        eng::JsonStatus st = eng::fromJsonOverwrite(std::string(R"({"small":)") + c.json + "}", v);
        EXPECT_EQ(st.ok, c.ok) << st.error;
        EXPECT_EQ(v.small, c.ok ? c.expected : 42);
    }
}

TEST(JsonRecord, WideIntegersAndEnumsKeepTheirExactValues) {
    Save s;
    // The map key 1.0 is a whole float and must resolve to Spice::Salt, so enum keys follow the
    // same rule as integer fields.
    ASSERT_TRUE(eng::fromJsonOverwrite(
        R"({"big":18446744073709551615,"count":16777217,"spice":7,"spices":{"m_keys":[1.0],"m_values":[3]}})",
        s));
    EXPECT_EQ(s.big, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(s.count, 16777217);
    EXPECT_EQ(s.spice, Spice::Pepper);
    EXPECT_EQ(s.spices.at(Spice::Salt), 3);

    eng::JsonStatus st = eng::fromJsonOverwrite(R"({"big":-1})", s);
    EXPECT_FALSE(st);
    EXPECT_EQ(st.error, "'big': -1 does not fit in [0, 18446744073709551615]");
}

struct BadCase {
    const char* json;
    const char* error;  // exact, or the start of it for parser messages
};

// Most cases set count to 1 before the faulty part. If the reader wrote straight into the record,
// count would end as 1 instead of 16777217, and the comparison with a fresh filledSave would fail.
TEST(JsonRecord, BadDocumentsFailAndChangeNothing) {
    const BadCase cases[] = {
        {"", "malformed JSON: "},
        {R"({"count":)", "malformed JSON: "},
        {R"({"count":1} extra)", "malformed JSON: "},
        {R"([1,2])", "the top level: expected an object, got an array"},
        {R"("text")", "the top level: expected an object, got the string \"text\""},
        // earlier keys that did apply are rolled back too
        {R"({"count":1,"title":7})", "'title': expected a string, got 7"},
        {R"({"count":1,"flagIsMale":1})", "'flagIsMale': expected true or false, got 1"},
        {R"({"count":1,"best":[1]})", "'best': expected an object, got an array"},
        {R"({"count":1,"scores":[1,"2"]})",
         "'scores[1]': expected an integer, got the string \"2\""},
        {R"({"count":1,"offset":[1]})", "'offset': expected 2 items, got 1"},
        {R"({"count":1,"speed":1e39})", "'speed': 1e+39 is out of range for a float"},
        {R"({"count":1,"items":{"m_keys":[1,2],"m_values":[{"id":1},{"id":"x"}]}})",
         "'items.m_values[1].id': expected an integer, got the string \"x\""},
        {R"({"count":1,"items":{"m_keys":[1,1],"m_values":[{},{}]}})",
         "'items.m_keys[1]': duplicate key 1"},
        {R"({"count":1,"items":{"m_keys":1,"m_values":[]}})",
         "'items.m_keys': expected an array, got 1"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.json);
        Save s = filledSave();
        eng::LogCapture log;
        eng::JsonStatus st = eng::fromJsonOverwrite(c.json, s);
        EXPECT_FALSE(st);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(st.error.rfind(c.error, 0), 0u) << st.error;
        EXPECT_EQ(s, filledSave());
        EXPECT_TRUE(log.lines().empty());  // the caller logs, with its own context
        EXPECT_FALSE(eng::fromJson<Save>(c.json));
    }
}

TEST(JsonRecord, TinyFloatsBecomeZero) {
    // Starts at 5 so that an untouched field cannot pass for a zero.
    OneFloat v{5};
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"f":-1e-50})", v));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(v.f), std::bit_cast<std::uint32_t>(-0.0f));
}

// Arrays of unequal length, or with one side missing, are tolerated with a warning: the read
// succeeds and the old entries stay. A duplicate key or a bad value, by contrast, fails the whole
// read.
TEST(JsonRecord, DictionaryWhoseArraysDoNotPairUpIsKept) {
    const char* cases[] = {
        R"({"items":{"m_keys":[1,2],"m_values":[{}]}})",
        R"({"items":{"m_keys":[1]}})",
        R"({"items":{"m_values":[{}]}})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        Save s = filledSave();
        eng::LogCapture log;
        ASSERT_TRUE(eng::fromJsonOverwrite(json, s));
        EXPECT_EQ(s.items, filledSave().items);
        EXPECT_TRUE(log.containsPart("'items': "));
        EXPECT_TRUE(log.containsPart("do not pair up; dictionary left unchanged"));
    }
    Save s = filledSave();
    // Two empty arrays do pair up, so this empties the map.
    ASSERT_TRUE(eng::fromJsonOverwrite(R"({"items":{"m_keys":[],"m_values":[]}})", s));
    EXPECT_TRUE(s.items.empty());
}

TEST(JsonRecord, RecordsEmbedInLargerDocuments) {
    eng::Json message = eng::Json::object();
    message["op"] = 3;
    message["player"] = eng::toJsonValue(filledSave());
    message["list"] = eng::toJsonValue(std::vector<Item>{{1, "a"}});
    const std::string text = eng::dumpJson(message);
    // The op key comes first although list would sort before it, so objects keep the order in
    // which keys were added.
    EXPECT_EQ(text.rfind(R"({"op":3,"player":{"saveTimestamp":)", 0), 0u) << text;

    eng::JsonResult<eng::Json> parsed = eng::parseJson(text);
    ASSERT_TRUE(parsed) << parsed.error;
    // Reads from the reparsed text, not from the message built above, so the record has passed
    // through both dump and parse.
    eng::JsonResult<Save> player = eng::fromJsonValue<Save>((*parsed.value)["player"]);
    ASSERT_TRUE(player) << player.error;
    EXPECT_EQ(*player.value, filledSave());
    auto list = eng::fromJsonValue<std::vector<Item>>((*parsed.value)["list"]);
    ASSERT_TRUE(list) << list.error;
    EXPECT_EQ(*list.value, (std::vector<Item>{{1, "a"}}));
}

}  // namespace
