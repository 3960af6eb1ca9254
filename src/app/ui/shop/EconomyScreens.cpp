/*
 * Registers the mock advertisement and offer wall screens through their own registerType methods.
 */
#include "app/ui/shop/EconomyScreens.h"

#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/ads/ScreenOfferWall.h"

namespace app {

void registerEconomyScreens() {
    ScreenAdvertisementMock::registerType();
    ScreenOfferWall::registerType();
}

}  // namespace app
