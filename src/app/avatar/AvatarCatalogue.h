// The avatar's parts on offer, per body type. Hair styles, shoes, shirts and
// trousers rotate with the weekday: a default list per body type plus one
// list per day (Sunday is day 0), and a day offers the default list followed
// by its own. Hair colours, beards, moustaches and face items never rotate.
// Some shirts and trousers take a tint from the clothing colours when picked.
// The editor cycles through these lists; the random look draws from them.
#pragma once

#include <span>
#include <vector>

namespace app {

struct DateTime;

struct AvatarCatalogue {
    enum class Part { Hair, Shoes, Shirt, Pants };

    // The default list, or weekday list 1..7 (Sunday .. Saturday).
    static std::span<const int> List(Part part, bool male, int list);
    // What a day offers: the default list followed by that day's list.
    static std::vector<int> Pool(Part part, bool male, int weekday);
    // The device's local weekday today, Sunday 0.
    static int Today();
    // The weekday of a date as written (local dates are local days), Sunday 0.
    static int Weekday(const DateTime& date);

    static std::span<const int> HairColorList();
    static std::span<const int> beardList();
    static std::span<const int> mustacheList();
    static std::span<const int> faceAccessoryList();
    // Face items, beards, moustaches: the male face arrows run through all three.
    static std::span<const int> faceCustomizeList(int which);
    static constexpr int kFaceLists = 3;
    static bool shirtNeedsColor(int id);
    static bool pantsNeedColor(int id);
};

}  // namespace app
