// Base of a widget that refreshes itself when one key of the display-update
// event is raised (the sauce count, a timer, a badge): from its first frame
// until it goes it listens, and a raise naming its key calls
// _onTargetUpdated. A raise of any other key does nothing. A widget that
// overrides start calls this one too.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace app {

class DisplayBase : public eng::Component {
public:
    void start() override;

    // The display-update key this widget follows.
    virtual std::string _targetValue() const = 0;
    virtual void _onUpdateDisplay(const std::string& pCloud);

protected:
    virtual void _onTargetUpdated() = 0;

private:
    eng::Subscription display_;  // from the first frame on
};

}  // namespace app
