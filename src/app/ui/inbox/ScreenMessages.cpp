/*
 * Shows the player's messages as rows and records which are deleted. Opening starts a fetch, and
 * the rows are built once both its answer and the first frame have come, in whichever order. Each
 * row's handlers hold references that turn null when the screen or row is destroyed, so a late
 * click or answer does nothing to them. Deleted rows are noted in the player's data by time stamp;
 * closing the screen saves that and then has MessageManager drop them. closing_ lets only one way
 * out be taken.
 */
#include "app/ui/inbox/ScreenMessages.h"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/network/ServerInbox.h"
#include "app/network/SessionCall.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/inbox/MessageRow.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

// A kind's position is its index into iconSprites, so the two must keep the same order; kSaleIcon
// is the position of "saucesale".
constexpr std::array<std::string_view, ScreenMessages::kKinds> kMessageKinds = {
    "misc", "leaderboard", "saucesale", "challenge", "special"};
constexpr int kSaleIcon = 2;
// What four lines of a row hold; a longer text ends in an ellipsis rather
// than running over the next row.
constexpr std::size_t kRowCharacters = 120;

// The limit counts characters, not bytes, and includes the ellipsis: 120 characters pass
// unchanged, while 121 become 119 and the ellipsis.
std::string rowText(const std::string& message) {
    if (eng::utf8Length(message) <= kRowCharacters) return message;
    return eng::utf8Truncate(message, kRowCharacters - 1) + "\u2026";
}

}  // namespace

int ScreenMessages::iconIndex(std::string_view type) {
    for (int i = 0; i < kKinds; ++i)
        if (kMessageKinds[static_cast<std::size_t>(i)] == type) return i;
    // An unknown kind gets the first icon, that of "misc".
    return 0;
}

void ScreenMessages::awake() {
    pw::Screen::awake();
    eng::Ref<ScreenMessages> self(this);
    whenDone(MessageManager::FetchMessages(), [self](eng::AsyncOperation&) {
        // A screen closed before the answer makes no rows; the newest time
        // stamp is stored all the same.
        if (ScreenMessages* screen = self.get()) {
            // Rows wait for the first frame: its translation of the labels
            // must not take a message text for a key.
            screen->answered_ = true;
            if (screen->started_) screen->makeRows();
        }
        MessageManager::GetMostRecentTimestamp([](const std::string& newest) {
            if (Save::PlayerData* player = Database::PlayerData())
                player->setMessageLastTimestamp(newest);
        });
    });
}

void ScreenMessages::start() {
    pw::Screen::start();
    started_ = true;
    // If the answer came first the rows are made here, otherwise by the fetch callback; rowsMade_
    // keeps it to one time.
    if (answered_) makeRows();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
}

void ScreenMessages::makeRows() {
    if (rowsMade_) return;
    // Set before layoutRows, which shows the empty text only once this is true; while the answer
    // is awaited the list is blank without claiming to be empty.
    rowsMade_ = true;
    messageRows.clear();
    if (const auto& messages = MessageManager::Messages())
        for (const MessageData& message : *messages)
            addMessage(message.Type, message.Text, message.Timestamp);
    // addMessage lays out after each row, but with no messages this is the only call, and it
    // brings up the empty text.
    layoutRows();
}

// The template is loaded for the first row and kept for the rest. The returned pointer belongs to
// rowTemplate_, so callers must not hold it beyond the screen.
const eng::Template* ScreenMessages::loadRowTemplate() {
    if (rowTemplate_) return rowTemplate_.get();
    auto* store = world().service<eng::AssetStore>();
    const std::string folder = "AssetBundles/screens/" + eng::toLowerAscii(ID());
    std::shared_ptr<eng::AssetPackage> package = store ? store->loadedPackage(folder) : nullptr;
    // A package already loaded is reused; it is opened only if it is not.
    if (!package && store) package = store->openPackage(folder);
    if (package && !rowTemplate.empty()) rowTemplate_ = package->loadTemplate(rowTemplate);
    if (!rowTemplate_)
        eng::Log::error("[ScreenMessages] No row template '" + rowTemplate + "' in " + folder +
                        "; the inbox shows no rows");
    return rowTemplate_.get();
}

void ScreenMessages::addMessage(const std::string& type, const std::string& message,
                                const std::string& timestamp) {
    const eng::Template* tmpl = scrollViewContent ? loadRowTemplate() : nullptr;
    eng::GameObject* object = tmpl ? eng::instantiate(world(), *tmpl, scrollViewContent) : nullptr;
    MessageRow* row = object ? object->getComponent<MessageRow>() : nullptr;
    if (!row) {
        // A template without a MessageRow would leave a dead object in the list.
        if (object) world().destroy(object);
        return;
    }
    object->transform().setLocalScale({1, 1, 1});
    // A name per row, so a script can find one.
    object->setName("Row" + std::to_string(messageRows.size()));
    if (row->text) row->text->setText(rowText(message));

    const int icon = iconIndex(type);
    if (row->iconButton) {
        // The icon is a button in every row but reacts only for a sale.
        row->iconButton->setInteractable(false);
        if (icon == kSaleIcon) {
            row->iconButton->setInteractable(true);
            eng::Ref<ScreenMessages> self(this);
            row->iconButton->onClick.add([self] {
                ScreenMessages* screen = self.get();
                // Shares closing_ with OnClickClose, so a click on the offer and one on the close
                // button cannot both send the player on.
                if (!screen || screen->closing_) return;
                screen->closing_ = true;
                screen->PlayButtonClickSFX();
                ConstantsEvent::dispatchFlow(FLOW::TO_SPECIAL_OFFER_FROM_MESSAGE);
            });
        }
    }
    if (row->iconImage) row->iconImage->setSprite(iconSprites[static_cast<std::size_t>(icon)]);
    if (row->deleteButton) {
        eng::Ref<ScreenMessages> self(this);
        eng::Ref<MessageRow> target(row);
        // The time stamp is copied into the handler, as the message it came from may be gone by
        // the time of the click.
        row->deleteButton->onClick.add([self, target, timestamp] {
            ScreenMessages* screen = self.get();
            if (screen && target.get()) screen->deleteRow(target.get(), timestamp);
        });
    }
    messageRows.push_back(row);
    layoutRows();
}

