// A top-level window built from a form description: its colour, its font (and the scaling
// of the controls when the font the system gives is taller or shorter than designed), its
// place, its handlers bound by name, and contents that scroll when they do not fit.
#pragma once

#include "system/TObject.h"

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QWidget>

class FormScrollBars;
class QScrollBar;

class TForm : public QWidget, public TObject {
    Q_OBJECT
public:
    // Always a window of its own, `parent` or not.
    explicit TForm(QWidget* parent = nullptr);

    QScrollBar* HorzScrollBar() const;
    QScrollBar* VertScrollBar() const;

protected:
    // Finishes the window once the description has built its controls (setupUi). The
    // description sets these properties on the window:
    //   Left, Top: where the window opens; its size (geometry) is the outer size; a window
    //   that would reach past the screen's available area moves left and up just enough,
    //   and one larger than that area takes its size (the contents then scroll);
    //   Color; FontName, FontHeight (negative: the characters' height in pixels);
    //   PixelsPerInch, TextHeight: the density it was designed at, and the height of "0" in
    //   its font then; when the font given now has another height, every control's place and
    //   size scale by that height / TextHeight;
    //   Icon: the files of the window's icon, one for each size;
    // and on each button OnClick: the name of the form's method that handles its clicks, a
    // slot taking the sender (TObject*). A name the form has no such method for throws.
    void Loaded();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ApplyFont();
    void ScaleControls(int multiplier, int divisor);
    void BindHandlers();
    void SelectFirst();
    void TakeOuterSize();
    void KeepPlace();
    // Puts the window's frame, of `outerSize` with `margins` round the window, at `from` or as
    // near as keeps it wholly on the screen, shrunk where the screen is smaller.
    void FitOnScreen(QPoint from, QSize outerSize, QMargins margins);

    FormScrollBars* const scrollBars_;
    QColor color_;
    QSize outerSize_;               // as designed, frame included
    bool outerSizePending_ = false; // until the window system has reported the frame
    bool placed_ = false;           // kept on the screen when first shown
    bool activated_ = false;        // the window manager, if any, has done with the new window
    QPoint place_;                  // where its frame was put then
    QSize placedSize_;              // its size once the frame was known
    static constexpr int SettlingReports = 6;
    int settling_ = 0; // reports of place and size still to check after that
    QSize fittedSize_; // the size that keeps it there, when it had to shrink
};
