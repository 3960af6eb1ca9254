/*
 * Fetches the text for the current id, fills in any arguments and hands it to the label found at
 * awake. Both awake and setText end in setVariables, which looks the entry up anew on each call; a
 * region change alone does not refresh the label.
 */
#include "pw/localization/LocalizationUI.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "pw/localization/CompositeFormat.h"
#include "pw/localization/LocalizationManager.h"

namespace pw {

void LocalizationUI::registerType() {
    eng::ComponentRegistry::add<LocalizationUI>(
        "LocalizationUI", [](LocalizationUI& ui, const nlohmann::json& fields,
                             eng::TemplateContext&) { ui.id = eng::jsonString(fields, "id"); });
}

void LocalizationUI::awake() {
    _target = getComponent<eng::Label>();
    if (!_target)
        eng::Log::warning("[LocalizationUI] No label on \"" + gameObject().name() + "\" to show '" +
                          id + "'");
    // Shows the entry without arguments, so arguments given before awake do not reach the label.
    setVariables({});
}

void LocalizationUI::setText(std::string entryId, const std::vector<std::string>& params) {
    id = std::move(entryId);
    setVariables(params);
}

void LocalizationUI::setVariables(const std::vector<std::string>& params) {
    std::string text = LocalizationManager::getLocalizationString(id);
    // Without arguments "{{" stays doubled; with at least one it becomes a single brace.
    if (!params.empty()) {
        if (std::optional<std::string> filled = compositeFormat(text, params))
            text = std::move(*filled);
        else
            eng::Log::warning("[LocalizationUI] The text of '" + id +
                              "' does not fit its arguments: " + text);
    }
    if (_target) _target->setText(std::move(text));
}

}  // namespace pw
