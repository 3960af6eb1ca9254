// The inbox screen on the in-process game server: rows in the server's
// order with their kind's icon, the sale icon to the shop, swipes that
// uncover one delete control at a time, deletions kept by time stamp, the
// newest time stamp stored, a vertical drag on a row scrolling the list,
// and a screen closed before the answer making no rows.
#include "app/ui/inbox/ScreenMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/save/PlayerData.h"
#include "app/network/ServerInbox.h"
#include "app/startup/StartupFixture.h"
#include "app/ui/inbox/MessageRow.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"

namespace {

using app::FLOW;
using app::MessageManager;
using app::MessageRow;
using app::ScreenMessages;

// Newest first, with ids and stamps falling from 6 to 0. Tests pick rows by their place in this
// list: row 0 is the sale, row 1 the message stamped T5, row 2 the challenge. Adding or moving an
// entry changes what those indexes mean, as well as the counts of seven.
constexpr const char* kInbox =
    R"([{"id":"6","type":"saucesale","text":"Sauce sale","timestamp":"T6"},)"
    R"({"id":"5","type":"leaderboard","text":"Boards reset","timestamp":"T5"},)"
    R"({"id":"4","type":"challenge","text":"A challenge","timestamp":"T4"},)"
    R"({"id":"3","type":"special","text":"Something special","timestamp":"T3"},)"
    R"({"id":"2","type":"postcard","text":"Unknown kind","timestamp":"T2"},)"
    R"({"id":"1","type":"","text":"No kind","timestamp":"T1"},)"
    R"({"id":"0","type":"misc","text":"Welcome","timestamp":"T0"}])";

// MessageManager keeps its messages in static state that outlives a screen, so the fixture resets
// it both before and after each test. Otherwise one test's inbox or deletions would show up in the
// next.
class ScreenMessagesTest : public test::StartupFixture {
protected:
    ScreenMessagesTest() {
        MessageManager::resetForTests();
        ScreenMessages::registerType();
        services.facebook.setLoggedIn(true);  // a log-in path for the session
        // The default inbox. A test that needs another one sets the reply again before it opens
        // the screen.
        services.gameServer.setRpcReply("fetch_messages", kInbox);
    }
    ~ScreenMessagesTest() override { MessageManager::resetForTests(); }

    // Returns as soon as the screen exists, which may be before it has rows. The check does not
    // stop the test, so a failed opening hands null to the caller.
    ScreenMessages* open() {
        ScreenMessages* screen = openScreen<ScreenMessages>("Messages");
        EXPECT_TRUE(screen);
        return screen;
    }
    // Frames until the server's answer has made the rows.
    ScreenMessages* openWithRows() {
        ScreenMessages* screen = open();
        // The wait is bounded, so an answer that never comes fails the check below instead of
        // hanging the run. The null test is needed because open() only records a failed opening
        // and goes on.
        for (int i = 0; i < 30 && screen && !screen->rowsMade(); ++i)
            frame();
        EXPECT_TRUE(screen && screen->rowsMade());
        return screen;
    }
    // The screen and its rows must not be used after this call.
    void close(ScreenMessages* screen) { world->destroyImmediate(&screen->gameObject()); }
    app::Save::PlayerData& player() { return *app::Database::PlayerData(); }
    // The pointer on the middle of a row, as the frame's input has it.
    void pointAt(MessageRow* row) {
        // The middle is taken in the row's own coordinates and carried to world space, so the
        // pointer lands on the row wherever the layout or an earlier swipe has put it.
        const eng::RectTransform* rect = row->rectTransform();
        const eng::Rect r = rect->rect();
        const eng::Vec3 at = rect->localToWorld().apply(eng::Vec3{r.center().x, r.center().y, 0});
        world->input().pointerMove(at.xy());
        // Refreshes every row and not just the target, so that the row the pointer has left is
        // updated too. The test must fill `rows` first; while it is empty the pointer moves but no
        // row is told.
        for (MessageRow* each : rows)
            each->refreshOver(at.xy());
    }
    float x(MessageRow* row) const { return row->rectTransform()->anchoredPosition().x; }
    // Raises the handler directly, with no pointer involved, but respects isInteractable() as a
    // real tap would. A null or disabled button does nothing, which is how the tests tap controls
    // that should be dead.
    static void click(eng::Button* button) {
        if (button && button->isInteractable()) button->onClick.raise();
    }
    int raisedCount(FLOW flow) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& f : flows)
            n += f.flow == flow;
        return n;
    }
    std::vector<std::string> texts(const ScreenMessages& screen) const {
        std::vector<std::string> out;
        for (MessageRow* row : screen.messageRows)
            out.push_back(row->text->text());
        return out;
    }

    // A copy of the screen's row list for pointAt() to walk. A deletion does not shrink it, so it
    // must be copied again before pointing at a row after one.
    std::vector<MessageRow*> rows;
};

