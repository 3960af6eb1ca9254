/*
 * Runs a tabbed, paged collection screen. start() builds one cell per database record into its
 * tab's strip, then shows the tab of SelectedType; the cells must exist by then, because showing a
 * tab switches them on and off and reads its page count. Clicks store the chosen item in the
 * shared CollectionSelection and then dispatch a flow event. Pages move by sliding the active
 * strip, which update() advances. The selection's disableInput flag gates tab changes, cell clicks
 * and closing, while flagSubMenuOpen_ holds back only key and swipe input.
 */
#include "app/ui/collection/ScreenUpgradeBase.h"

#include <algorithm>
#include <cmath>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/FoodmojiData.h"
#include "app/data/OutfitData.h"
#include "app/data/RecipeData.h"
#include "app/data/TruckData.h"
#include "app/data/Tutorial.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/RecipeSaveData.h"
#include "app/data/save/TruckSaveData.h"
#include "app/ui/ScreenRigs.h"
#include "app/ui/collection/CollectionItemInfo.h"
#include "app/ui/collection/CollectionLayout.h"
#include "app/ui/collection/CollectionSelection.h"
#include "app/ui/collection/CollectionSound.h"
#include "app/ui/collection/CollectionTrayScreen.h"
#include "app/ui/collection/InventoryButton.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"

