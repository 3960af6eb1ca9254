/*
 * Maps one input binding to a single empty XML element with four attributes and back, passing the
 * names through as plain text without checking that they name a real action or control.
 */
#include "pw/saving/InputData.h"

#include "pw/saving/SimpleXMLBuilder.h"

namespace pw {

void InputData::xmlWriteData(SimpleXMLBuilder& writer) const {
    writer.writeNode(*this, {{_ATTRIBUTE_TYPE, type},
                             {_ATTRIBUTE_KEY, key},
                             {_ATTRIBUTE_MOUSE, mouse},
                             {_ATTRIBUTE_CONTROLLER, controller}});
}

void InputData::xmlParseData(const pugi::xml_node& node) {
    auto read = [&](const char* name) -> std::string {
        pugi::xml_attribute a = node.attribute(name);
        // Tests whether the attribute exists, not its value: key="" reads back as an empty string,
        // not as "None".
        return a ? a.value() : kNone;
    };
    type = node.attribute(_ATTRIBUTE_TYPE).value();
    key = read(_ATTRIBUTE_KEY);
    mouse = read(_ATTRIBUTE_MOUSE);
    controller = read(_ATTRIBUTE_CONTROLLER);
}

}  // namespace pw
