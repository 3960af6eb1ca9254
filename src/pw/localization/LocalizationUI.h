// Shows a localisation entry in the label on its own object. The id is set
// on the object (the template field "id"); the text is put in when the
// object wakes, unformatted, so braces in it stay as written.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace eng {
class Label;
}

namespace pw {

class LocalizationUI : public eng::Component {
public:
    // Makes "LocalizationUI" (field "id") known to templates; call once at set-up.
    static void registerType();

    std::string id;

    void awake() override;
    void setText(std::string entryId, const std::vector<std::string>& params = {});
    // The entry's text, used as a format text when there is at least one
    // argument; a text that does not fit its arguments is shown as it is.
    void setVariables(const std::vector<std::string>& params);

private:
    eng::Label* _target = nullptr;
};

}  // namespace pw
