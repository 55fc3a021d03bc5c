// The label: what it shows for its bytes ('&' markers, the cut at byte 0, tabs, the code
// page), the size it takes, drawing checked on rendered images, and long captions laid out
// piece by piece giving what they give laid out at once.
#include "controls/TLabel.h"

#include "tests/support/WidgetsTestApplication.h"
#include "tests/testing/WidgetDrawing.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class Label : public WidgetsTest {
protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        label.setFont(font);
        ProcessPostedEvents();
    }

    // Kerning is off so that a character's place does not depend on its neighbours: the width of a
    // string is then the sum of its characters' advances, which the tab and underline positions
    // below count on.
    QFont DrawingFont() const
    {
        QFont font = label.font();
        font.setKerning(false);
        return font;
    }
    int Ascent() const { return QFontMetrics(DrawingFont()).ascent(); }
    qreal Advance(const QString& text) const { return QFontMetricsF(DrawingFont()).horizontalAdvance(text); }

    // The label's own drawing (no background), on white, `width` pixels of it from `left`.
    QImage Rendered(int left = 0, int width = -1)
    {
        ProcessPostedEvents();
        return OwnDrawing(label, QRect(left, 0, width < 0 ? label.width() : width, label.height()));
    }

    // Text drawn plainly by Qt in the label's font, each piece at its x, on white.
    QImage Drawn(std::initializer_list<std::pair<qreal, QString>> pieces, QSize size, qreal shift = 0) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(DrawingFont());
        painter.setPen(TLabel::TextColor);
        // Subtracting `shift` brings the slice that begins there to the image's left edge: with a
        // shift of 12345, text at x 0 is drawn from -12345. drawText takes the baseline as y,
        // hence the ascent and not 0.
        for (const auto& [x, text] : pieces)
            painter.drawText(QPointF(x - shift, Ascent()), text);
        return image;
    }

    TLabel label;
};

