#include "app/ui/widgets/DisplayBase.h"

#include "app/common/ConstantsEvent.h"

namespace app {

void DisplayBase::start() {
    if (displayId_) return;
    displayId_ = ConstantsEvent::eventUpdateDisplay.add(
        [this](const std::string& key) { _onUpdateDisplay(key); });
}

void DisplayBase::_onUpdateDisplay(const std::string& pCloud) {
    if (pCloud == _targetValue()) _onTargetUpdated();
}

void DisplayBase::unsubscribe() {
    if (displayId_) ConstantsEvent::eventUpdateDisplay.remove(displayId_);
    displayId_ = 0;
}

}  // namespace app