namespace app {

namespace {

namespace layout = collection_layout;

void upgradeShow(eng::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// Ease in and out over 0..1: the page slide's curve.
float upgradePageCurve(float t) {
    // The slope is zero at both ends, so the slide starts and stops softly: 0.25 gives about 0.16,
    // 0.5 gives 0.5 and 0.75 gives about 0.84.
    return t * t * (3 - 2 * t);
}

float stripX(const eng::CanvasGroup* strip) {
    const eng::RectTransform* rect = strip ? strip->rectTransform() : nullptr;
    return rect ? rect->anchoredPosition().x : 0;
}

void setStripX(eng::CanvasGroup* strip, float x) {
    // Only x changes; the strip keeps its own y.
    if (eng::RectTransform* rect = strip ? strip->rectTransform() : nullptr)
        rect->setAnchoredPosition({x, rect->anchoredPosition().y});
}

eng::Vec2 rectSize(const eng::GameObject* object) {
    const eng::RectTransform* rect = object ? object->rectTransform() : nullptr;
    // The fallback size keeps page widths and cell places non-zero when the object or its rect is
    // absent.
    return rect ? rect->size() : eng::Vec2{960, 900};
}

InventoryItemType kindOfTab(ScreenUpgradeBase::TAB_TYPE tab) {
    switch (tab) {
        case ScreenUpgradeBase::TAB_TYPE::Recipe:
            return InventoryItemType::Recipe;
        case ScreenUpgradeBase::TAB_TYPE::Outfit:
            return InventoryItemType::Outfit;
        case ScreenUpgradeBase::TAB_TYPE::Foodmoji:
            return InventoryItemType::Foodmoji;
        default:
            return InventoryItemType::Truck;
    }
}

// Kingdom has no tab of its own and falls to Truck, so kindOfTab does not turn the result back
// into Kingdom.
ScreenUpgradeBase::TAB_TYPE tabOfKind(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Recipe:
            return ScreenUpgradeBase::TAB_TYPE::Recipe;
        case InventoryItemType::Outfit:
            return ScreenUpgradeBase::TAB_TYPE::Outfit;
        case InventoryItemType::Foodmoji:
            return ScreenUpgradeBase::TAB_TYPE::Foodmoji;
        default:
            return ScreenUpgradeBase::TAB_TYPE::Truck;
    }
}

template <class Map>
std::vector<layout::Entry> entriesOf(const Map& records, InventoryItemType type) {
    // Entries keep the order of the records; sorting them for display is left to the layout
    // functions.
    std::vector<layout::Entry> entries;
    for (const auto& [id, record] : records) {
        const CollectionItemInfo info = CollectionItemInfo::Of({type, id});
        entries.push_back({id, info.owned, info.unlocked});
    }
    return entries;
}

template <class Map>
bool anyNewlyUnlocked(const Map& records, InventoryItemType type) {
    for (const auto& [id, record] : records)
        if (CollectionItemInfo::Of({type, id}).newlyUnlocked) return true;
    return false;
}

template <class Map>
bool anyUpgradable(const Map& records, InventoryItemType type) {
    const int maximum = CollectionItemInfo::MaxLevel(type);
    for (const auto& [id, record] : records) {
        const CollectionItemInfo info = CollectionItemInfo::Of({type, id});
        if ((info.unlocked && !info.owned) || info.level < maximum) return true;
    }
    return false;
}

}  // namespace

CollectionSelection& ScreenUpgradeBase::selection() const {
    return CollectionSelection::Of(world());
}

bool ScreenUpgradeBase::inputBlocked() const {
    return selection().disableInput;
}

// Gives null when no cell was built for the id, for instance because the template could not be
// loaded.
InventoryButton* ScreenUpgradeBase::cell(InventoryItemType type, int id) const {
    const Tab& t = tab(tabOfKind(type));
    const auto it = t.cells.find(id);
    return it == t.cells.end() ? nullptr : it->second;
}

InventoryButton* ScreenUpgradeBase::ShowCell(InventoryItemType type, int id) {
    // A cell on a tab that is not showing counts as not shown, even though it exists.
    if (activeTab_ != tabOfKind(type)) return nullptr;
    InventoryButton* shown = cell(type, id);
    Tab& t = tabOf(activeTab_);
    const auto page = t.cellPages.find(id);
    // A running slide is left alone, since update() would overwrite the strip's position anyway.
    // The cell is still returned, though it may not be on the visible page.
    if (!shown || page == t.cellPages.end() || pageIsTweening_ || page->second == currentPageNum_)
        return shown;
    currentPageNum_ = page->second;
    // Jumps without a slide. Page n sits n screen widths to the left, so page 2 at a width of 960
    // puts the strip at -1920.
    setStripX(t.strip, -static_cast<float>(currentPageNum_) * rectSize(screenRect).x);
    updatePageDots();
    return shown;
}

void ScreenUpgradeBase::start() {
    pw::Screen::start();
    auto* transitions = world().service<TransitionManager>();
    if (transitions) {
        transitions->AlphaIn(clickWall, nullptr);
        transitions->TransitionScreenIntoViewFromDirection(trayGO, TransitionDir::Down, nullptr,
                                                           true);
    }
    // The top area stays hidden until the delay in update() runs out, and only then slides in.
    upgradeShow(equippedItemsContainer, false);
    topAreaDelay_ = kTopAreaDelay;
    // Must come before the visibility call, which hides the cells of the other tabs and draws the
    // page dots from the page counts set here.
    populateScreens();
    SetScreenActiveVisibilities(tabOfKind(SelectedType), true);
    updateTopArea();
}

void ScreenUpgradeBase::update() {
    if (topAreaDelay_ > 0) {
        topAreaDelay_ -= world().time().unscaledDeltaTime;
        // Without the closing_ test, a screen closed during the delay would bring its top area
        // back in while it is leaving.
        if (topAreaDelay_ <= 0 && !closing_) {
            upgradeShow(equippedItemsContainer, true);
            if (auto* transitions = world().service<TransitionManager>())
                transitions->TransitionScreenIntoViewFromDirection(
                    equippedItemsContainer, TransitionDir::Up, nullptr, false);
        }
    }
    if (!pageIsTweening_) return;
    Tab& active = tabOf(activeTab_);
    const float distance = rectSize(screenRect).x;
    // The target is derived from the stored start, not from the current position, so it stays
    // fixed during the slide. Starting at -960 with direction +1 and a width of 960, it is -1920.
    const float end = slideStartX_ - static_cast<float>(slideDirection_) * distance;
    // Tested before time is added, so the step that reaches the full duration still draws the end
    // position, and the following update() settles the page.
    if (slideElapsed_ >= kPageAnimDuration) {
        setStripX(active.strip, end);
        // The page number changes only here; during the slide it still names the page being left,
        // and the dots follow it.
        currentPageNum_ += slideDirection_;
        // startPageSlide disabled all the strips; only the active one gets its input back.
        for (Tab& t : tabs)
            if (t.strip) t.strip->setInteractable(t.strip == active.strip);
        pageIsTweening_ = false;
        updatePageDots();
        return;
    }
    slideElapsed_ += world().time().deltaTime;
    const float t = std::clamp(slideElapsed_ / kPageAnimDuration, 0.0f, 1.0f);
    setStripX(active.strip, slideStartX_ + (end - slideStartX_) * upgradePageCurve(t));
}

const eng::Template* ScreenUpgradeBase::loadCellTemplate() {
    // The template is kept after the first successful load. A failed load is not remembered, so
    // the next call tries again.
    if (cellTemplate_) return cellTemplate_.get();
    auto* store = world().service<eng::AssetStore>();
    const std::string folder = "AssetBundles/screens/" + eng::toLowerAscii(ID());
    std::shared_ptr<eng::AssetPackage> package = store ? store->loadedPackage(folder) : nullptr;
    // A package that is already loaded is preferred, and is opened here only if there is none.
    if (!package && store) package = store->openPackage(folder);
    if (package && !cellTemplate.empty()) cellTemplate_ = package->loadTemplate(cellTemplate);
    if (!cellTemplate_)
        eng::Log::error("[ScreenUpgradeBase] No cell template '" + cellTemplate + "' in " + folder +
                        "; the collection shows no items");
    // Both rigs are optional: with an empty name the cells keep the skeleton data from their
    // template.
    if (!lockRig.empty()) lockRig_ = ScreenPackageRig(world(), ID(), lockRig);
    if (!burstRig.empty()) burstRig_ = ScreenPackageRig(world(), ID(), burstRig);
    return cellTemplate_.get();
}

void ScreenUpgradeBase::populateScreens() {
    if (!loadCellTemplate()) return;
    const auto build = [this](TAB_TYPE t, const std::vector<int>& ids) {
        Tab& target = tabOf(t);
        int index = 0;
        for (int id : ids)
            makeCell(kindOfTab(t), id, index++, target);
        // After the loop, index equals the number of ids. An id whose cell could not be made still
        // used up its index, so it leaves a gap and counts towards the pages.
        target.pages = layout::PageCount(index);
    };
    build(TAB_TYPE::Recipe,
          layout::Ordered(entriesOf(Database::Recipes(), InventoryItemType::Recipe)));
    build(TAB_TYPE::Truck,
          layout::TruckOrder(entriesOf(Database::Trucks(), InventoryItemType::Truck)));
    build(TAB_TYPE::Outfit,
          layout::Ordered(entriesOf(Database::Outfits(), InventoryItemType::Outfit)));
    build(TAB_TYPE::Foodmoji,
          layout::EmoteOrder(entriesOf(Database::Foodmojis(), InventoryItemType::Foodmoji)));
    updateTabIcons();
}

void ScreenUpgradeBase::makeCell(InventoryItemType type, int id, int index, Tab& target) {
    if (!target.strip || !cellTemplate_) return;
    eng::GameObject* object =
        eng::instantiate(world(), *cellTemplate_, &target.strip->gameObject());
    InventoryButton* button = object ? object->getComponent<InventoryButton>() : nullptr;
    if (!button) {
        // An instance without the cell component can't be filled in or wired, so it is removed
        // rather than left in the strip as a blank.
        if (object) world().destroy(object);
        return;
    }
    button->ItemID = id;
    button->ItemType = type;
    // Named by kind and id: the same in every language, for scripts and tests.
    static constexpr const char* kKindNames[] = {"Recipe", "Truck", "Outfit", "Kingdom", "Emote"};
    // The enum's numeric value indexes the array, so the names must stay in the order of
    // InventoryItemType. Recipe 12 becomes "Recipe12".
    object->setName(kKindNames[static_cast<int>(type)] + std::to_string(id));
    const eng::Vec2 visible = rectSize(screenRect);
    const float stripWidth = rectSize(&target.strip->gameObject()).x;
    // The layout turns the running index into a position in the strip and a page number. The page
    // is stored at the end so that ShowCell can find it.
    const layout::Place place = layout::CellPlace(index, stripWidth, visible.x, visible.y);
    if (eng::RectTransform* rect = object->rectTransform())
        rect->setAnchoredPosition({place.x, place.y});
    if (lockRig_ && button->lockAnimation) button->lockAnimation->setSkeletonData(lockRig_);
    if (burstRig_ && button->upgradeEffectAnimation)
        button->upgradeEffectAnimation->setSkeletonData(burstRig_);
    // Runs before the button setters, so that the prices and button texts they write are the last
    // ones set.
    I18n::TranslateAllLabelsInObject(*object);
    SetButtonItemImage(*button);
    const CollectionItemInfo info = CollectionItemInfo::Of({type, id});
    const Save::PlayerData* player = Database::PlayerData();
    // Trucks and recipes have levels and get buy or upgrade; the other kinds get buy or equip.
    if (type == InventoryItemType::Truck || type == InventoryItemType::Recipe)
        button->SetUpgradeButton(type, info.owned, info.level, info.unlocked);
    else
        button->SetEquipButton(
            info.owned, info.unlocked,
            type == InventoryItemType::Outfit && player && player->OutfitID() == id,
            CollectionItemInfo::BaseCost({type, id}));
    // There are three states: locked shows a dimmed icon with the lock, owned shows no lock, and
    // unlocked but unowned shows the lock over a full-colour icon.
    if (!info.unlocked)
        button->SetItemLocked();
    else if (info.owned)
        button->HideLockIcon();
    else
        button->SetItemNotOwned();
    if (info.newlyUnlocked) button->SetItemNewlyUnlocked();
    // ItemType and ItemID must already be set, because wireCell copies them into the click
    // handlers.
    wireCell(*button);
    target.cells[id] = button;
    target.cellPages[id] = place.page;
}

void ScreenUpgradeBase::wireCell(InventoryButton& cell) {
    const InventoryItemType type = cell.ItemType;
    const int id = cell.ItemID;
    // The handlers hold a Ref and test it on each click, so a click that arrives after the screen
    // is gone does nothing. They capture the type and id by value and never touch the cell.
    eng::Ref<ScreenUpgradeBase> self(this);
    const auto wire = [self](eng::Button* button, auto action) {
        if (!button) return;
        button->onClick.add([self, action] {
            if (ScreenUpgradeBase* screen = self.get()) action(*screen);
        });
    };
    wire(cell.button, [type, id](ScreenUpgradeBase& s) { s.HandleClick(type, id); });
    wire(cell.buyButton, [type, id](ScreenUpgradeBase& s) { s.HandleBuyClick(type, id); });
    // The same widget serves two purposes: for trucks and recipes it leads to the buy handler, for
    // the other kinds to the equip handler. This must match the choice between SetUpgradeButton
    // and SetEquipButton in makeCell.
    if (type == InventoryItemType::Truck || type == InventoryItemType::Recipe)
        wire(cell.upgradeButton, [type, id](ScreenUpgradeBase& s) { s.HandleBuyClick(type, id); });
    else
        wire(cell.upgradeButton,
             [type, id](ScreenUpgradeBase& s) { s.HandleEquipClick(type, id); });
}

void ScreenUpgradeBase::SetButtonItemImage(InventoryButton& cell) {
    const CollectionItemInfo info = CollectionItemInfo::Of({cell.ItemType, cell.ItemID});
    // Tier frames are only for kinds with tiers; the others have the template's frame switched
    // off.
    if (cell.ItemType == InventoryItemType::Truck || cell.ItemType == InventoryItemType::Recipe)
        cell.SetFrameImage(info.tier);
    else
        cell.RemoveFrame();
    cell.SetItemImage(info.sprite);
    cell.setImageSettings(cell.ItemType);
    // The burst is hidden here so that it shows only once AnimateUpgrading turns it on.
    cell.HideUpgradeEffect();
}

void ScreenUpgradeBase::SetScreenActiveVisibilities(TAB_TYPE t, bool resetPages) {
    flagSubMenuOpen_ = false;
    activeTab_ = t;
    PlayCollectionSound(world(), "sfxUIPageBack");
    // Every tab is switched off first and the chosen one on afterwards, so the result does not
    // depend on which tab was showing before.
    for (Tab& each : tabs) {
        upgradeShow(each.tabImage, false);
        upgradeShow(each.activeImage, false);
        upgradeShow(each.tabButton, true);
        if (each.strip) {
            // Alpha only makes the strip invisible; input and raycasts are turned off as well so
            // that hidden cells can't catch clicks meant for the active tab.
            each.strip->setAlpha(0);
            each.strip->setInteractable(false);
            each.strip->setBlocksRaycasts(false);
        }
    }
    if (resetPages) {
        currentPageNum_ = 0;
        // Drops a slide in progress. Otherwise update() would go on to move the newly active strip
        // from the old tab's start position and change its page number.
        pageIsTweening_ = false;
        for (Tab& each : tabs) {
            if (eng::RectTransform* rect = each.strip ? each.strip->rectTransform() : nullptr)
                rect->setAnchoredPosition({0, 0});
        }
        upgradeShow(pageDotsCont, true);
        updatePageDots();
    }
    // Cells are also deactivated one by one, leaving just the active tab's objects switched on.
    for (Tab& each : tabs)
        for (auto& [id, c] : each.cells)
            upgradeShow(&c->gameObject(), false);
    Tab& active = tabOf(t);
    upgradeShow(active.tabImage, true);
    upgradeShow(active.activeImage, true);
    upgradeShow(active.tabButton, false);
    if (active.strip) {
        active.strip->setAlpha(1);
        active.strip->setInteractable(true);
        active.strip->setBlocksRaycasts(true);
    }
    if (active.tabImage) active.tabImage->transform().setAsLastSibling();
    for (auto& [id, c] : active.cells)
        upgradeShow(&c->gameObject(), true);
}

void ScreenUpgradeBase::logTab(const char* name) const {
    // The name goes out in two forms: as it is for analytics, and with a prefix for attribution,
    // such as "tab_upgrade_Trucks".
    ConstantsApp::LogAnalyticsEvent("collection_screen", "TabSelected",
                                    {platform::AnalyticsParameter::text("tab_name", name)});
    ConstantsApp::SendAttributionEvent("af_content_view",
                                       {{"af_content_id", std::string("tab_upgrade_") + name}});
}

void ScreenUpgradeBase::selectTab(TAB_TYPE t, InventoryItemType type, const char* logName) {
    if (inputBlocked()) return;
    SelectedType = type;
    logTab(logName);
    PlayCollectionSound(world(), "sfxUIPageBack");
    SetScreenActiveVisibilities(t, true);
    // A detail or comparison view belongs to an item of the tab being left, so both are told to
    // close.
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_CLOSE);
    updateTabIcons();
}

