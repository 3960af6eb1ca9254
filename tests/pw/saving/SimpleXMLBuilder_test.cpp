/*
 * Builds small documents with SimpleXMLBuilder and checks them as exact text or by parsing them
 * back with pugixml. openIndent and closeIndent work as a stack that sets the tab depth, and the
 * writeNode calls add complete elements at the current level. Exact comparisons pin layout and
 * attribute order; the parsed ones pin that values survive escaping.
 */
#include "pw/saving/SimpleXMLBuilder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/log.h"
#include "pw/saving/IXmlSerializer.h"

namespace {

using pw::SimpleXMLBuilder;

// Sections and references may split one text into several nodes.
std::string allText(const pugi::xml_node& node) {
    std::string out;
    // In pugixml text().get() returns the first text node alone, so the pieces are joined here.
    for (pugi::xml_node part : node.children())
        out += part.value();
    return out;
}

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

struct Versioned : pw::IXmlSerializer {
    std::string xmlNodeName() const override { return "Prefs"; }
    std::string xmlVersion() const override { return "0.1"; }
    void xmlWriteData(SimpleXMLBuilder& w) const override { w.writeNode(*this); }
    void xmlParseData(const pugi::xml_node&) override {}
};

TEST(SimpleXMLBuilderTest, RecordInsideDataIsFourLinesWithTabsAndVersionFirst) {
    SimpleXMLBuilder b;
    Versioned record;
    b.openIndent("data");
    b.writeNode(record, {{"a", "1"}});
    b.closeIndent();
    EXPECT_EQ(b.output(), std::string(kDeclaration) +
                              "<data>\n"
                              "\t<Prefs version=\"0.1\" a=\"1\"/>\n"
                              "</data>\n");
    EXPECT_EQ(b.depth(), 0);
}

TEST(SimpleXMLBuilderTest, ClosesNewestFirstAndIgnoresExtraCloses) {
    SimpleXMLBuilder b;
    b.openIndent("a");
    b.openIndent("b", {{"k", "v"}});
    b.writeNode("c", "text");
    // Empty text gives a self-closing element.
    b.writeNode("d", "");
    b.closeIndent();
    b.closeIndent();
    b.closeIndent();  // nothing open: no change
    EXPECT_EQ(b.output(), std::string(kDeclaration) +
                              "<a>\n"
                              "\t<b k=\"v\">\n"
                              "\t\t<c>text</c>\n"
                              "\t\t<d/>\n"
                              "\t</b>\n"
                              "</a>\n");
    // Clearing goes back to the declaration alone, not to an empty string.
    b.clear();
    EXPECT_EQ(b.output(), kDeclaration);
}

// Whatever the text, the parser must read back exactly what was written.
TEST(SimpleXMLBuilderTest, ValuesAndTextsReadBackUnchanged) {
    // A parser turns a raw carriage return plus newline into one newline, and newlines or tabs in
    // an attribute into spaces, so those must be written as references to survive.
    const std::string samples[] = {
        "plain",
        "a < b && c > d",
        "say \"hi\" & 'bye'",
        "line one\nline two\tand tab",
        "</data><evil x=\"1\"/>",
        "carriage\r\nreturn",
        "caf\xc3\xa9 \xe2\x82\xac",
    };
    for (const std::string& s : samples) {
        SimpleXMLBuilder b;
        b.openIndent("data");
        b.writeNode("n", s, {{"v", s}});
        b.writeNodeLiteral("lit", s);
        b.closeIndent();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(b.output().c_str())) << s;
        pugi::xml_node data = doc.child("data");
        EXPECT_EQ(data.child("n").attribute("v").value(), s);
        EXPECT_EQ(data.child("n").text().get(), s);
        EXPECT_EQ(allText(data.child("lit")), s);
        // Markup in a sample must stay text: a third child would mean the evil element had become
        // real. The whitespace between elements is dropped by the default parse options, so it
        // does not count.
        EXPECT_EQ(std::distance(data.begin(), data.end()), 2) << s;
    }
}

TEST(SimpleXMLBuilderTest, LiteralWithSectionEndIsSplitAndEmptyLiteralKeepsItsSection) {
    SimpleXMLBuilder b;
    b.openIndent("data");
    // The sequence "]]>" would close the section early, so the text has to be split.
    b.writeNodeLiteral("x", "a]]>b");
    b.writeNodeLiteral("y", "");
    b.closeIndent();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(b.output().c_str()));
    EXPECT_EQ(allText(doc.child("data").child("x")), "a]]>b");
    // Unlike writeNode, an empty literal is not shortened to a self-closing element.
    EXPECT_NE(b.output().find("\t<y><![CDATA[]]></y>\n"), std::string::npos);
}

TEST(SimpleXMLBuilderTest, InvalidNamesAreRepairedWithAWarning) {
    eng::LogCapture log;
    SimpleXMLBuilder b;
    b.openIndent("my node");
    b.writeNode("1st", {{"bad\"id", "v"}});
    b.closeIndent();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(b.output().c_str()));
    // Each bad character becomes one underscore, so the leading digit of 1st is replaced, not
    // prefixed. A missing child yields a null handle, and the chain then tests false.
    EXPECT_TRUE(doc.child("my_node").child("_st").attribute("bad_id"));
    EXPECT_TRUE(
        log.contains("[SimpleXMLBuilder] Invalid element name 'my node' written as 'my_node'"));
    EXPECT_TRUE(
        log.contains("[SimpleXMLBuilder] Invalid attribute name 'bad\"id' written as 'bad_id'"));
}

}  // namespace
