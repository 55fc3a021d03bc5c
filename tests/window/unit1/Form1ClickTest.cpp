// Pressing the window's buttons with real input events runs each operation on the window's
// own controls, reading real files in a temporary working folder.
#include "window/Unit1.h"
#include "sorting/WorkingState.h"

#include "tests/support/ItemsOf.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetsTestApplication.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Form1Clicks : public WidgetsTest {
protected:
    void SetUp() override
    {
        Unit1::Initialization();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { Unit1::Finalization(); }

    void Click(TButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ProcessPostedEvents();
    }
    static std::vector<QString> RowsOf(TListBox& list)
    {
        std::vector<QString> rows;
        for (int i = 0; i < list.model()->rowCount(); ++i)
            rows.push_back(list.model()->index(i, 0).data().toString());
        return rows;
    }

    TempFolder folder;
    TForm1 form;
};

TEST_F(Form1Clicks, ReadAlphabetThenSortAlphabet)
{
    // windows-1251: я Ё а
    folder.Write("alphabet.txt", "cba\r\n\xFF\xA8\xE0\nfed");
    Click(form.Button1);
    EXPECT_EQ(form.Label1->Caption(),
        "cba\xFF\xA8\xE0"
        "fed");
    EXPECT_EQ(form.Label1->ShownText(), QString::fromUtf8("cbaяЁаfed"));
    EXPECT_EQ(form.Label2->Caption(), "");

    Click(form.Button6);
    EXPECT_EQ(form.Label2->Caption(), "abcdef\xA8\xE0\xFF");
    EXPECT_EQ(form.Label2->ShownText(), QString::fromUtf8("abcdefЁая"));
    EXPECT_EQ(form.Label1->Caption(),
        "cba\xFF\xA8\xE0"
        "fed")
        << "the sort leaves Label1 as it was";

    // From the keyboard too: a second read appends the file again.
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Space);
    EXPECT_EQ(form.Label1->Caption(),
        "cba\xFF\xA8\xE0"
        "fedcba\xFF\xA8\xE0"
        "fed");
}

TEST_F(Form1Clicks, ReadTermsThenSortTerms)
{
    folder.Write("term.txt", "beta\r\nAlpha\r\ngamma\r\nalpha\r\n\xC1\xE5\xF2\xE0\r\n");
    Click(form.Button2);
    EXPECT_EQ(ItemsOf(*form.ListBox1->Items), (Items{"beta", "Alpha", "gamma", "alpha", "\xC1\xE5\xF2\xE0"}));
    EXPECT_EQ(RowsOf(*form.ListBox1),
        (std::vector<QString>{"beta", "Alpha", "gamma", "alpha", QString::fromUtf8("Бета")}));
    EXPECT_EQ(form.ListBox2->Items->Count(), 0);

    Click(form.Button3);
    // The case-insensitive comparison finds "Alpha" and "alpha" equal; the sort is stable, so
    // they keep the file's order.
    EXPECT_EQ(ItemsOf(*form.ListBox2->Items), (Items{"Alpha", "alpha", "beta", "gamma", "\xC1\xE5\xF2\xE0"}));
    EXPECT_EQ(form.ListBox2->model()->rowCount(), 5);
    EXPECT_EQ(ItemsOf(*form.ListBox1->Items).size(), 5u) << "the sort never touches ListBox1";
}

TEST_F(Form1Clicks, SortingBeforeReadingShowsAnEmptyLabel2AndTheFileInListBox2)
{
    folder.Write("term.txt", "b\na\n");
    Click(form.Button6);
    EXPECT_EQ(form.Label2->Caption(), "");
    Click(form.Button3);
    EXPECT_EQ(ItemsOf(*form.ListBox2->Items), (Items{"a", "b"}));
}

TEST_F(Form1Clicks, ALongAlphabetBringsUpTheHorizontalScrollBarAndAShortOneDoesNot)
{
    folder.Write("alphabet.txt", "abcdefghij");
    Click(form.Button1);
    EXPECT_FALSE(form.HorzScrollBar()->isVisible());

    folder.Write("alphabet.txt", std::string(200, 'W'));
    Click(form.Button1);
    ASSERT_TRUE(form.HorzScrollBar()->isVisible());
    EXPECT_FALSE(form.VertScrollBar()->isVisible());
    // Its range reaches the label's right edge.
    EXPECT_EQ(form.HorzScrollBar()->maximum() + form.width(), form.Label1->geometry().right() + 1);

    form.HorzScrollBar()->setValue(form.HorzScrollBar()->maximum());
    EXPECT_EQ(form.Label1->geometry().right() + 1, form.width());
    EXPECT_EQ(form.Button1->x(), 32 - form.HorzScrollBar()->maximum()) << "all controls move together";
}

} // namespace
