/*
 * Holds the one unscaled tick event, built on first use.
 */
#include "pw/scheduling/UnscaledUpdate.h"

namespace pw {

eng::Event<float>& unscaledUpdateEvent() {
    static eng::Event<float> event;
    return event;
}

}  // namespace pw
