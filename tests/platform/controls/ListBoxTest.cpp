// The list box: items added through Items reach the view in one batch, rows of one height,
// long items cut at the right edge, type-ahead with its pause and Backspace, and what screen
// readers see.
#include "controls/TListBox.h"

#include "tests/support/WidgetsTestApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a shown TListBox with key, mouse and posted events and checks the model, the selection
// and the row geometry that result. Items->Add alone does not change the model: the new rows
// arrive when posted events are processed, so a test that skips the Add helper must call
// ProcessPostedEvents itself. Type and Backspace both go through Press, whose made-up timestamps
// let the type-ahead pause be tested without waiting. Steps in a table build on each other, each
// starting from the row the one before it left.
class ListBox : public WidgetsTest {
protected:
    void SetUp() override
    {
        list.setGeometry(208, 104, 201, 201);
        list.show();
        // A fatal failure in SetUp keeps the test body from running. The scroll bar's isVisible()
        // can be true only while the list itself is shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void Add(std::initializer_list<std::string> items)
    {
        for (const std::string& item : items)
            list.Items->Add(item);
        ProcessPostedEvents();
    }

    // Letters typed at `time` (ms), as the window system would stamp them.
    void Type(const QString& letters, unsigned long long time)
    {
        // Key code 0 leaves the text as the only sign of which letter was typed, so one path
        // serves Latin and Cyrillic letters.
        for (const QChar letter : letters)
            Press(0, QString(letter), time);
    }
    void Backspace(unsigned long long time) { Press(Qt::Key_Backspace, QString(QChar(8)), time); }
    void Press(int key, const QString& text, unsigned long long time)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // An event built by hand carries timestamp 0, so without this all keys would seem to be
        // pressed at the same moment and no pause could pass. sendEvent delivers at once, so the
        // result can be checked right after.
        press.setTimestamp(time);
        QApplication::sendEvent(&list, &press);
    }
    // Gives the current row, or -1 for none. Qt keeps the current row apart from the selected
    // ones, so tests that need the two to agree also ask the selection model.
    int Selected() const { return list.currentIndex().isValid() ? list.currentIndex().row() : -1; }

    TListBox list;
};

TEST_F(ListBox, AddedItemsReachTheViewInOneBatchOnceBackInTheEventLoop)
{
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 1000; ++i)
        list.Items->Add("item " + std::to_string(i));
    // Items counts the new entries at once, while the model stays empty until the event loop runs.
    EXPECT_EQ(list.Items->Count(), 1000);
    EXPECT_EQ(list.model()->rowCount(), 0);
    ProcessPostedEvents();
    ASSERT_EQ(inserted.count(), 1);
    // The signal's arguments are parent, first row and last row, the last one inclusive: 1000
    // items added to an empty list give 0 and 999, and the two added next give 1000 and 1001.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 999);
    EXPECT_EQ(list.model()->rowCount(), 1000);

    Add({"a", "b"});
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1000);
    EXPECT_EQ(inserted[1][2].toInt(), 1001);
}

TEST_F(ListBox, ShowsItemsThroughTheCodePageUpToTheirFirstByteZero)
{
    Add({"alpha", std::string("be\0ta", 5), "\xC1\xE5\xF2\xE0", ""});
    // The item itself is cut at the zero, not just its display: Strings gives back "be" from the
    // five bytes put in.
    EXPECT_EQ(list.Items->Strings(1), "be");
    const QStringList expected = {"alpha", "be", QString::fromUtf8("Бета"), ""};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list.model()->index(row, 0).data().toString(), expected[row]);
}

TEST_F(ListBox, RowsAreOneHeightAndLongItemsAreCutAtTheRightEdge)
{
    Add({"short", std::string(500, 'W')});
    const QRect first = list.visualRect(list.model()->index(0, 0));
    const QRect second = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(first.height(), 13);
    // QRect's bottom() is the last pixel row inside, 12 for a row of 13 from 0, so rows without a
    // gap meet at bottom() + 1.
    EXPECT_EQ(second.top(), first.bottom() + 1);
    EXPECT_EQ(second.width(), list.viewport()->width());
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    list.setItemHeight(20);
    ProcessPostedEvents();
    EXPECT_EQ(list.visualRect(list.model()->index(1, 0)).top(), 20);
}

TEST_F(ListBox, ShowsAVerticalScrollBarOnlyWhenTheItemsOverflow)
{
    // Rounds down to whole rows: a viewport 199 pixels high fits 15 rows, or 195 pixels. What is
    // left over is less than a row, so the next item already overflows.
    const int fit = list.viewport()->height() / 13;
    for (int i = 0; i < fit; ++i)
        list.Items->Add("x");
    ProcessPostedEvents();
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    Add({"one more", "and another"});
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
}

