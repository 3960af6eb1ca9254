/*
 * Narrows a shared string event to the one key a subclass names and passes matching raises on to
 * it.
 */
#include "app/ui/widgets/DisplayBase.h"

#include "app/common/ConstantsEvent.h"

namespace app {

void DisplayBase::start() {
    // A repeated start keeps the first subscription.
    if (display_) return;
    display_ = ConstantsEvent::eventUpdateDisplay.subscribe(
        [this](const std::string& key) { _onUpdateDisplay(key); });
}

void DisplayBase::_onUpdateDisplay(const std::string& pCloud) {
    if (pCloud == _targetValue()) _onTargetUpdated();
}

}  // namespace app