// The row is looked up before it is used, so a second click on a deleted row stops there. It
// leaves messageRows before it is destroyed, because layoutRows and getRowWithMouse use every
// pointer in that list.
void ScreenMessages::deleteRow(MessageRow* row, const std::string& timestamp) {
    const auto it = std::find(messageRows.begin(), messageRows.end(), row);
    if (it == messageRows.end() || !row->FlagShowingDelete()) return;
    messageRows.erase(it);
    if (Save::PlayerData* player = Database::PlayerData())
        player->DeletedMessages().push_back(timestamp);
    // Out of the list at once; the rows below close the gap this frame.
    row->gameObject().setActive(false);
    world().destroy(&row->gameObject());
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxMessageDelete)
            pw::SoundManager::sfxController().Play(manifest->sfxMessageDelete);
    layoutRows();
}

// Rows are placed downwards from the top, with spacing before, between and after them. With a
// spacing of 10 and two rows 100 high they sit at -10 and -120, and the content becomes 230 high.
// The x is kept, so a row swiped aside stays aside when another is deleted.
void ScreenMessages::layoutRows() {
    float y = rowSpacing;
    for (MessageRow* row : messageRows) {
        eng::RectTransform* rect = row->rectTransform();
        if (!rect) continue;
        rect->setAnchoredPosition({rect->anchoredPosition().x, -y});
        y += rect->rect().height + rowSpacing;
    }
    if (eng::RectTransform* content =
            scrollViewContent ? scrollViewContent->rectTransform() : nullptr)
        content->setSizeDelta({content->sizeDelta().x, y});
    if (emptyText) emptyText->gameObject().setActive(rowsMade_ && messageRows.empty());
}

// The flags come from each row's last update, so this tells where the pointer was then.
MessageRow* ScreenMessages::getRowWithMouse() const {
    for (MessageRow* row : messageRows)
        if (row->FlagOver()) return row;
    return nullptr;
}

void ScreenMessages::OnEventInput(pw::INPUT_TYPE type, bool down) {
    // In place of the base handler: the back key does not close the inbox.
    if (!down) return;
    if (type == pw::INPUT_TYPE::SWIPE_LEFT) {
        if (MessageRow* row = getRowWithMouse()) {
            // At most one row shows its delete control. The swiped row is put back too, so if it
            // was already aside it moves 215 right and 215 left and ends where it was.
            for (MessageRow* other : messageRows)
                other->HideDelete();
            row->ShowDelete();
        }
    } else if (type == pw::INPUT_TYPE::SWIPE_RIGHT) {
        if (MessageRow* row = getRowWithMouse()) row->HideDelete();
    }
}

void ScreenMessages::OnClickClose() {
    if (closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::MESSAGES_CLOSE);
}

// The screen closes only after the tray has slid out. The call names the base class, since a plain
// Close would come back here and start the slide again.
void ScreenMessages::Close() {
    eng::Ref<ScreenMessages> self(this);
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
            [self] {
                if (ScreenMessages* screen = self.get()) screen->pw::Screen::Close();
            });
}

void ScreenMessages::onDestroy() {
    pw::Screen::onDestroy();
    // The deletions and the newest time stamp reach the device's save.
    if (Save::PlayerData* player = Database::PlayerData()) player->setIsDirty(true);
    if (Database* database = world().service<Database>()) database->Save(false);
    MessageManager::RemoveDeletedMessages();
}

void ScreenMessages::registerType() {
    // The row type is registered along with the screen, so that the row template can create its
    // component.
    MessageRow::registerType();
    pw::ScreenTypes::add<ScreenMessages>(
        "ScreenMessages",
        [](ScreenMessages& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "content", s.scrollViewContent);
            bindRef(ctx, f, "emptyText", s.emptyText);
            s.rowTemplate = eng::jsonString(f, "rowTemplate");
            s.rowSpacing = eng::jsonFloat(f, "rowSpacing", s.rowSpacing);
            // Surplus entries are ignored, and one that is not a string leaves its slot as it was,
            // so later icons keep their positions.
            if (const auto it = f.find("iconSprites"); it != f.end() && it->is_array())
                for (std::size_t i = 0; i < it->size() && i < s.iconSprites.size(); ++i)
                    if ((*it)[i].is_string()) s.iconSprites[i] = (*it)[i].get<std::string>();
            ScreenMessages* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
