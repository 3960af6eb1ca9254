/*
 * Puts off connecting a button's click until the template build is done, when its path can be
 * resolved to an object.
 */
#include "app/ui/TemplateRefs.h"

#include "engine/log.h"
#include "engine/ui/button.h"

namespace app {

void wireClick(eng::TemplateContext& ctx, const nlohmann::json& fields, std::string_view key,
               std::function<void()> onClick) {
    const std::string path = eng::jsonString(fields, key);
    if (path.empty()) return;
    // ctx is held by reference and must still exist when this step runs; the path and the handler
    // are owned by the step.
    ctx.afterBuild([&ctx, path, onClick = std::move(onClick)] {
        eng::GameObject* object = ctx.resolve(path);
        if (!object) return;
        if (auto* button = object->getComponent<eng::Button>())
            button->onClick.add(onClick);
        else
            eng::Log::warning("Object '" + path + "' in template '" + ctx.templateName() +
                              "' has no Button to wire");
    });
}

}  // namespace app
