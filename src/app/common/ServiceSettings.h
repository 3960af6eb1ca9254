// The keys, ids and addresses of the outside services: settings of the
// build, not of the game. The values below are the shipped ones; a build
// replaces any of them in the resource file Data/settings/services.json,
// an object whose keys are the field names:
//
//   {"attributionDevKey":"...", "adsAppKey":"...", "webServiceHost":"https://..."}
//
// A key the file leaves out keeps its value here.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/fields.h"

namespace eng {
class AssetStore;
}

namespace app {

struct ServiceSettings {
    static constexpr std::string_view kResourcePath = "Data/settings/services";

    std::string attributionDevKey = "QmTbwRxkPLdaEgHsoNcUyZ";
    std::string attributionAppIdAndroid = "QmTbwRxkPLdaEgHsoNcUyZ";
    std::string attributionPackageNameAndroid = "com.quilo.mobile.quilogrubble";
    std::string attributionPushProjectNumber = "582046913370";
    std::string adsAppKey = "c3e91b04";
    // The app store's web address; the game's page is found under it by package name.
    std::string storeAddress = "https://play.google.com";
    // The game's own web service (vote-event file and scores).
    std::string webServiceHost = "https://api.quilogrubble.com";
    // The publisher's web site: its terms-of-use and privacy-policy pages.
    std::string publisherSiteAddress = "https://www.quilogames.com";
    // The customer-support service. No key is built in: the build's
    // settings file brings it with the application id.
    std::string supportApiKey;
    std::string supportDomain = "https://help.quilogames.com";
    std::string supportAppId;

    // The game's page in the app store.
    std::string appStoreUrl() const {
        return storeAddress + "/store/apps/details?id=" + attributionPackageNameAndroid;
    }

    // Overlays the values of a JSON object. Malformed text, a value that is
    // not text, or anything but an object: logged, nothing changes, false.
    // Keys that name no setting are logged and skipped.
    bool overlay(std::string_view text, std::string_view source);
    // The resource file, when there is one; without it nothing changes.
    bool overlayFrom(eng::AssetStore& store);

    bool operator==(const ServiceSettings&) const = default;

    ENG_FIELDS(attributionDevKey, attributionAppIdAndroid, attributionPackageNameAndroid,
               attributionPushProjectNumber, adsAppKey, storeAddress, webServiceHost,
               publisherSiteAddress, supportApiKey, supportDomain, supportAppId)
};

}  // namespace app