// Checks the texts against the order of kInbox, then each row's icon and state, then the layout.
// Since y grows upwards, each row must sit below the previous row's y by more than that row's
// height.
TEST_F(ScreenMessagesTest, RowsFollowTheServersOrderWithTheIconOfTheirKind) {
    ScreenMessages* screen = openWithRows();
    ASSERT_EQ(screen->messageRows.size(), 7u);
    EXPECT_EQ(texts(*screen), (std::vector<std::string>{"Sauce sale", "Boards reset", "A challenge",
                                                        "Something special", "Unknown kind",
                                                        "No kind", "Welcome"}));
    // One entry per message of kInbox, in its order. Only the sale's icon can be tapped. The
    // unknown "postcard", the empty type and "misc" all end at icon 0.
    const struct {
        int icon;
        bool tappable;
    } expected[] = {{2, true},  {1, false}, {3, false}, {4, false},
                    {0, false}, {0, false}, {0, false}};
    for (std::size_t i = 0; i < screen->messageRows.size(); ++i) {
        SCOPED_TRACE(i);
        MessageRow* row = screen->messageRows[i];
        ASSERT_TRUE(row->iconImage && row->iconButton);
        // The icon is compared with the screen's own sprite table, so the test holds whichever
        // images the table contains.
        EXPECT_EQ(row->iconImage->sprite(),
                  screen->iconSprites[static_cast<std::size_t>(expected[i].icon)]);
        EXPECT_EQ(row->iconButton->interactable(), expected[i].tappable);
        EXPECT_FALSE(row->FlagShowingDelete());
    }
    // Rows stack downwards without overlapping.
    for (std::size_t i = 1; i < screen->messageRows.size(); ++i)
        EXPECT_LT(screen->messageRows[i]->rectTransform()->anchoredPosition().y,
                  screen->messageRows[i - 1]->rectTransform()->anchoredPosition().y -
                      screen->messageRows[i - 1]->rectTransform()->rect().height);
    EXPECT_EQ(player().MessageLastTimestamp(), "T6");  // the first is the newest
    EXPECT_FALSE(screen->emptyText->gameObject().activeSelf());
}

// With no world to delay the reply, the answer arrives while the screen is still being opened. The
// rows must still wait for the first frame, and that single frame must be enough to make them.
TEST_F(ScreenMessagesTest, AnAnswerBeforeTheFirstFrameKeepsTheTextsAsSent) {
    services.setWorld(nullptr);  // the server answers inside the call
    ScreenMessages* screen = open();
    EXPECT_FALSE(screen->rowsMade());  // not before the first frame
    frame();
    ASSERT_TRUE(screen->rowsMade());
    ASSERT_EQ(screen->messageRows.size(), 7u);
    EXPECT_EQ(screen->messageRows.back()->text->text(), "Welcome");  // not looked up as a key
}

// Two taps on the sale may raise only one shop flow. Leaving for the shop must not raise the close
// flow as well, which the last check covers.
TEST_F(ScreenMessagesTest, TheSaleIconLeadsToTheShopOnce) {
    ScreenMessages* screen = openWithRows();
    eng::Button* sale = screen->messageRows[0]->iconButton;
    click(sale);
    click(sale);
    click(screen->messageRows[1]->iconButton);  // not a sale: nothing
    EXPECT_EQ(raisedCount(FLOW::TO_SPECIAL_OFFER_FROM_MESSAGE), 1);
    EXPECT_EQ(raisedCount(FLOW::MESSAGES_CLOSE), 0);
}

TEST_F(ScreenMessagesTest, ASwipeUncoversOneDeleteControlAtATime) {
    ScreenMessages* screen = openWithRows();
    rows = screen->messageRows;
    MessageRow* first = rows[0];
    MessageRow* second = rows[1];
    // The resting place is read from the row before the first swipe, so the expected positions do
    // not depend on the layout's numbers.
    const float home = x(first);
    pointAt(first);
    // The second argument tells a press (true) from a release (false). The screen itself finds the
    // row to move from where the pointer is, which is why pointAt() comes first.
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    EXPECT_TRUE(first->FlagShowingDelete());
    EXPECT_FLOAT_EQ(x(first), home - MessageRow::kDeleteShift);
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);  // the same way again: no further
    EXPECT_FLOAT_EQ(x(first), home - MessageRow::kDeleteShift);

    pointAt(second);
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    // Uncovering the second row must cover the first again and bring it back to exactly where it
    // started, with no swipe on the first row itself.
    EXPECT_FALSE(first->FlagShowingDelete());
    EXPECT_FLOAT_EQ(x(first), home);
    EXPECT_TRUE(second->FlagShowingDelete());
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_RIGHT, false);  // a release moves nothing
    EXPECT_TRUE(second->FlagShowingDelete());
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_RIGHT, true);
    EXPECT_FALSE(second->FlagShowingDelete());
    EXPECT_FLOAT_EQ(x(second), home);
    // A swipe to the right on a row that is already covered must not push it past its resting
    // place.
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_RIGHT, true);
    EXPECT_FLOAT_EQ(x(second), home);
}

