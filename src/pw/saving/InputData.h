// One saved input binding of the device preferences: an action and the key,
// mouse control and controller control bound to it.
//
// Held as the member names that the file stores ("MOVE_UP", "Q", "None"),
// so the record does not depend on the input hub; the hub turns names into
// its own values and back. "None" is the no-binding value of all three
// controls.
#pragma once

#include <string>

#include "pw/saving/IXmlSerializer.h"

namespace pw {

class InputData : public IXmlSerializer {
public:
    static constexpr const char* kNone = "None";
    static constexpr const char* _ATTRIBUTE_TYPE = "type";
    static constexpr const char* _ATTRIBUTE_KEY = "key";
    static constexpr const char* _ATTRIBUTE_MOUSE = "mouse";
    static constexpr const char* _ATTRIBUTE_CONTROLLER = "controller";

    InputData() = default;
    InputData(std::string type, std::string key, std::string mouse, std::string controller)
        : type(std::move(type)),
          key(std::move(key)),
          mouse(std::move(mouse)),
          controller(std::move(controller)) {}

    std::string type;  // the action's name, as the input hub spells it
    std::string key = kNone;
    std::string mouse = kNone;
    std::string controller = kNone;

    std::string xmlNodeName() const override { return "InputData"; }
    std::string xmlVersion() const override { return "0.1"; }
    void xmlWriteData(SimpleXMLBuilder& writer) const override;
    // A missing key, mouse or controller attribute reads as "None"; a
    // missing type leaves it empty (DataPrefs skips such an entry).
    void xmlParseData(const pugi::xml_node& node) override;

    bool operator==(const InputData& o) const {
        return type == o.type && key == o.key && mouse == o.mouse && controller == o.controller;
    }
};

}  // namespace pw
