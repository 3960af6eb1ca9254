// Writes one XML document line by line: one element per line, one tab per
// level, every line ended by a line feed, attributes double-quoted in the
// order given.
//
// Values and inner texts are escaped (&, <, >, quotes, and line breaks and
// tabs inside attributes as character references), so any text reads back
// as written. Names cannot be escaped: characters that may not appear in an
// XML name become '_', with a warning. Literal text goes into a CDATA
// section, split where it contains "]]>".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class IXmlSerializer;

class SimpleXMLBuilder {
public:
    struct Attribute {
        std::string id;
        std::string val;
    };
    using Attributes = std::vector<Attribute>;

    SimpleXMLBuilder() { clear(); }

    // Back to the declaration line alone, at depth 0, with no open element.
    void clear();

    // An opening tag; the element stays open until closeIndent.
    void openIndent(std::string_view name, const Attributes& attributes = {});
    // The node's name, with "version" placed before the given attributes.
    void openIndent(const IXmlSerializer& node, const Attributes& attributes = {});
    // Closes the newest open element; nothing when none is open.
    void closeIndent();

    // An empty element.
    void writeNode(std::string_view name, const Attributes& attributes = {});
    // An element with inner text; an empty text gives an empty element.
    void writeNode(std::string_view name, std::string_view innerText,
                   const Attributes& attributes = {});
    void writeNode(const IXmlSerializer& node, const Attributes& attributes = {});
    void writeNode(const IXmlSerializer& node, std::string_view innerText,
                   const Attributes& attributes = {});
    // Inner text as a CDATA section.
    void writeNodeLiteral(std::string_view name, std::string_view innerText,
                          const Attributes& attributes = {});
    void writeNodeLiteral(const IXmlSerializer& node, std::string_view innerText,
                          const Attributes& attributes = {});

    // Raw pieces, joined without separator and written unchanged.
    void append(std::initializer_list<std::string_view> pieces);

    const std::string& output() const { return _value; }
    int depth() const { return _indent; }

private:
    enum class Inner { Text, Literal };
    void _writeNode(std::string_view name, std::string_view innerText, bool close,
                    const Attributes& attributes, Inner inner = Inner::Text);
    static Attributes withVersion(const IXmlSerializer& node, const Attributes& attributes);

    int _indent = 0;
    std::string _value;
    std::vector<std::string> _openNodes;
};

}  // namespace pw
