// Binds the label on its own object to a key. The label's authored text is
// the key, translated once when the object is created; screens' first-frame
// translation then leaves the label alone, so a screen can re-key or fill it
// without the text being looked up a second time.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "app/common/TextFormat.h"
#include "engine/component.h"

namespace eng {
class Label;
}

namespace app {

class LocalizedText : public eng::Component {
public:
    // Makes "LocalizedText" known to templates (no fields); call once at set-up.
    static void registerType();

    void awake() override;

    void SetLocalizationID(std::string id);
    void SetLocalizationIDFormat(std::string id, std::span<const FormatArg> args);
    // Fills the current key's text with arguments, keeping the key.
    void FormatID(std::span<const FormatArg> args);
    void SetLocalizationIDFormat(std::string id, std::initializer_list<FormatArg> args) {
        SetLocalizationIDFormat(std::move(id),
                                std::span<const FormatArg>(args.begin(), args.size()));
    }
    void FormatID(std::initializer_list<FormatArg> args) {
        FormatID(std::span<const FormatArg>(args.begin(), args.size()));
    }
    // Shows text as it is, with no lookup; the key stays.
    void setTextUnlocalized(std::string text);

    const std::string& localizationId() const { return localization_id; }
    eng::Label* label() const { return textbox; }

private:
    void show(std::string text);

    std::string localization_id;
    eng::Label* textbox = nullptr;
};

}  // namespace app
