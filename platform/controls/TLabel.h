// The label control: a caption of 8-bit bytes, drawn through the program's code page on the
// window's colour, sized to its text, with '&' marking the character to underline.
#pragma once

#include "captions/TCaptionText.h"
#include "controls/DeferredCall.h"
#include "controls/LabelLayout.h"
#include "system/TObject.h"

#include <QColor>
#include <QWidget>

#include <cstddef>

class TLabel : public QWidget, public TObject, public TCaptionText {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    void SetCaption(std::string_view text) override;
    void AppendCaption(std::string_view text) override;

    // The text as the label shows it: the caption through the code page, '&' markers out.
    const QString& ShownText();

    QSize sizeHint() const override;

    // A label is drawn on the window's colour, which stays as designed in every desktop theme,
    // so its text keeps the classic scheme's window-text colour too: a theme's light text
    // would be unreadable on the green.
    static constexpr QColor TextColor = QColor(0, 0, 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A caption change is laid out once control is back in the event loop, or when asked for.
    void ScheduleLayout();
    void UpdateLayout();
    QSize AutoSize() const;

    LabelLayout layout_;
    std::size_t laidOutBytes_ = 0; // of the caption, already in layout_
    bool relayout_ = false;        // layout_ must start again from the caption's first byte
    DeferredCall layoutLater_;
};
