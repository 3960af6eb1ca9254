/*
 * Checks how ScreenTemplate::from turns an engine template into a screen template, or into null
 * when no component in it is a registered screen type. The templates are parsed from short JSON
 * texts, all under the name "Named", which serves as the id when the screen entry has none.
 */
#include "pw/screens/ScreenTemplate.h"

#include <gtest/gtest.h>

#include "pw/screens/ScreenFixture.h"

namespace {

using screens_test::ScreenFixture;

// The shared fixture is needed for its constructor, which registers the screen component types
// that from() recognises.
class ScreenTemplateTest : public ScreenFixture {};

std::shared_ptr<const eng::Template> tmpl(const char* text) {
    return eng::Template::parse("Named", text);
}

TEST_F(ScreenTemplateTest, IdComesFromTheScreenEntryElseTheTemplateName) {
    auto withId = pw::ScreenTemplate::from(
        tmpl(R"({"components": [{"type": "Image"}, {"type": "Screen", "id": "LogosScreen"}]})"));
    ASSERT_NE(withId, nullptr);
    EXPECT_EQ(withId->id, "LogosScreen");

    auto withoutId = pw::ScreenTemplate::from(tmpl(R"({"components": [{"type": "Screen"}]})"));
    ASSERT_NE(withoutId, nullptr);
    EXPECT_EQ(withoutId->id, "Named");
}

TEST_F(ScreenTemplateTest, TemplateWithoutAScreenComponentIsNoScreen) {
    // In order: no component list, no screen among the components, a type nobody registered even
    // though it has an id, and a component list that is not an array.
    const char* cases[] = {
        R"({"name": "Plain"})",
        R"({"components": [{"type": "Image"}]})",
        R"({"components": [{"type": "NotRegistered", "id": "X"}]})",
        R"({"components": "Screen"})",
    };
    for (const char* text : cases)
        EXPECT_EQ(pw::ScreenTemplate::from(tmpl(text)), nullptr) << text;
    EXPECT_EQ(pw::ScreenTemplate::from(nullptr), nullptr);
}

}  // namespace