void ScreenUpgradeBase::TruckSelect() {
    selectTab(TAB_TYPE::Truck, InventoryItemType::Truck, "Trucks");
}

void ScreenUpgradeBase::OutfitSelect() {
    // The logged name differs from the tab's name in code; it is what the analytics event carries.
    selectTab(TAB_TYPE::Outfit, InventoryItemType::Outfit, "Costumes");
}

void ScreenUpgradeBase::FoodmojisSelect() {
    selectTab(TAB_TYPE::Foodmoji, InventoryItemType::Foodmoji, "Foodmojis");
}

void ScreenUpgradeBase::RecipeSelect() {
    // Does the steps of selectTab itself, because the tutorial part below must run only if the tab
    // change was not blocked.
    if (inputBlocked()) return;
    PlayCollectionSound(world(), "sfxUIPageBack");
    SetScreenActiveVisibilities(TAB_TYPE::Recipe, true);
    SelectedType = InventoryItemType::Recipe;
    logTab("Recipes");
    updateTabIcons();
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_CLOSE);
    Save::PlayerData* player = Database::PlayerData();
    // Past this point runs only while the recipe step is not completed.
    if (!player || Tutorial::HasCompleted(TUTORIAL_STEP::RECIPE_UPGRADE)) return;
    // The first visit of the recipes shows what a level brings.
    player->setTutorialStep(TUTORIAL_STEP::RECIPE_UPGRADE);
    ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
    const KingdomSaveData* kingdom = player->GetKingdom();
    int truckId = kingdom ? kingdom->AssignedTruckID() : -1;
    // -1 stands for no kingdom or no assigned truck. The first truck in record order that is both
    // unlocked and owned takes its place.
    if (truckId == -1)
        for (const auto& [id, truck] : Database::Trucks()) {
            const CollectionItemInfo info = CollectionItemInfo::Of({InventoryItemType::Truck, id});
            if (info.unlocked && info.owned) {
                truckId = id;
                break;
            }
        }
    const TruckData* truck = Database::Trucks().get(truckId);
    // Without a truck record there is no recipe to compare, so the popup opens without the
    // comparison.
    if (!truck) return;
    // Stored before the open event, so that whoever handles the event finds the item already in
    // the selection.
    selection().comparisonItem = {InventoryItemType::Recipe, truck->DefaultRecipeID()};
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_OPEN);
}

