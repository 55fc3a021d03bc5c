// The window base: scroll bars that follow the controls, the font and its scaling rule,
// the colour, and handlers bound by the names the description gives.
#include "controls/TButton.h"
#include "controls/TForm.h"
#include "controls/TLabel.h"
#include "controls/TListBox.h"

#include "errors/Exceptions.h"

#include "tests/support/WidgetsTestApplication.h"
#include "tests/testing/WidgetDrawing.h"

#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window described the way a form description does it: properties, then Loaded().
class TestForm : public TForm {
    Q_OBJECT
public:
    explicit TestForm(int textHeight = 13, const QString& handler = QStringLiteral("Clicked"))
    {
        resize(300, 200);
        setProperty("FontName", "DejaVu Sans");
        setProperty("FontHeight", -11);
        setProperty("PixelsPerInch", 96);
        setProperty("TextHeight", textHeight);
        setProperty("Color", QColor(192, 220, 192));
        Control = new TButton(this);
        Control->setGeometry(10, 20, 100, 41);
        Control->setProperty("OnClick", handler);
        List = new TListBox(this);
        List->setGeometry(120, 20, 50, 50);
        List->setItemHeight(13);
        Loaded();
    }

    TButton* Control;
    TListBox* List;
    std::vector<TObject*> Senders;

public slots:
    void Clicked(TObject* Sender) { Senders.push_back(Sender); }
};

class Form : public WidgetsTest {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    int BarWidth() const
    {
        return form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, form.VertScrollBar());
    }

    TestForm form;
};

TEST_F(Form, AScrollBarShowsExactlyWhenAControlReachesPastThatEdge)
{
    const int bar = BarWidth();
    const int w = form.width();
    const int h = form.height();
    struct Case {
        QRect control;
        bool across, down;
    } cases[] = {
        {{0, 0, w, h}, false, false}, // up to both edges, not past them
        {{0, 0, w + 1, 10}, true, false},
        {{0, 0, 10, h + 1}, false, true},
        {{500, 400, 10, 10}, true, true},
        {{0, 0, w - bar, h + 1}, false, true},    // the vertical bar leaves room enough
        {{0, 0, w - bar + 1, h + 1}, true, true}, // ... or takes the room the control needs
        {{0, 0, w + 1, h - bar + 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control.x() << "," << c.control.y() << " " << c.control.width() << "x"
                                        << c.control.height());
        form.List->setGeometry(c.control);
        form.Control->setGeometry(0, 0, 1, 1);
        ProcessPostedEvents();
        EXPECT_EQ(form.HorzScrollBar()->isVisible(), c.across);
        EXPECT_EQ(form.VertScrollBar()->isVisible(), c.down);
        // The range reaches the farthest control edge.
        const int visibleWidth = w - (c.down ? bar : 0);
        const int visibleHeight = h - (c.across ? bar : 0);
        if (c.across) {
            EXPECT_EQ(form.HorzScrollBar()->maximum() + visibleWidth, c.control.x() + c.control.width());
        }
        if (c.down) {
            EXPECT_EQ(form.VertScrollBar()->maximum() + visibleHeight, c.control.y() + c.control.height());
        }
    }
}

TEST_F(Form, ScrollingMovesAllControlsTogether)
{
    form.List->setGeometry(400, 20, 50, 50);
    ProcessPostedEvents();
    ASSERT_TRUE(form.HorzScrollBar()->isVisible());
    form.HorzScrollBar()->setValue(form.HorzScrollBar()->maximum());
    EXPECT_EQ(form.List->pos(), QPoint(400 - form.HorzScrollBar()->maximum(), 20));
    EXPECT_EQ(form.Control->pos(), QPoint(10 - form.HorzScrollBar()->maximum(), 20));
    EXPECT_EQ(form.List->geometry().right() + 1, form.width()) << "the farthest edge comes to the window's edge";

    // Once the window is large enough, the bar goes and the controls are back in their places.
    form.resize(600, 200);
    ProcessPostedEvents();
    EXPECT_FALSE(form.HorzScrollBar()->isVisible());
    EXPECT_EQ(form.List->pos(), QPoint(400, 20));
    EXPECT_EQ(form.Control->pos(), QPoint(10, 20));
}

TEST_F(Form, ALabelGrownPastTheEdgeBringsUpTheBar)
{
    TLabel* label = new TLabel(&form);
    label->move(50, 5);
    label->show();
    label->SetCaption(std::string(20, 'W'));
    ProcessPostedEvents();
    EXPECT_FALSE(form.HorzScrollBar()->isVisible());
    label->AppendCaption(std::string(100, 'W'));
    ProcessPostedEvents();
    EXPECT_TRUE(form.HorzScrollBar()->isVisible());
    EXPECT_EQ(form.HorzScrollBar()->maximum() + form.width(), 50 + label->width());
}

TEST_F(Form, UsesTheDescribedFontAndColour)
{
    EXPECT_EQ(form.font().family(), "DejaVu Sans");
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.Control->font(), form.font()) << "controls use the window's font";
    EXPECT_EQ(PaintedColour(form), QColor(192, 220, 192)) << "the client area's colour";
    const QImage image = form.grab().toImage();
    EXPECT_EQ(image.pixelColor(250, 150), QColor(192, 220, 192));
}

TEST_F(Form, ScalesControlsWhenTheFontIsTallerOrShorterThanDesigned)
{
    const int height = QFontMetrics(form.font()).height();
    // Designed with a font whose "0" was 10 pixels high: everything grows by height / 10.
    TestForm scaled(10);
    auto scale = [&](int v) { return static_cast<int>(std::lround(v * height / 10.0)); };
    EXPECT_EQ(scaled.Control->geometry(), QRect(scale(10), scale(20), scale(100), scale(41)));
    EXPECT_EQ(scaled.List->ItemHeight(), scale(13));
    EXPECT_EQ(scaled.size(), QSize(300, 200)) << "the window's own size is not scaled";

    TestForm same(height);
    EXPECT_EQ(same.Control->geometry(), QRect(10, 20, 100, 41));
}

TEST_F(Form, BindsEachButtonToTheHandlerItsDescriptionNames)
{
    QTest::mouseClick(form.Control, Qt::LeftButton);
    EXPECT_EQ(form.Senders, std::vector<TObject*>{form.Control});
    EXPECT_THROW(TestForm(13, QStringLiteral("Missing")), Exception);
}

} // namespace

#include "FormTest.moc"
