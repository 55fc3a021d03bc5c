// What assistive technology hears from a list box as its current row moves, through Qt's
// accessibility update handler; run with Qt's AT-SPI bridge switched on (AtSpiSession.sh),
// since Qt sends no accessibility events while no bridge is active.
#include "controls/TListBox.h"

#include "tests/support/ShownAndActive.h"
#include "tests/support/WidgetsTestApplication.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The accessibility events that reach assistive technology, as Qt's update handler sees them.
struct HeardEvent {
    QAccessible::Event Type;
    QObject* Object;
    int Child;
    QAccessible::Role Role; // of the object or child the event is about
    QString Name;
    bool Selected;
};
std::vector<HeardEvent> heard;

void Hear(QAccessibleEvent* event)
{
    QAccessibleInterface* about = event->accessibleInterface();
    heard.push_back({event->type(), event->object(), event->child(), about ? about->role() : QAccessible::NoRole,
        about ? about->text(QAccessible::Name) : QString(), about && about->state().selected});
}

// Accessibility switched on, with every event going to `heard`, for one test.
class Listening {
public:
    Listening()
    {
        heard.clear();
        QAccessible::setActive(true);
        previous_ = QAccessible::installUpdateHandler(Hear);
    }
    ~Listening() { QAccessible::installUpdateHandler(previous_); }

private:
    QAccessible::UpdateHandler previous_;
};

// The events of one type about `object`.
std::vector<HeardEvent> Heard(QAccessible::Event type, const QObject* object)
{
    std::vector<HeardEvent> found;
    for (const HeardEvent& event : heard)
        if (event.Type == type && event.Object == object)
            found.push_back(event);
    return found;
}

class ListBoxAccessibility : public WidgetsTest {
protected:
    void SetUp() override
    {
        list.setGeometry(208, 104, 201, 201);
        ASSERT_TRUE(ShownAndActive(list));
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility bridge did not come up";
    }

    // A click on the row `row` of the list scrolled back to its top (rows are 13 pixels high).
    void ClickRowFromTheTop(int row)
    {
        list.verticalScrollBar()->setValue(0);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, row * 13 + 6));
    }

    // Letters typed at `time` (ms), as the window system would stamp them.
    void Type(const QString& letters, unsigned long long time)
    {
        for (const QChar letter : letters) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            press.setTimestamp(time);
            QApplication::sendEvent(&list, &press);
        }
    }

    TListBox list;
};

TEST_F(ListBoxAccessibility, ScreenReadersHearTheRowThatBecomesCurrent)
{
    for (int i = 0; i < 100; ++i)
        list.Items->Add(i == 50 ? "\xC1\xE5\xF2\xE0" /* Бета */ : "item " + std::to_string(i));
    ProcessPostedEvents();
    const Listening listening;
    list.setFocus();
    const int shown = list.viewport()->height() / 13;
    struct Step {
        const char* what;
        std::function<void()> act;
        int row;
    } steps[] = {
        {"Down", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 0},
        {"Down again", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 1},
        {"Page Down", [&] { QTest::keyClick(&list, Qt::Key_PageDown); }, 1 + shown},
        {"End", [&] { QTest::keyClick(&list, Qt::Key_End); }, 99},
        {"Up", [&] { QTest::keyClick(&list, Qt::Key_Up); }, 98},
        {"Page Up", [&] { QTest::keyClick(&list, Qt::Key_PageUp); }, 98 - shown},
        {"Home", [&] { QTest::keyClick(&list, Qt::Key_Home); }, 0},
        {"typing", [&] { Type(QString::fromUtf8("бе"), 1000); }, 50},
        {"a click, scrolled to the top", [&] { ClickRowFromTheTop(2); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        heard.clear();
        step.act();
        const auto focus = Heard(QAccessible::Focus, &list);
        ASSERT_FALSE(focus.empty());
        EXPECT_EQ(focus.back().Child, step.row);
        EXPECT_EQ(focus.back().Role, QAccessible::ListItem);
        EXPECT_EQ(focus.back().Name, list.model()->index(step.row, 0).data().toString());
        const auto added = Heard(QAccessible::SelectionAdd, &list);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].Child, step.row);
        EXPECT_TRUE(added[0].Selected);
    }
    EXPECT_EQ(list.model()->index(50, 0).data().toString(), QString::fromUtf8("Бета"));
}

