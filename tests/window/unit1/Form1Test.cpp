// The main window as its description makes it: every control's class, place, size, caption,
// tab order and handler; the window's caption, colour, font, size, place and icon; the state
// it starts in; and what screen readers see of it.
#include "window/Unit1.h"

#include "tests/support/ShownAndActive.h"
#include "tests/support/WidgetsTestApplication.h"
#include "tests/testing/WidgetDrawing.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

class Form1Window : public WidgetsTest {
protected:
    void ShowActive()
    {
        ASSERT_TRUE(ShownAndActive(form));
        ProcessPostedEvents();
    }
    // Where the control lands: the designed value, scaled when the font's height is not 13.
    int Scaled(int value) const
    {
        return static_cast<int>(std::lround(value * QFontMetrics(form.font()).height() / 13.0));
    }
    // The controls in the order that Tab moves through them, from Button1 round to Button1.
    std::vector<QWidget*> TabCycle()
    {
        std::vector<QWidget*> order{form.Button1};
        form.Button1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            if (form.focusWidget() == form.Button1)
                break;
            order.push_back(form.focusWidget());
        }
        return order;
    }

    TForm1 form;
};

TEST_F(Form1Window, EveryControlIsAsDescribed)
{
    ShowActive();
    struct Row {
        QWidget* field;
        const char* name;
        const char* className;
        QRect place;
        const char* caption; // nullptr: the control has none
        int tabOrder;        // -1: not in the tab order
        const char* onClick;
    } rows[] = {
        {form.Label1, "Label1", "TLabel", {51, 16, 3, 13}, "", -1, nullptr},
        {form.Label2, "Label2", "TLabel", {48, 56, 3, 13}, "", -1, nullptr},
        {form.Button1, "Button1", "TButton", {32, 104, 121, 41}, "Считать алфавит", 0, "Button1Click"},
        {form.Button6, "Button6", "TButton", {32, 152, 121, 41}, "Сортировать алфавит", 5, "Button6Click"},
        {form.Button2, "Button2", "TButton", {32, 200, 121, 41}, "Считать термины", 1, "Button2Click"},
        {form.Button3, "Button3", "TButton", {32, 248, 121, 41}, "Сортировать термины", 2, "Button3Click"},
        {form.ListBox1, "ListBox1", "TListBox", {208, 104, 201, 201}, nullptr, 3, nullptr},
        {form.ListBox2, "ListBox2", "TListBox", {424, 104, 201, 201}, nullptr, 4, nullptr},
    };
    const std::vector<QWidget*> tabCycle = TabCycle();
    const QFontMetrics metrics(form.font());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.field, nullptr);
        EXPECT_EQ(row.field, form.findChild<QWidget*>(row.name));
        EXPECT_STREQ(row.field->metaObject()->className(), row.className);
        EXPECT_EQ(row.field->parentWidget(), &form);
        EXPECT_EQ(row.field->pos(), QPoint(Scaled(row.place.x()), Scaled(row.place.y())));
        if (auto* label = qobject_cast<TLabel*>(row.field)) {
            // Sized to its text: an empty label is one space wide and one line high.
            EXPECT_EQ(row.field->size(), QSize(metrics.horizontalAdvance(u' '), metrics.height()));
            EXPECT_EQ(label->Caption(), row.caption);
            EXPECT_EQ(row.field->focusPolicy(), Qt::NoFocus);
        } else {
            EXPECT_EQ(row.field->size(), QSize(Scaled(row.place.width()), Scaled(row.place.height())));
        }
        if (auto* button = qobject_cast<TButton*>(row.field)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(row.caption));
            EXPECT_EQ(button->property("OnClick").toString(), row.onClick);
            EXPECT_TRUE(button->OnClick);
        }
        if (auto* list = qobject_cast<TListBox*>(row.field)) {
            EXPECT_EQ(list->ItemHeight(), Scaled(13));
        }
        const auto tab = std::find(tabCycle.begin(), tabCycle.end(), row.field);
        EXPECT_EQ(tab == tabCycle.end() ? -1 : static_cast<int>(tab - tabCycle.begin()), row.tabOrder);
    }
    EXPECT_EQ(tabCycle.size(), 6u);
}

