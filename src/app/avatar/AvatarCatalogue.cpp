/*
 * Answers which part ids the avatar may wear from constant tables built at startup. The rotating
 * parts share one lookup that turns part and body type into a table of eight lists, which is then
 * read one list at a time or joined into a day's offer. Weekday numbers come from tick arithmetic
 * on a date. The fixed lists and the tint checks bypass that lookup and read their own tables.
 * Nothing is modified after construction, so calls need no particular order among themselves.
 */
#include "app/avatar/AvatarCatalogue.h"

#include <algorithm>
#include <array>

#include "app/data/DateTime.h"

namespace app {

namespace {

using CatalogueList = std::vector<int>;
// Per part and body type: the default list, then Sunday .. Saturday.
using CatalogueWeek = std::array<CatalogueList, 8>;

// Row 0 is the default and row d + 1 belongs to weekday d. A row left out would still compile and
// become an empty list. Neighbouring days may share ids, but no day repeats a default id, which
// keeps a day's joined offer free of duplicates.
const CatalogueWeek kCatalogueHairMale{
    {{1, 2, 3, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12, 13}}};
const CatalogueWeek kCatalogueHairFemale{{{1, 2, 15, 16},
                                          {3, 4, 5},
                                          {5, 6, 7},
                                          {7, 8, 9},
                                          {9, 14, 17},
                                          {17, 18, 19},
                                          {19, 20, 21},
                                          {21, 22, 14}}};
const CatalogueWeek kCatalogueShoesMale{{{1, 2, 3, 4, 5, 6, 7, 8},
                                         {9, 10, 11, 12},
                                         {11, 12, 13, 14},
                                         {13, 14, 15, 16},
                                         {15, 16, 17, 18},
                                         {17, 18, 19, 20},
                                         {19, 20, 21, 22},
                                         {21, 22, 23, 9}}};
const CatalogueWeek kCatalogueShoesFemale{{{1, 2, 3, 4, 5, 6, 7, 8, 24, 25, 26, 27},
                                           {28, 29, 30},
                                           {31, 32, 33},
                                           {34, 35, 36},
                                           {37, 38, 39},
                                           {40, 41, 42},
                                           {43, 44, 45},
                                           {34, 29, 40}}};
// Male shirts use ids 1 to 14 and female shirts 15 to 29. The tint check takes an id without a
// body type, so the two ranges must stay apart; trousers follow the same rule with 1 to 7 and 8 to
// 18.
const CatalogueWeek kCatalogueShirtMale{{{1, 2, 3, 4},
                                         {5, 6, 7},
                                         {7, 8, 9},
                                         {9, 10, 11},
                                         {11, 12, 13},
                                         {13, 14, 5},
                                         {6, 10, 11},
                                         {9, 13, 12}}};
const CatalogueWeek kCatalogueShirtFemale{{{15, 16, 17, 18},
                                           {19, 20, 21},
                                           {21, 22, 23},
                                           {23, 24, 25},
                                           {25, 26, 27},
                                           {27, 28, 29},
                                           {23, 26, 29},
                                           {19, 25, 22}}};
const CatalogueWeek kCataloguePantsMale{
    {{1, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 3}, {3, 6}, {7, 5}}};
const CatalogueWeek kCataloguePantsFemale{
    {{8, 9, 10}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}}};

const CatalogueList kCatalogueHairColors{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
const CatalogueList kCatalogueBeards{1, 2, 3, 4, 5, 6, 7};
const CatalogueList kCatalogueMoustaches{1, 2, 3};
// Ids here are not contiguous: 0 is a valid entry, while 1 and 2 are absent, so a position in the
// list can't stand in for the id.
const CatalogueList kCatalogueFaceItems{0, 3, 4, 5, 6, 7, 8, 9};
const CatalogueList kCatalogueTintedShirts{2,  3,  4,  5,  6,  7,  8,  9,  14, 16, 17,
                                           18, 19, 20, 21, 22, 24, 25, 26, 28, 29};
const CatalogueList kCatalogueTintedPants{3, 4, 5, 6, 7, 10, 11, 12, 14, 15, 16, 17, 18};

const CatalogueWeek& catalogueWeek(AvatarCatalogue::Part part, bool male) {
    switch (part) {
        case AvatarCatalogue::Part::Hair:
            return male ? kCatalogueHairMale : kCatalogueHairFemale;
        case AvatarCatalogue::Part::Shoes:
            return male ? kCatalogueShoesMale : kCatalogueShoesFemale;
        case AvatarCatalogue::Part::Shirt:
            return male ? kCatalogueShirtMale : kCatalogueShirtFemale;
        case AvatarCatalogue::Part::Pants:
            // Pants leaves the switch for the final return, which gives every path a result.
            break;
    }
    return male ? kCataloguePantsMale : kCataloguePantsFemale;
}

bool catalogueHas(const CatalogueList& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Index 0 is the default and 1 is Sunday, unlike Pool, where 0 is Sunday. Out-of-range values are
// clamped because the array index is unchecked: -3 reads list 0 and 9 reads Saturday's. The span
// views the constant table, so nothing is copied.
std::span<const int> AvatarCatalogue::List(Part part, bool male, int list) {
    return catalogueWeek(part, male)[static_cast<std::size_t>(std::clamp(list, 0, 7))];
}

// Returns a fresh vector, since the two lists are not adjacent in memory. Male hair on weekday 0
// gives 1, 2, 3, 4, 5, 6.
std::vector<int> AvatarCatalogue::Pool(Part part, bool male, int weekday) {
    const CatalogueWeek& week = catalogueWeek(part, male);
    std::vector<int> pool = week[0];
    // The remainder of a negative number is negative in C++, hence the second wrap: -1 becomes 6
    // and picks row 7, Saturday, while 7 wraps to Sunday's row 1.
    const CatalogueList& day = week[static_cast<std::size_t>(((weekday % 7) + 7) % 7 + 1)];
    pool.insert(pool.end(), day.begin(), day.end());
    return pool;
}

int AvatarCatalogue::Today() {
    return Weekday(DateTime::Today());
}

int AvatarCatalogue::Weekday(const DateTime& date) {
    // 0001-01-01, tick 0, was a Monday.
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    // Integer division drops the time of day, and adding 1 moves Monday's day 0 to weekday 1. Day
    // 6 gives 7 % 7 = 0, a Sunday.
    return static_cast<int>((date.ticks / kTicksPerDay + 1) % 7);
}

std::span<const int> AvatarCatalogue::HairColorList() {
    return kCatalogueHairColors;
}
std::span<const int> AvatarCatalogue::beardList() {
    return kCatalogueBeards;
}
std::span<const int> AvatarCatalogue::mustacheList() {
    return kCatalogueMoustaches;
}
std::span<const int> AvatarCatalogue::faceAccessoryList() {
    return kCatalogueFaceItems;
}
// 1 picks beards and 2 moustaches; any other value, not just 0, falls back to face items.
std::span<const int> AvatarCatalogue::faceCustomizeList(int which) {
    if (which == 1) return kCatalogueBeards;
    if (which == 2) return kCatalogueMoustaches;
    return kCatalogueFaceItems;
}
bool AvatarCatalogue::shirtNeedsColor(int id) {
    return catalogueHas(kCatalogueTintedShirts, id);
}
bool AvatarCatalogue::pantsNeedColor(int id) {
    return catalogueHas(kCatalogueTintedPants, id);
}

}  // namespace app
