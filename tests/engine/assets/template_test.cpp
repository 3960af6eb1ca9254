/*
 * Checks that parsing template text yields a template for a JSON object, and null plus a logged
 * error for anything else, without letting a parser exception out.
 */
#include "engine/assets/template.h"

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

TEST(TemplateParse, ObjectRootParses) {
    auto t = eng::Template::parse("Card", R"({"name": "Card", "children": []})");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Card");
    EXPECT_EQ(t->root.at("name"), "Card");
    // Parsing text alone ties the template to no package.
    EXPECT_TRUE(t->package.expired());
}

TEST(TemplateParse, BadTextGivesNullAndAnError) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The array is valid JSON but has the wrong root type, hence its different message.
    const Case cases[] = {
        {"{\"name\": ", "Template 'Card' is not valid JSON"},
        {"", "Template 'Card' is not valid JSON"},
        {"[1, 2]", "Template 'Card' must be a JSON object"},
        // Found by fuzz_templates: the parser's number overflow escaped.
        {"{\"name\": 1e999}", "Template 'Card' is not valid JSON"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so an earlier case's error cannot satisfy this one.
        eng::LogCapture log;
        EXPECT_EQ(eng::Template::parse("Card", c.text), nullptr) << c.text;
        EXPECT_TRUE(log.containsPart(c.line)) << c.text;
    }
}

}  // namespace