TEST_F(ListBox, KeysMoveTheSelectionAndTheListScrollsToKeepItShown)
{
    for (int i = 0; i < 100; ++i)
        list.Items->Add("item " + std::to_string(i));
    ProcessPostedEvents();
    list.setFocus();
    const int shown = list.viewport()->height() / 13;
    ASSERT_GT(shown, 2);
    // A point just inside the viewport's corner falls in whichever row is scrolled to the top.
    auto topRow = [&] { return list.indexAt(QPoint(2, 2)).row(); };
    // With 15 rows shown, Page Down from row 0 selects row 15 and scrolls by one, so rows 1 to 15
    // show. End puts row 85 at the top, and Page Up from 99 selects row 84 and scrolls just far
    // enough to show it. Up on the first row and Down on the last change nothing.
    struct Step {
        Qt::Key key;
        int selected;
        int top;
    } steps[] = {
        {Qt::Key_Down, 0, 0}, // nothing selected yet: the first row
        {Qt::Key_Down, 1, 0},
        {Qt::Key_Up, 0, 0},
        {Qt::Key_Up, 0, 0},
        {Qt::Key_PageDown, shown, 1},
        {Qt::Key_End, 99, 100 - shown},
        {Qt::Key_Down, 99, 100 - shown},
        {Qt::Key_PageUp, 99 - shown, 99 - shown},
        {Qt::Key_Home, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(topRow(), step.top);
        EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 1);
    }
}

TEST_F(ListBox, AClickSelectsTheRowUnderThePointerAfterAnyScroll)
{
    for (int i = 0; i < 100; ++i)
        list.Items->Add("item " + std::to_string(i));
    ProcessPostedEvents();
    // The scroll bar counts rows, not pixels: 40 puts row 40 at the top, and a click at y 45,
    // inside the fourth visible row, takes row 43.
    list.verticalScrollBar()->setValue(40);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 3 * 13 + 6));
    EXPECT_EQ(Selected(), 43);
    EXPECT_EQ(list.visualRect(list.currentIndex()), QRect(0, 3 * 13, list.viewport()->width(), 13));
    // Scrolled to the end, the viewport's last pixels are below the last row: a click there
    // takes no row and leaves the selection as it was.
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    // The click below needs spare pixels under the last row: a height of 199 leaves 4. If rows
    // filled the viewport exactly, its last pixel would belong to row 99 and the click would
    // select it.
    ASSERT_NE(list.viewport()->height() % 13, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 1));
    EXPECT_EQ(Selected(), 43);
}

TEST_F(ListBox, OnceARowIsSelectedExactlyOneRowIs)
{
    Add({"alpha", "beta", "gamma"});
    list.setFocus();
    // In Qt's plain single selection mode, Ctrl+click on the selected row clears it, which would
    // leave no row selected; here it has to stay. Shift and Ctrl on another row act like a simple
    // click.
    struct Step {
        const char* what;
        int clickedRow; // -1: a key instead
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selected;
    } steps[] = {
        {"click", 1, {}, Qt::NoModifier, 1},
        {"Ctrl+click on the selected row", 1, {}, Qt::ControlModifier, 1},
        {"Ctrl+Space", -1, Qt::Key_Space, Qt::ControlModifier, 1},
        {"Ctrl+click on another row", 2, {}, Qt::ControlModifier, 2},
        {"Shift+click", 0, {}, Qt::ShiftModifier, 0},
        {"Space", -1, Qt::Key_Space, Qt::NoModifier, 0},
        {"Ctrl+click again", 0, {}, Qt::ControlModifier, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.clickedRow >= 0)
            QTest::mouseClick(list.viewport(), Qt::LeftButton, step.modifiers, QPoint(20, step.clickedRow * 13 + 6));
        else
            QTest::keyClick(&list, step.key, step.modifiers);
        // Checks the selection model and the current row separately, since a modifier key could
        // move one without the other.
        const QModelIndexList selected = list.selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0].row(), step.selected);
        EXPECT_EQ(Selected(), step.selected);
    }
}