void ScreenUpgradeBase::TryPageRight() {
    // The last page is pages - 1. A tab with no pages gives -1, so page 0 already counts as the
    // end and no slide starts.
    if (pageIsTweening_ || currentPageNum_ >= tabOf(activeTab_).pages - 1) return;
    startPageSlide(+1);
}

void ScreenUpgradeBase::TryPageLeft() {
    if (pageIsTweening_ || currentPageNum_ == 0) return;
    startPageSlide(-1);
}

void ScreenUpgradeBase::startPageSlide(int direction) {
    pageIsTweening_ = true;
    // Clicks on cells are shut out while they move; update() hands input back to the active strip
    // at the end.
    for (Tab& t : tabs)
        if (t.strip) t.strip->setInteractable(false);
    slideDirection_ = direction;
    slideElapsed_ = 0;
    // Takes the strip's real position as the start, so the slide begins where the strip is drawn.
    slideStartX_ = stripX(tabOf(activeTab_).strip);
    // Takes the first step right away instead of waiting for the next frame.
    update();
}

void ScreenUpgradeBase::updatePageDots() {
    // All dots are hidden first, so those left over from a tab with more pages do not stay
    // visible.
    for (eng::Image* dot : pageDots)
        if (dot) dot->gameObject().setActive(false);
    // The number of dot images is passed along because the positions that come back index pageDots
    // directly.
    const std::vector<float> xs =
        layout::DotPositions(tabOf(activeTab_).pages, static_cast<int>(pageDots.size()));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        eng::Image* dot = pageDots[i];
        if (!dot) continue;
        dot->gameObject().setActive(true);
        if (eng::RectTransform* rect = dot->rectTransform()) rect->setAnchoredPosition({xs[i], 0});
        dot->setSprite(static_cast<int>(i) == currentPageNum_ ? pageDotActiveSprite
                                                              : pageDotUnactiveSprite);
    }
}