TEST_F(Form1Window, HasItsCaptionColourFontSizePlaceAndIcon)
{
    ShowActive();
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Сортировка строковых массивов"));
    EXPECT_EQ(form.windowHandle()->title(), form.windowTitle()) << "nothing appended";
    EXPECT_EQ(PaintedColour(form), QColor(192, 220, 192)) << "the client area's colour";
    // An empty spot of the client area, as drawn.
    EXPECT_EQ(form.grab().toImage().pixelColor(10, 330), QColor(192, 220, 192));

    EXPECT_EQ(form.font().family(), "MS Sans Serif");
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_FALSE(form.font().bold() || form.font().italic() || form.font().underline());
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11) << "whatever family stands in for it";
    for (QWidget* control :
        {static_cast<QWidget*>(form.Label1), static_cast<QWidget*>(form.Button1), static_cast<QWidget*>(form.ListBox1)})
        EXPECT_EQ(control->font(), form.font());

    // The outer size, frame included (the offscreen platform gives its windows a frame).
    EXPECT_EQ(form.frameGeometry().size(), QSize(665, 367));
    // Designed at 211, 185; where the screen is too small for that (the offscreen one is
    // 800 x 600), moved left and up just enough to lie on it.
    const QRect area = form.screen()->availableGeometry();
    EXPECT_EQ(form.pos(),
        QPoint(std::min(211, area.x() + area.width() - 665), std::min(185, area.y() + area.height() - 367)));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(form.minimumSize(), QSize(0, 0));
    EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // Every size a desktop asks for is drawn for that size, not scaled from another: full
    // colour, with transparent corners around an opaque tile.
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(sizes.contains(QSize(side, side)));
        const QImage drawn = form.windowIcon().pixmap(side, side).toImage();
        const QImage file(QStringLiteral(":/MAINICON/MAINICON-%1.png").arg(side));
        ASSERT_FALSE(file.isNull());
        EXPECT_TRUE(file.hasAlphaChannel());
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
            file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        EXPECT_EQ(qAlpha(file.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(file.pixel(side / 2, side / 2)), 255);
    }
    EXPECT_EQ(sizes.size(), 7);
}

TEST_F(Form1Window, StartsEmptyWithButton1Focused)
{
    ShowActive();
    EXPECT_EQ(form.Label1->Caption(), "");
    EXPECT_EQ(form.Label2->Caption(), "");
    EXPECT_EQ(form.ListBox1->Items->Count(), 0);
    EXPECT_EQ(form.ListBox2->Items->Count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_FALSE(form.HorzScrollBar()->isVisible());
    EXPECT_FALSE(form.VertScrollBar()->isVisible());
    const std::vector<QWidget*> order{form.Button1, form.Button2, form.Button3, form.ListBox1, form.ListBox2,
        form.Button6};
    EXPECT_EQ(TabCycle(), order);
}

TEST_F(Form1Window, ScreenReadersSeeWhatAPersonSees)
{
    ShowActive();
    form.Label1->SetCaption("a&b\xC0");
    form.ListBox1->Items->Add("beta");
    form.ListBox1->Items->Add("\xC1\xE5\xF2\xE0");
    ProcessPostedEvents();

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8("Сортировка строковых массивов"));

    const std::map<TButton*, const char*> buttons
        = {{form.Button1, "Считать алфавит"}, {form.Button6, "Сортировать алфавит"}, {form.Button2, "Считать термины"},
            {form.Button3, "Сортировать термины"}};
    for (const auto& [button, caption] : buttons) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(caption));
    }

    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form.Label1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), QString::fromUtf8("abА"));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form.ListBox1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "beta");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString::fromUtf8("Бета"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.ListBox2)->childCount(), 0);
    // Each list named for what it shows, in the captions' language.
    EXPECT_EQ(list->text(QAccessible::Name), QString::fromUtf8("Считанные термины"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.ListBox2)->text(QAccessible::Name),
        QString::fromUtf8("Отсортированные термины"));
}

} // namespace