// The pointer is inside the last row's rectangle here, but that part of the list is clipped by the
// window. Being over a row therefore needs both, and a swipe there must uncover nothing.
TEST_F(ScreenMessagesTest, APointerOutsideTheListWindowIsOverNoRow) {
    ScreenMessages* screen = openWithRows();
    rows = screen->messageRows;
    MessageRow* last = rows.back();  // below the list's window until scrolled
    pointAt(last);
    EXPECT_FALSE(last->FlagOver());
    EXPECT_EQ(screen->getRowWithMouse(), nullptr);
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    EXPECT_FALSE(last->FlagShowingDelete());
    // The counter-check: the third row is inside the window, so the null result above comes from
    // the clipping and not from a pointer that never reaches any row.
    pointAt(rows[2]);
    EXPECT_EQ(screen->getRowWithMouse(), rows[2]);
}

TEST_F(ScreenMessagesTest, DeletingKeepsTheTimeStampAndCannotHappenUnseen) {
    ScreenMessages* screen = openWithRows();
    rows = screen->messageRows;
    MessageRow* second = rows[1];
    // Read before the deletion, because afterwards the next row is expected at this height.
    const float secondY = second->rectTransform()->anchoredPosition().y;
    click(rows[2]->deleteButton);  // still covered: nothing happens
    EXPECT_EQ(screen->messageRows.size(), 7u);
    EXPECT_TRUE(player().DeletedMessages().empty());

    pointAt(second);
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    click(second->deleteButton);
    EXPECT_EQ(screen->messageRows.size(), 6u);
    // The deletion is recorded by the message's time stamp, T5, and not by its id, which is "5".
    EXPECT_EQ(player().DeletedMessages(), (std::vector<std::string>{"T5"}));
    // The row below takes the deleted one's place.
    EXPECT_FLOAT_EQ(screen->messageRows[1]->rectTransform()->anchoredPosition().y, secondY);
    frame();

    close(screen);
    ASSERT_TRUE(MessageManager::Messages());
    // The deletion must reach the manager's list too, since that list outlives the closed screen.
    EXPECT_EQ(MessageManager::Messages()->size(), 6u);  // gone for the rest of the run
    ScreenMessages* again = openWithRows();
    // The server's reply still holds seven entries, so six rows show that the earlier deletion is
    // respected when the inbox is opened again. Index 1 now holds what was the third message.
    EXPECT_EQ(again->messageRows.size(), 6u);
    EXPECT_EQ(again->messageRows[1]->text->text(), "A challenge");
}

// Replaces the default inbox with a single message, so one deletion empties it. No frame runs
// between the tap and the checks: the empty text must appear as part of the deletion itself.
TEST_F(ScreenMessagesTest, AnInboxEmptiedByDeletionsSaysSo) {
    services.gameServer.setRpcReply("fetch_messages",
                                    R"([{"id":"1","type":"misc","text":"Only","timestamp":"T"}])");
    ScreenMessages* screen = openWithRows();
    rows = screen->messageRows;
    EXPECT_FALSE(screen->emptyText->gameObject().activeSelf());
    pointAt(rows[0]);
    screen->OnEventInput(pw::INPUT_TYPE::SWIPE_LEFT, true);
    click(rows[0]->deleteButton);
    EXPECT_TRUE(screen->messageRows.empty());
    EXPECT_TRUE(screen->emptyText->gameObject().activeSelf());
}