void ScreenUpgradeBase::updateTopArea() {
    Save::PlayerData* player = Database::PlayerData();
    KingdomSaveData* kingdom = player ? player->GetKingdom() : nullptr;
    TruckSaveData* truck = kingdom ? kingdom->GetTruck() : nullptr;
    // Without a player, kingdom or truck the list is empty, and each slot below is drawn as empty.
    const std::vector<int> recipes = truck ? truck->RecipeIDs() : std::vector<int>{};
    for (int i = 0; i < kRecipeSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // The tier is the number of open slots: at tier 2, slots 0 and 1 are open and slot 2
        // onwards shows the lock. Without a truck no lock is shown.
        upgradeShow(recipeLockImages[slot], truck && i >= truck->Tier());
        eng::Image* image = recipeImages[slot];
        eng::Image* frame = recipeFrames[slot];
        // A slot past the end of the list and an id without a record both give null and are
        // treated alike.
        const RecipeData* recipe =
            slot < recipes.size() ? Database::Recipes().get(recipes[slot]) : nullptr;
        if (recipe) {
            const int tier = CollectionItemInfo::Of({InventoryItemType::Recipe, recipe->ID()}).tier;
            if (image) {
                image->gameObject().setActive(true);
                image->setSprite(recipe->GetSprite(tier));
            }
            if (frame)
                frame->setSprite(tier == 2   ? tier2FrameSprite
                                 : tier >= 3 ? tier3FrameSprite
                                             : tier1FrameSprite);
        } else {
            if (image) image->gameObject().setActive(false);
            // An empty slot hides its picture but keeps its frame visible with the empty sprite.
            if (frame) frame->setSprite(emptyFrameSprite);
        }
    }
    if (equippedTruckImage) {
        const TruckData* data = truck ? Database::Trucks().get(truck->ID()) : nullptr;
        // The image object is hidden when there is no truck record, so that no earlier truck stays
        // on display.
        equippedTruckImage->gameObject().setActive(data != nullptr);
        if (data) equippedTruckImage->setSprite(data->GetSprite(truck->Tier()));
    }
    if (equippedOutfitImage) {
        // -1 means that no outfit is worn. That case and an unknown id both show the empty frame
        // sprite, so the slot itself stays visible.
        const OutfitData* outfit = player && player->OutfitID() != -1
                                       ? Database::Outfits().get(player->OutfitID())
                                       : nullptr;
        equippedOutfitImage->setSprite(outfit ? outfit->OutfitSprite() : emptyFrameSprite);
    }
}

