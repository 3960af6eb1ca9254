/*
 * Turns a key into the text on a label. The label found in awake is kept, its own text becomes the
 * first key, and later calls look up or format a string and hand it to show. Without a label, keys
 * are still stored and the text is dropped.
 */
#include "app/common/LocalizedText.h"

#include "app/common/I18n.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"

namespace app {

void LocalizedText::registerType() {
    eng::ComponentRegistry::add<LocalizedText>("LocalizedText");
}

void LocalizedText::awake() {
    textbox = getComponent<eng::Label>();
    if (!textbox) {
        eng::Log::warning("[LocalizedText] No label on \"" + gameObject().name() + "\"");
        return;
    }
    SetLocalizationID(textbox->text());
}

void LocalizedText::SetLocalizationID(std::string id) {
    localization_id = std::move(id);
    // Looks up the member, not the parameter, whose text has just been moved away.
    show(I18n::GetString(localization_id));
}

void LocalizedText::SetLocalizationIDFormat(std::string id, std::span<const FormatArg> args) {
    localization_id = std::move(id);
    FormatID(args);
}

void LocalizedText::FormatID(std::span<const FormatArg> args) {
    show(I18n::GetStringFormat(localization_id, args));
}

void LocalizedText::setTextUnlocalized(std::string text) {
    show(std::move(text));
}

void LocalizedText::show(std::string text) {
    if (textbox) textbox->setText(std::move(text));
}

}  // namespace app
