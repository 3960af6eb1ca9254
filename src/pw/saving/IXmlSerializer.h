// A record that the XML save layer can write and read back: it names its
// element and format version, writes itself through the builder and reads
// itself from its parsed element.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace pw {

class SimpleXMLBuilder;

class IXmlSerializer {
public:
    virtual ~IXmlSerializer() = default;

    virtual std::string xmlNodeName() const = 0;
    // Written as the element's "version" attribute.
    virtual std::string xmlVersion() const = 0;
    virtual void xmlWriteData(SimpleXMLBuilder& writer) const = 0;
    virtual void xmlParseData(const pugi::xml_node& node) = 0;
};

}  // namespace pw