void ScreenUpgradeBase::updateTabIcons() {
    // The new-item marker is refreshed on all four tabs, but the upgrade marker only on recipes
    // and trucks, the kinds with levels.
    const auto set = [](eng::GameObject* icon, bool on) { upgradeShow(icon, on); };
    set(tabOf(TAB_TYPE::Recipe).notifyIcon,
        anyNewlyUnlocked(Database::Recipes(), InventoryItemType::Recipe));
    set(tabOf(TAB_TYPE::Truck).notifyIcon,
        anyNewlyUnlocked(Database::Trucks(), InventoryItemType::Truck));
    set(tabOf(TAB_TYPE::Outfit).notifyIcon,
        anyNewlyUnlocked(Database::Outfits(), InventoryItemType::Outfit));
    set(tabOf(TAB_TYPE::Foodmoji).notifyIcon,
        anyNewlyUnlocked(Database::Foodmojis(), InventoryItemType::Foodmoji));
    set(tabOf(TAB_TYPE::Recipe).upgradeIcon,
        anyUpgradable(Database::Recipes(), InventoryItemType::Recipe));
    set(tabOf(TAB_TYPE::Truck).upgradeIcon,
        anyUpgradable(Database::Trucks(), InventoryItemType::Truck));
}

void ScreenUpgradeBase::HandleClick(InventoryItemType type, int id) {
    if (inputBlocked()) return;
    PlayButtonClickSFX();
    // Both selection fields are filled before the event goes out, so that the detail view has its
    // item when it opens.
    selection().detailItem = {type, id};
    selection().collectionItem = {type, id};
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_OPEN);
    flagSubMenuOpen_ = true;
    CollectionItemSaveData* save = CollectionItemInfo::SaveOf({type, id});
    // Opening the details counts as having seen the item. The tab icons are refreshed too, because
    // this may have been the last new item on its tab.
    if (save && save->NewlyUnlocked()) {
        save->setNewlyUnlocked(false);
        if (InventoryButton* c = cell(type, id)) c->RemoveNewlyUnlockedIcon();
        updateTabIcons();
    }
}

