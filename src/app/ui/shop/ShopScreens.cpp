/*
 * Adds each shop-side screen to the screen types, one registerType call per screen, so it has to
 * run before a template that names one of them is opened.
 */
#include "app/ui/shop/ShopScreens.h"

#include "app/ui/ads/ScreenAdvertisementMock.h"
#include "app/ui/ads/ScreenOfferWall.h"
#include "app/ui/daily/ScreenDailyRewards.h"
#include "app/ui/quests/ScreenQuestLog.h"
#include "app/ui/shop/ScreenIAP.h"
#include "app/ui/shop/ScreenNewItem.h"
#include "app/ui/shop/ScreenSpecialOffer.h"

namespace app {

void registerShopScreens() {
    ScreenAdvertisementMock::registerType();
    ScreenOfferWall::registerType();
    ScreenDailyRewards::registerType();
    ScreenQuestLog::registerType();
    ScreenIAP::registerType();
    ScreenSpecialOffer::registerType();
    ScreenNewItem::registerType();
}

}  // namespace app
