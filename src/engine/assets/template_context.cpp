/*
 * Serves a field reader's requests during a build: it finds objects by path, queues work for later
 * and keeps derived values with the template.
 */
#include "engine/assets/template_context.h"

#include "engine/assets/template.h"

namespace eng {

// Before setRoot there is nothing to search, so the result is null without a warning.
GameObject* TemplateContext::resolve(std::string_view path) const {
    if (!root_) return nullptr;
    if (path.empty() || path == ".") return root_;
    if (GameObject* g = root_->findChild(path)) return g;
    Log::warning("Path '" + std::string(path) + "' not found in template '" + templateName_ + "'");
    return nullptr;
}

void TemplateContext::afterBuild(std::function<void()> fn) {
    if (afterBuild_)
        afterBuild_->push_back(std::move(fn));
    else
        fn();  // a context outside a build: everything already exists
}

}  // namespace eng

namespace eng {

std::shared_ptr<const void> TemplateContext::derivedValue(
    const nlohmann::json& entry, std::type_index type,
    const std::function<std::shared_ptr<const void>()>& make) {
    // Without a source the entry's address may not outlast the build, so it cannot serve as a key.
    if (!source_) return make();
    return source_->memo.get(&entry, type, make);
}

}  // namespace eng