void ScreenUpgradeBase::OnSecondaryScreenClosed() {
    flagSubMenuOpen_ = false;
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_CLOSE);
    // Passing false keeps the current page, so the player returns to the page the item was opened
    // from.
    SetScreenActiveVisibilities(activeTab_, false);
    upgradeShow(pageDotsCont, true);
}

void ScreenUpgradeBase::OnComparisonScreenClosed() {
    flagSubMenuOpen_ = false;
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_COMPARISON_CLOSE);
    // As with the detail view, the tab is restored without going back to its first page.
    SetScreenActiveVisibilities(activeTab_, false);
    upgradeShow(pageDotsCont, true);
}

void ScreenUpgradeBase::OnEventInput(pw::INPUT_TYPE type, bool down) {
    // Only presses count, not releases. While a sub-view is open, Esc must not close the
    // collection under it and swipes must not turn its pages. Swiping left moves on to the next
    // page on the right, as if pushing the strip.
    if (flagSubMenuOpen_ || inputBlocked() || !down) return;
    if (type == pw::INPUT_TYPE::UI_ESC)
        OnClickClose();
    else if (type == pw::INPUT_TYPE::SWIPE_LEFT)
        TryPageRight();
    else if (type == pw::INPUT_TYPE::SWIPE_RIGHT)
        TryPageLeft();
}