// QRect's bottom() and right() are inclusive, hence `<=`; an empty area has no ink. The area must
// lie inside the image, since pixelColor gives an invalid colour outside it, which would count as
// ink.
bool HasInk(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST_F(Label, StartsEmptyAsWideAsOneSpace)
{
    EXPECT_EQ(label.Caption(), "");
    EXPECT_EQ(label.size(),
        QSize(QFontMetrics(label.font()).horizontalAdvance(u' '), QFontMetrics(label.font()).height()));
}

TEST_F(Label, AmpersandsUnderlineTheNextCharacterAndDoubleOnesShowOne)
{
    struct Case {
        std::string caption;
        QString shown;
        std::vector<qsizetype> underlined;
    } cases[] = {
        {"a&bc", "abc", {1}},
        {"a&&b", "a&b", {}},
        {"&&&x", "&x", {1}},
        {"&a&b", "ab", {0, 1}},
        {"ab&", "ab", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        label.SetCaption(c.caption);
        EXPECT_EQ(label.Caption(), c.caption); // the caption keeps every '&'
        EXPECT_EQ(label.ShownText(), c.shown);

        const QImage image = Rendered();
        const QImage plain = Drawn({{0, c.shown}}, image.size());
        const int underlineTop = Ascent(); // below the baseline
        std::vector<qsizetype> underlined;
        for (qsizetype i = 0; i < c.shown.size(); ++i) {
            // Under each character, between the baseline and the label's bottom.
            const QRect under(static_cast<int>(std::ceil(Advance(c.shown.left(i)))), underlineTop,
                static_cast<int>(Advance(c.shown.mid(i, 1))) - 1, image.height() - underlineTop);
            EXPECT_FALSE(HasInk(plain, under)) << "no descender there";
            if (HasInk(image, under))
                underlined.push_back(i);
        }
        EXPECT_EQ(underlined, c.underlined) << "the characters drawn underlined";
        // Apart from the underlines, what is drawn is the shown text itself.
        if (c.underlined.empty())
            EXPECT_EQ(image, plain);
        else
            EXPECT_EQ(image.copy(0, 0, image.width(), underlineTop), plain.copy(0, 0, image.width(), underlineTop));
    }
}

TEST_F(Label, ShowsItsCaptionOnlyUpToTheFirstByteZero)
{
    // The explicit length is needed, as a string built from the bare literal would already end at
    // the zero.
    label.SetCaption(std::string("ab\0cd", 5));
    EXPECT_EQ(label.Caption(), "ab");
    QImage image = Rendered();
    EXPECT_EQ(image, Drawn({{0, "ab"}}, label.size()));
    EXPECT_EQ(label.width(), std::ceil(Advance("ab")));

    // The appended piece is cut at its own zero and joins the "ab" that was kept, so the earlier
    // cut neither hides later pieces nor brings "cd" back.
    label.AppendCaption(std::string("x\0y", 3));
    EXPECT_EQ(label.Caption(), "abx");
    image = Rendered();
    EXPECT_EQ(image, Drawn({{0, "abx"}}, label.size()));
}

TEST_F(Label, ShowsBytesThroughTheProgramsCodePage)
{
    // windows-1251: 0xC0 0xE1 0xE2 0xA8 are "АбвЁ".
    label.SetCaption("\xC0\xE1\xE2\xA8");
    EXPECT_EQ(label.ShownText(), QString::fromUtf8("АбвЁ"));
}

TEST_F(Label, ExpandsATabToTheNextStopEveryEightAverageCharacterWidths)
{
    const int stop = 8 * QFontMetrics(DrawingFont()).averageCharWidth();
    label.SetCaption("a\tb");
    QImage image = Rendered();
    EXPECT_EQ(image, Drawn({{0, "a"}, {stop, "b"}}, label.size()));
    EXPECT_EQ(label.width(), std::ceil(stop + Advance("b")));

    // Twelve letters end between the first and the second stop, so the tab leads to the second:
    // with an average width of 6, that is 96 and not 48.
    label.SetCaption("abcdefghijkl\tb"); // past the first stop already
    image = Rendered();
    EXPECT_EQ(image, Drawn({{0, "abcdefghijkl"}, {2 * stop, "b"}}, label.size()));
}

TEST_F(Label, GrowsToTheRightFromItsLeftEdgeAndNeverWraps)
{
    label.move(51, 16);
    label.SetCaption("Hello, world");
    ProcessPostedEvents();
    EXPECT_EQ(label.pos(), QPoint(51, 16));
    EXPECT_EQ(label.size(),
        QSize(static_cast<int>(std::ceil(Advance("Hello, world"))), QFontMetrics(label.font()).height()));
    label.AppendCaption(std::string(300, 'W'));
    ProcessPostedEvents();
    EXPECT_EQ(label.pos(), QPoint(51, 16));
    EXPECT_EQ(label.height(), QFontMetrics(label.font()).height());
    EXPECT_EQ(label.width(), static_cast<int>(std::ceil(Advance("Hello, world" + QString(300, 'W')))));
}

TEST_F(Label, CaptionAppendedPieceByPieceLaysOutAsSetAtOnce)
{
    std::string caption;
    for (int i = 0; i < 3000; ++i)
        caption += (i % 97 == 0) ? "&" : (i % 89 == 0) ? "\t" : (i % 2 ? "W\xE0i" : "&&l ");
    for (const std::size_t piece : {1u, 7u, 250u}) {
        SCOPED_TRACE(piece);
        TLabel whole;
        whole.setFont(label.font());
        whole.SetCaption(caption);
        TLabel pieces;
        pieces.setFont(label.font());
        for (std::size_t at = 0, n = 0; at < caption.size(); at += piece, ++n) {
            pieces.AppendCaption(caption.substr(at, piece));
            if (n % 5 == 0) // laid out now and then, so later pieces continue an existing layout
                pieces.ShownText();
        }
        ProcessPostedEvents();
        EXPECT_EQ(pieces.Caption(), caption);
        ASSERT_EQ(pieces.ShownText(), whole.ShownText());
        ASSERT_EQ(pieces.size(), whole.size());
        // Drawn alike, strip by strip: the glyphs above the baseline in the same places, and
        // below it the same characters underlined.
        const int baseline = Ascent();
        const int below = whole.height() - baseline;
        constexpr int Strip = 2048;
        for (int left = 0; left < whole.width(); left += Strip) {
            const int width = std::min(Strip, whole.width() - left);
            EXPECT_EQ(OwnDrawing(pieces, QRect(left, 0, width, baseline)),
                OwnDrawing(whole, QRect(left, 0, width, baseline)))
                << "glyphs from x = " << left;
            EXPECT_EQ(OwnDrawing(pieces, QRect(left, baseline, width, below)),
                OwnDrawing(whole, QRect(left, baseline, width, below)))
                << "underlines from x = " << left;
        }
    }
}

TEST_F(Label, DrawsTheRightCharactersAnywhereInALongCaption)
{
    std::string caption;
    // The running number makes the stretches of text differ, so that a slice drawn from the wrong
    // place would not match.
    for (int i = 0; caption.size() < 20000; ++i)
        caption += "line" + std::to_string(i) + " \xC0\xE1\xE2 ";
    label.SetCaption(caption);
    ProcessPostedEvents();
    const QString shown = label.ShownText();
    ASSERT_GT(label.width(), 50000);
    for (const int left : {0, 12345, label.width() - 300}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(Rendered(left, 300), Drawn({{0, shown}}, QSize(300, label.height()), left));
    }
}

// The contrast of two colours as the web's accessibility guidelines measure it, 1 to 21.
double Contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(Label, TextStaysReadableOnTheWindowsGreenUnderADarkTheme)
{
    const QColor green(192, 220, 192);
    // A dark desktop theme's colours, with its near-white window text.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xF6, 0xFA, 0xF6));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, QColor(0xF6, 0xFA, 0xF6));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, QColor(0xF6, 0xFA, 0xF6));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark);

    // The window keeps its green, as the form paints it.
    QWidget window;
    QPalette windowColours = window.palette();
    windowColours.setColor(QPalette::Window, green);
    window.setPalette(windowColours);
    window.setAutoFillBackground(true);
    TLabel shown(&window);
    shown.setFont(label.font());
    shown.move(10, 10);
    shown.SetCaption("\xD1\xEE\xF0\xF2 Sort"); // "Сорт Sort"
    TLabel big(&window);
    QFont bigFont = label.font();
    bigFont.setPixelSize(40);
    big.setFont(bigFont);
    big.move(150, 0);
    big.SetCaption("\xD1\xEE\xF0\xF2"); // "Сорт"
    window.resize(400, 60);
    window.show();
    ProcessPostedEvents();
    const QImage image = window.grab(shown.geometry()).toImage();
    const QImage bigImage = window.grab(big.geometry()).toImage();
    QApplication::setPalette(before);

    // The text's core pixels: the ones that stand out most from the green.
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, Contrast(image.pixelColor(x, y), green));
    EXPECT_GE(best, 4.5);

    // And they are black itself, whatever the theme's text colour: in a font whose strokes
    // are wider than a pixel, some pixels are wholly the text's.
    QColor darkest = green;
    for (int y = 0; y < bigImage.height(); ++y)
        for (int x = 0; x < bigImage.width(); ++x) {
            const QColor pixel = bigImage.pixelColor(x, y);
            if (pixel.red() + pixel.green() + pixel.blue() < darkest.red() + darkest.green() + darkest.blue())
                darkest = pixel;
        }
    EXPECT_EQ(darkest.name().toStdString(), "#000000");
}

TEST_F(Label, IsStaticTextNamedByTheTextItShows)
{
    label.SetCaption("a&b&&c\xC0");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("ab&cА"));
}

} // namespace