TEST_F(ScreenMessagesTest, AVerticalDragOnARowScrollsTheListAndASidewaysOneDoesNot) {
    ScreenMessages* screen = openWithRows();
    MessageRow* row = screen->messageRows[1];
    eng::RectTransform* content = screen->scrollViewContent->rectTransform();
    const float top = content->anchoredPosition().y;
    struct Case {
        const char* name;
        eng::Vec2 step;
        bool scrolls;
    };
    // The larger part of the step decides: 12 up against 1 across goes to the list, while 6 up
    // against 40 across stays with the row, where sideways movement belongs to the delete swipe.
    const Case cases[] = {
        {"up, slowly at first", {1, 12}, true},
        {"up, fast", {3, 60}, true},
        {"sideways with a little rise", {40, 6}, false},
        {"sideways", {-50, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have scrolled the list, so each one starts from the same height.
        content->setAnchoredPosition({content->anchoredPosition().x, top});
        eng::PointerEvent e;
        e.pressPosition = {100, 100};
        // The drag begins one step away from the press, so the row already has a direction to
        // judge in onBeginDrag. For the fast case the pointer goes from y 100 to 160 here and to
        // 220 in the onDrag below.
        e.position = e.pressPosition + c.step;
        e.delta = c.step;
        row->onBeginDrag(e);
        EXPECT_EQ(row->FlagPassDragUp(), c.scrolls);
        e.position = e.position + c.step;
        row->onDrag(e);
        row->onEndDrag(e);
        // Dragging upwards moves the content up, so its y must grow. A sideways drag must leave it
        // exactly where it was.
        if (c.scrolls)
            EXPECT_GT(content->anchoredPosition().y, top);
        else
            EXPECT_FLOAT_EQ(content->anchoredPosition().y, top);
    }
}

// The limit is 120 characters. A text of exactly 120 stays whole; one of 121 keeps its first 119
// and gets the ellipsis as the 120th.
TEST_F(ScreenMessagesTest, ATextTooLongForItsRowEndsInAnEllipsis) {
    const std::string fits(120, 'a');
    // The last two characters take two bytes each in UTF-8, so the string is 121 characters but
    // 123 bytes long.
    const std::string tooLong = std::string(119, 'b') + "\u00e9\u00e9";  // 121 characters
    // The texts are pasted into the JSON without escaping, so they must not contain quotes or
    // backslashes.
    services.gameServer.setRpcReply("fetch_messages", R"([{"id":"1","type":"misc","text":")" +
                                                          fits + R"(","timestamp":"A"},)" +
                                                          R"({"id":"2","type":"misc","text":")" +
                                                          tooLong + R"(","timestamp":"B"}])");
    ScreenMessages* screen = openWithRows();
    ASSERT_EQ(screen->messageRows.size(), 2u);
    EXPECT_EQ(screen->messageRows[0]->text->text(), fits);
    EXPECT_EQ(screen->messageRows[1]->text->text(), std::string(119, 'b') + "\u2026");
}

// The back key must raise no close flow at all. The close control raises one, and a second tap on
// it is ignored.
TEST_F(ScreenMessagesTest, TheBackKeyDoesNotCloseButTheCloseControlDoesOnce) {
    ScreenMessages* screen = openWithRows();
    screen->OnEventInput(pw::INPUT_TYPE::UI_ESC, true);
    EXPECT_EQ(raisedCount(FLOW::MESSAGES_CLOSE), 0);
    screen->OnClickClose();
    screen->OnClickClose();
    EXPECT_EQ(raisedCount(FLOW::MESSAGES_CLOSE), 1);
}

// The fetch must outlive the screen that started it: the manager still takes the seven messages
// and stores the newest stamp, without touching the destroyed screen.
TEST_F(ScreenMessagesTest, ClosedBeforeTheAnswerItMakesNoRowsButStoresTheNewestTimeStamp) {
    ScreenMessages* screen = open();
    EXPECT_FALSE(screen->rowsMade());  // the answer comes in a later frame
    close(screen);
    // Enough frames for the delayed answer to arrive with no screen open.
    for (int i = 0; i < 10; ++i)
        frame();
    ASSERT_TRUE(MessageManager::Messages());
    EXPECT_EQ(MessageManager::Messages()->size(), 7u);
    EXPECT_EQ(player().MessageLastTimestamp(), "T6");
}

// A failure still counts as an answer: rowsMade() must become true with no rows behind it, or
// openWithRows() would run out of frames. The stored time stamp must stay at its starting value.
TEST_F(ScreenMessagesTest, AFailedFetchShowsTheEmptyInboxAndTheOldTimeStamp) {
    services.gameServer.failCalls("rpc:fetch_messages", "unreachable");
    // Set up before the screen opens, so that the failure's log line is caught.
    eng::LogCapture log;
    ScreenMessages* screen = openWithRows();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(screen->messageRows.empty());
    EXPECT_TRUE(screen->emptyText->gameObject().activeSelf());
    EXPECT_EQ(player().MessageLastTimestamp(), MessageManager::kNoTimestamp);
    EXPECT_TRUE(log.containsPart("fetch_messages failed"));
}

// iconIndex() is static and needs no screen, so this runs without the fixture. The match is exact:
// a different case or a trailing space makes a kind unknown and gives icon 0.
TEST(ScreenMessagesKinds, EachKnownKindHasItsIconAndAnythingElseTheFirst) {
    const struct {
        const char* type;
        int icon;
    } cases[] = {{"misc", 0},      {"leaderboard", 1}, {"saucesale", 2},
                 {"challenge", 3}, {"special", 4},     {"", 0},
                 {"SauceSale", 0}, {"saucesale ", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ScreenMessages::iconIndex(c.type), c.icon) << '"' << c.type << '"';
}

}  // namespace