void ScreenUpgradeBase::OnClickClose() {
    if (inputBlocked()) return;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_CLOSE);
    ConstantsEvent::dispatchFlow(FLOW::UPGRADE_SECONDARY_CLOSE);
}

void ScreenUpgradeBase::Close() {
    TransitionManager* transitions = StartCollectionClose(*this, closing_);
    // A null result means there is no transition to run from here, so nothing more is done.
    if (!transitions) return;
    // The callback runs when the transition is over, by which time the screen may be gone; the Ref
    // then gives null and the callback returns.
    eng::Ref<ScreenUpgradeBase> self(this);
    transitions->AlphaOut(clickWall, nullptr);
    // The two parts leave one after the other: the tray starts out only once the top area has gone
    // up.
    transitions->TransitionScreenInDirection(
        equippedItemsContainer, TransitionDir::Up,
        [self] {
            ScreenUpgradeBase* screen = self.get();
            if (!screen) return;
            upgradeShow(screen->equippedItemsContainer, false);
            // The service is looked up again instead of keeping the earlier pointer. If it is no
            // longer there, the base Close ends the screen without the tray's slide.
            auto* again = screen->world().service<TransitionManager>();
            if (!again) {
                screen->pw::Screen::Close();
                return;
            }
            SlideCollectionTrayOut(*again, *screen, screen->trayGO);
        },
        false);
}

void ScreenUpgradeBase::onDestroy() {
    pw::Screen::onDestroy();
    // Changes made while browsing, such as cleared new-item markers, are followed by a save when
    // the screen goes away, if the database service still exists.
    if (Database* database = world().service<Database>()) database->Save(false);
}

}  // namespace app
