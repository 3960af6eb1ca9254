// What the shop sells for money through the app store, by product id, and
// what each pays: diamond packs, a day of unlimited sauce, and the daily
// deal (its bonus coins and featured item, as the special offer shows it).
// Payment answers can come after the shop has closed, so they are paid by
// one run-wide listener on the store, not by the screen: nothing bought is
// lost. An unknown product id pays nothing and is logged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/subscriptions.h"

namespace eng {
class World;
}

namespace platform {
class PurchaseStore;
}

namespace app {

class Database;
class TimeManager;

enum class ProductKind { Diamonds, UnlimitedSauce, DailyDeal };

struct ShopProduct {
    std::string id;
    ProductKind kind = ProductKind::Diamonds;
    int amount = 0;     // diamonds, or hours of unlimited sauce
    std::string price;  // shown when the store gives none
};

const std::vector<ShopProduct>& ShopProducts();
const ShopProduct* FindShopProduct(std::string_view id);

// The run-wide listener, held by the application root and attached to its
// world as a service; its subscriptions end with it.
class PurchaseFulfilment {
public:
    // Subscribes once per store; later calls with the same store do nothing.
    // The payments go into the database of `world`, and an unlimited-sauce
    // window starts on its clock.
    void listen(platform::PurchaseStore& store, const eng::World& world);
    // Drops the listener (listening to another store does it first).
    void stop();

private:
    platform::PurchaseStore* store_ = nullptr;
    eng::Subscriptions events_;
};

// The world's listener listens to `store`; without one nothing would be
// paid, which is logged.
void fulfilPurchases(eng::World& world, platform::PurchaseStore& store);
// Pays one bought product into the player record and saves through
// `database`; false (logged) for an unknown id or without a record. Without
// a clock an unlimited-sauce window cannot start (logged).
bool payProduct(std::string_view productId, Database* database, TimeManager* clock);

}  // namespace app
