/*
 * Runs the type registration of the three collection screens, which has to happen before a
 * template naming one is loaded.
 */
#include "app/ui/collection/CollectionScreens.h"

#include "app/ui/collection/ScreenUpgradeBase.h"
#include "app/ui/collection/ScreenUpgradeComparison.h"
#include "app/ui/collection/ScreenUpgradeSecondary.h"

namespace app {

void registerCollectionScreens() {
    ScreenUpgradeBase::registerType();
    ScreenUpgradeSecondary::registerType();
    ScreenUpgradeComparison::registerType();
}

}  // namespace app