TEST_F(ListBox, TypingSelectsTheFirstItemThatBeginsWithTheLettersTyped)
{
    Add({"beta", "Alpha", "gamma", "alpha", "\xC1\xE5\xF2\xE0" /* Бета */, "banana", "bet"});
    // The first match in list order wins: "ba" passes over "beta" and takes "banana" at row 5,
    // while "bet" takes "beta" at row 0 although row 6 is exactly "bet". The pause counts from the
    // last key, Backspace included: "et" at 1699 follows 1200 by 499 ms and still extends the
    // prefix.
    struct Step {
        const char* typed; // "\b" is Backspace
        unsigned long long time;
        int selected;
    } steps[] = {
        {"b", 1000, 0}, {"a", 1100, 5}, // "ba"
        {"\b", 1200, 0},                // "b"
        {"et", 1699, 0},                // "bet": 499 ms after the last key still goes on
        {"g", 2199, 2},                 // 500 ms later: a new prefix
        {"A", 2300, 2},                 // "ga"
        {"A", 3000, 1},                 // "a", without regard to case
        {"б", 4000, 4},                 // through the code page, without regard to case
        {"z", 5000, 4},                 // nothing begins with "z": the selection stays
        {"\b", 6000, 4},                // after a pause there is no letter left to take back
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        if (QString(step.typed) == "\b")
            Backspace(step.time);
        else
            Type(QString::fromUtf8(step.typed), step.time);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(list.selectionModel()->selectedIndexes().size(), 1);
    }
}

// Keys of time 0 carry no time (a screen reader hands each key on so): the pause is the
// program's own, so the test waits it out for real.
TEST_F(ListBox, KeysOfTimeZeroGoOnUntilARealPause)
{
    Add({"beta", "Alpha", "banana", "bet", "gamma"});
    struct Step {
        const char* typed; // "\b" is Backspace
        unsigned long long time;
        int waitMs; // before the key
        int selected;
    } steps[] = {
        {"b", 0, 0, 0},
        {"a", 0, 0, 2},    // "ba", with no pause between
        {"\b", 0, 0, 0},   // "b"
        {"an", 0, 0, 2},   // "ban"
        {"g", 0, 600, 4},  // after a pause: a new prefix
        {"a", 5000, 0, 4}, // "ga": a time is not compared with a key of none
        {"b", 0, 0, 4},    // "gab", nothing: the selection stays
        {"\b", 0, 600, 4}, // after a pause there is no letter left to take back
        {"b", 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        if (step.waitMs > 0)
            QTest::qWait(step.waitMs);
        if (QString(step.typed) == "\b")
            Backspace(step.time);
        else
            Type(QString::fromUtf8(step.typed), step.time);
        EXPECT_EQ(Selected(), step.selected);
    }
}

TEST_F(ListBox, TypeAheadFindsItemsAddedBetweenKeys)
{
    Add({"alpha"});
    // No item matches, so nothing is selected, but the letter must be kept as the start of the
    // prefix.
    Type("x", 1000);
    EXPECT_EQ(Selected(), -1);
    Add({"xylophone"});
    // Comes 100 ms later, so the prefix is "xy", which matches the row added in between; "y" alone
    // would match nothing.
    Type("y", 1100);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(ListBox, AMillionItemsAddScrollAndTypeAhead)
{
    for (int i = 0; i < 1'000'000; ++i)
        list.Items->Add(i == 999'999 ? "last" : "item");
    ProcessPostedEvents();
    EXPECT_EQ(list.model()->rowCount(), 1'000'000);
    list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    ProcessPostedEvents();
    // At the end of the scroll range the last whole rows fill the view: with 15 of them, the top
    // row is 999,985.
    EXPECT_EQ(list.indexAt(QPoint(2, 2)).row(), 1'000'000 - list.viewport()->height() / 13);
    // Only the very last row begins with "l", so the search has to get past all the others.
    Type("la", 1000);
    EXPECT_EQ(Selected(), 999'999);
}

TEST_F(ListBox, IsAListWhoseItemsAreNamedByTheirShownText)
{
    Add({"beta", "\xC1\xE5\xF2\xE0", ""});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    ASSERT_EQ(accessible->childCount(), 3);
    // An empty item still counts as a child, with an empty name.
    const QStringList expected = {"beta", QString::fromUtf8("Бета"), ""};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* item = accessible->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), expected[i]);
    }
}

TEST_F(ListBox, ReportsItsSelectedRowToScreenReaders)
{
    Add({"alpha", "beta", "gamma"});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    // Adding items selects nothing: the count stays 0 until the click below.
    EXPECT_EQ(table->selectedRowCount(), 0);
    EXPECT_FALSE(accessible->state().multiSelectable);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 1 * 13 + 6));
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(table->selectedCellCount(), 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(accessible->child(row)->state().selected, row == 1) << row;
    EXPECT_TRUE(accessible->child(1)->state().focused);
}

} // namespace
