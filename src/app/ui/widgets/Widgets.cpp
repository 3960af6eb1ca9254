/*
 * Enters the widget types in the component registry under the names that template entries use, so
 * it has to run before a template with those widgets is built.
 */
#include "app/ui/widgets/Widgets.h"

#include "app/ui/DisplayDailyRewardTimer.h"
#include "app/ui/DisplaySauceCount.h"
#include "app/ui/DisplaySauceTimer.h"
#include "app/ui/widgets/BounceScale.h"
#include "app/ui/widgets/CTABubble.h"
#include "app/ui/widgets/CustomSortingOrder.h"
#include "app/ui/widgets/ParticleSortOrder.h"
#include "app/ui/widgets/SwitchBehaviour.h"
#include "engine/assets/component_registry.h"

namespace app {

void registerWidgetComponents() {
    // One name stands for the whole set, as it is the first one added below. Registering
    // SwitchBehaviour on its own elsewhere would make this skip the others.
    if (eng::ComponentRegistry::contains("SwitchBehaviour")) return;
    SwitchBehaviour::registerType();
    CTABubble::registerType();
    BounceScale::registerType();
    CustomSortingOrder::registerType();
    ParticleSortOrder::registerType();
    // The sauce bar and the two countdowns that screens place on their layouts.
    DisplaySauceCount::registerType();
    DisplaySauceTimer::registerType();
    DisplayDailyRewardTimer::registerType();
}

}  // namespace app