// Made for nobody: only to see which number Qt gives the next accessible object.
class Probe : public QWidget {};

TEST_F(ListBoxAccessibility, AMillionRowsMakeNoScreenReaderObjectsForRowsNobodyAsksAbout)
{
    for (int i = 0; i < 1'000'000; ++i)
        list.Items->Add(i == 999'999 ? "last" : "item");
    ProcessPostedEvents();
    const Listening listening;
    list.setFocus();
    // Qt numbers the accessible objects it makes one after another: the gap between two
    // probes counts the objects made between them.
    Probe before;
    Probe after;
    const QAccessible::Id first = QAccessible::registerAccessibleInterface(new QAccessibleWidget(&before));
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_End);
    QTest::keyClick(&list, Qt::Key_PageUp);
    const QAccessible::Id last = QAccessible::registerAccessibleInterface(new QAccessibleWidget(&after));

    const auto focus = Heard(QAccessible::Focus, &list);
    ASSERT_EQ(focus.size(), 3u);
    EXPECT_EQ(focus[1].Child, 999'999);
    EXPECT_EQ(focus[1].Name, "last");
    EXPECT_LT(last - first, 20u);
    QAccessible::deleteAccessibleInterface(first);
    QAccessible::deleteAccessibleInterface(last);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
TEST_F(ListBoxAccessibility, TheSelectionInterfaceReportsTheOneSelectedRowOfAMillion)
{
    for (int i = 0; i < 1'000'000; ++i)
        list.Items->Add("item " + std::to_string(i));
    ProcessPostedEvents();
    const Listening listening;
    list.setFocus();
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(accessible, nullptr);
    QAccessibleSelectionInterface* const selection = accessible->selectionInterface();
    ASSERT_NE(selection, nullptr) << "the list offers no selection interface";

    Probe before;
    Probe after;
    const QAccessible::Id first = QAccessible::registerAccessibleInterface(new QAccessibleWidget(&before));
    // What a screen reader or the user does, and the one row selected after it (-1: none).
    struct Step {
        const char* what;
        std::function<void()> act;
        int row;
    } steps[] = {
        {"nothing chosen yet", [] {}, -1},
        {"Down, the first key, choosing the first row", [&] { QTest::keyClick(&list, Qt::Key_Down); }, 0},
        {"End", [&] { QTest::keyClick(&list, Qt::Key_End); }, 999'999},
        {"select() on row 5", [&] { selection->select(accessible->child(5)); }, 5},
        {"unselect() on the one selected row", [&] { selection->unselect(accessible->child(5)); }, 5},
        {"selectAll()", [&] { selection->selectAll(); }, 5},
        {"a click on row 2, scrolled to the top", [&] { ClickRowFromTheTop(2); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const QModelIndexList selectedRows = list.selectionModel()->selectedRows();
        if (step.row < 0) {
            EXPECT_TRUE(selectedRows.isEmpty());
            EXPECT_EQ(selection->selectedItemCount(), 0);
            EXPECT_EQ(selection->selectedItem(0), nullptr);
            continue;
        }
        ASSERT_EQ(selectedRows.size(), 1);
        EXPECT_EQ(selectedRows[0].row(), step.row);
        EXPECT_EQ(selection->selectedItemCount(), 1);
        QAccessibleInterface* const selected = selection->selectedItem(0);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->role(), QAccessible::ListItem);
        EXPECT_EQ(selected->text(QAccessible::Name), QString::fromStdString("item " + std::to_string(step.row)));
        EXPECT_EQ(accessible->indexOfChild(selected), step.row);
        EXPECT_TRUE(selection->isSelected(accessible->child(step.row)));
        EXPECT_FALSE(selection->isSelected(accessible->child(step.row == 3 ? 4 : 3)));
    }
    // Only the rows asked about were made, not one for each row the selection passed over.
    const QAccessible::Id last = QAccessible::registerAccessibleInterface(new QAccessibleWidget(&after));
    EXPECT_LT(last - first, 30u);
    QAccessible::deleteAccessibleInterface(first);
    QAccessible::deleteAccessibleInterface(last);
}
#else
TEST_F(ListBoxAccessibility, TheSelectionInterfaceReportsTheOneSelectedRowOfAMillion)
{
    GTEST_SKIP() << "Qt " QT_VERSION_STR " has no selection interface (it came with Qt 6.5); the table "
                    "interface reports the selected row instead";
}
#endif

} // namespace
