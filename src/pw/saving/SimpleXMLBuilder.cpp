/*
 * Builds an XML document by appending to one string, with a depth counter for the tabs and a stack
 * of open element names for the closing tags. The public element writers end in _writeNode, which
 * repairs names, escapes values and picks one of three forms: open tag, empty element or element
 * with content. The overloads taking a record add its version and then follow the same path. Each
 * openIndent needs a matching closeIndent before the output is read, or the document is left
 * unclosed.
 */
#include "pw/saving/SimpleXMLBuilder.h"

#include "engine/log.h"
#include "pw/saving/IXmlSerializer.h"
#include "pw/util/ListExtension.h"

namespace pw {
namespace {

bool isNameStart(unsigned char c) {
    // Bytes from 0x80 up are parts of UTF-8 sequences and are let through without checking which
    // character they form.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Element and attribute names cannot be escaped, only repaired.
std::string safeName(std::string_view name, std::string_view what) {
    // Works byte by byte and keeps the length, apart from an empty name, which becomes "_". For
    // example "2 players" turns into "__players": a digit may not come first and a space may not
    // appear at all.
    std::string out(name);
    if (out.empty()) out = "_";
    for (size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (!(i == 0 ? isNameStart(c) : isNameChar(c))) out[i] = '_';
    }
    if (out != name)
        eng::Log::warning("[SimpleXMLBuilder] Invalid " + std::string(what) + " name '" +
                          std::string(name) + "' written as '" + out + "'");
    return out;
}

// Characters XML 1.0 cannot carry at all are dropped; in attributes, tabs and
// line breaks become references so that value normalisation keeps them.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\r':
                // Written as a reference in inner text as well, because an XML parser turns a raw
                // carriage return into a line feed.
                out += "&#13;";
                break;
            case '\n':
                out += attribute ? "&#10;" : "\n";
                break;
            case '\t':
                out += attribute ? "&#9;" : "\t";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes would be negative there and
                // be dropped as control characters.
                if (static_cast<unsigned char>(ch) >= 0x20) out += ch;
        }
    }
}

// A section cannot hold "]]>", nor a carriage return that survives line-end
// normalisation: both are written between two sections.
void appendCData(std::string& out, std::string_view text) {
    out += "<![CDATA[";
    for (char ch : text) {
        // Looks at what was written, not at the input, so a "]]>" that forms once a control
        // character is dropped is caught too. "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>",
        // which reads back as the same text.
        if (ch == '>' && out.ends_with("]]")) {
            out += "]]><![CDATA[>";
        } else if (ch == '\r') {
            // References are not expanded inside a section, so the section is closed around this
            // one.
            out += "]]>&#13;<![CDATA[";
        } else if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\n' || ch == '\t') {
            out += ch;
        }
    }
    out += "]]>";
}

}  // namespace

void SimpleXMLBuilder::clear() {
    _indent = 0;
    _value = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    _openNodes.clear();
}

SimpleXMLBuilder::Attributes SimpleXMLBuilder::withVersion(const IXmlSerializer& node,
                                                           const Attributes& attributes) {
    Attributes all;
    all.reserve(attributes.size() + 1);
    all.push_back({"version", node.xmlVersion()});
    all.insert(all.end(), attributes.begin(), attributes.end());
    return all;
}

void SimpleXMLBuilder::openIndent(std::string_view name, const Attributes& attributes) {
    // The repaired name is what goes on the stack, so the closing tag matches the opening one.
    // Passing it on to _writeNode also means that a second repair finds nothing to warn about.
    std::string safe = safeName(name, "element");
    _writeNode(safe, {}, false, attributes);
    // Raised after the tag is written, so the tag stands at the old depth and its children one tab
    // deeper.
    ++_indent;
    ListExtension::Push(_openNodes, std::move(safe));
}

void SimpleXMLBuilder::openIndent(const IXmlSerializer& node, const Attributes& attributes) {
    openIndent(node.xmlNodeName(), withVersion(node, attributes));
}

void SimpleXMLBuilder::closeIndent() {
    if (_openNodes.empty()) return;
    // Lowered before the tabs are written, to line the closing tag up with its opening tag.
    --_indent;
    std::string name = ListExtension::Pop(_openNodes);
    _value.append(static_cast<size_t>(_indent), '\t');
    _value += "</" + name + ">\n";
}

void SimpleXMLBuilder::writeNode(std::string_view name, const Attributes& attributes) {
    _writeNode(name, {}, true, attributes);
}

void SimpleXMLBuilder::writeNode(std::string_view name, std::string_view innerText,
                                 const Attributes& attributes) {
    _writeNode(name, innerText, true, attributes);
}

void SimpleXMLBuilder::writeNode(const IXmlSerializer& node, const Attributes& attributes) {
    _writeNode(node.xmlNodeName(), {}, true, withVersion(node, attributes));
}

void SimpleXMLBuilder::writeNode(const IXmlSerializer& node, std::string_view innerText,
                                 const Attributes& attributes) {
    _writeNode(node.xmlNodeName(), innerText, true, withVersion(node, attributes));
}

void SimpleXMLBuilder::writeNodeLiteral(std::string_view name, std::string_view innerText,
                                        const Attributes& attributes) {
    _writeNode(name, innerText, true, attributes, Inner::Literal);
}

void SimpleXMLBuilder::writeNodeLiteral(const IXmlSerializer& node, std::string_view innerText,
                                        const Attributes& attributes) {
    _writeNode(node.xmlNodeName(), innerText, true, withVersion(node, attributes), Inner::Literal);
}

// Neither escapes nor indents nor ends the line; the caller has to supply well-formed XML and its
// own line feed.
void SimpleXMLBuilder::append(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces)
        _value.append(piece);
}

void SimpleXMLBuilder::_writeNode(std::string_view name, std::string_view innerText, bool close,
                                  const Attributes& attributes, Inner inner) {
    const std::string safe = safeName(name, "element");
    _value.append(static_cast<size_t>(_indent), '\t');
    _value += '<';
    _value += safe;
    for (const Attribute& a : attributes) {
        _value += ' ';
        _value += safeName(a.id, "attribute");
        _value += "=\"";
        appendEscaped(_value, a.val, true);
        _value += '"';
    }
    // A literal always gets its section, even when empty: CDATA is the point.
    const bool empty = innerText.empty() && inner == Inner::Text;
    // An open tag ignores the inner text; openIndent passes none.
    if (!close) {
        _value += ">\n";
    } else if (empty) {
        _value += "/>\n";
    } else {
        // Text and closing tag stay on the same line, since added tabs or line feeds would become
        // part of the value.
        _value += '>';
        if (inner == Inner::Literal)
            appendCData(_value, innerText);
        else
            appendEscaped(_value, innerText, false);
        _value += "</" + safe + ">\n";
    }
}

}  // namespace pw
