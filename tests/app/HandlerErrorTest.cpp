// The real window with its files missing: each failing press shows the stop box captioned
// with the title, focus goes back to the pressed button, and every button works afterwards.
#include "tests/support/ModalBoxCatcher.h"
#include "tests/support/OpenForm1.h"
#include "tests/support/TempFolder.h"
#include "codepage/LocaleText.h"
#include "strings/SystemErrorText.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class HandlerError : public OpenForm1 {
protected:
    // Presses `button` with the mouse and returns the text of every box it brought up; the
    // focus must be back on the button afterwards.
    static std::vector<QString> Press(TButton* button)
    {
        button->setFocus();
        ModalBoxCatcher catcher;
        QTest::mouseClick(button, Qt::LeftButton);
        std::vector<QString> texts;
        for (const SeenBox& box : catcher.Seen()) {
            EXPECT_EQ(box.Caption, QStringLiteral("handler_error_test"));
            EXPECT_EQ(box.Icon, QMessageBox::Critical);
            EXPECT_EQ(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            EXPECT_EQ(box.Modality, Qt::ApplicationModal);
            texts.push_back(box.Text);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }))
            << "focus is not back on " << button->text().toStdString();
        return texts;
    }

    TempFolder folder_;
};

TEST_F(HandlerError, MissingFilesAreShownOneBoxAPressAndALaterPressReadsTheFileAgain)
{
    using Texts = std::vector<QString>;
    // The system's own text for a missing file, in whatever language the test runs.
    const QString missingTerms = QStringLiteral("Cannot open file \"%1\". %2.")
                                     .arg(QString::fromStdString((folder_.Path() / "term.txt").string()),
                                         QString::fromStdU16String(LocaleTextToUnicode(SystemErrorText(ENOENT))));

    EXPECT_EQ(Press(Form1->Button1), Texts{QStringLiteral("File not found.")});
    EXPECT_EQ(Press(Form1->Button6), Texts{});
    EXPECT_EQ(Form1->Label2->Caption(), "");
    EXPECT_EQ(Press(Form1->Button2), Texts{QStringLiteral("File not found.")});
    EXPECT_EQ(Press(Form1->Button3), Texts{missingTerms});
    EXPECT_EQ(Press(Form1->Button1), Texts{QStringLiteral("File not found.")});

    folder_.Write("alphabet.txt", "cba\r\nfed\r\n");
    folder_.Write("term.txt", "beta\r\nAlpha\r\n");
    EXPECT_EQ(Press(Form1->Button1), Texts{});
    EXPECT_EQ(Form1->Label1->Caption(), "cbafed");
    EXPECT_EQ(Press(Form1->Button6), Texts{});
    EXPECT_EQ(Form1->Label2->Caption(), "abcdef");
    EXPECT_EQ(Press(Form1->Button2), Texts{});
    EXPECT_EQ(Form1->ListBox1->Items->Count(), 2);
    EXPECT_EQ(Press(Form1->Button3), Texts{});
    ASSERT_EQ(Form1->ListBox2->Items->Count(), 2);
    EXPECT_EQ(Form1->ListBox2->Items->Strings(0), "Alpha");
}

TEST_F(HandlerError, TheKeyboardPressOfAFailingButtonShowsTheBoxToo)
{
    Form1->Button2->setFocus();
    ModalBoxCatcher catcher;
    QTest::keyClick(Form1->Button2, Qt::Key_Space);

    ASSERT_EQ(catcher.Seen().size(), 1u);
    EXPECT_EQ(catcher.Seen()[0].Text, QStringLiteral("File not found."));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Button2; }));
}

} // namespace
