// The scroll bars of a window that scrolls its contents: a bar shows on the right or at the
// bottom exactly when a control reaches past that edge, its range reaches the farthest
// control edge, and scrolling moves all controls together.
#pragma once

#include <QObject>
#include <QPoint>

class QScrollBar;
class QWidget;

class FormScrollBars : public QObject {
    Q_OBJECT
public:
    explicit FormScrollBars(QWidget* form);

    QScrollBar* Horizontal() const { return horizontal_; }
    QScrollBar* Vertical() const { return vertical_; }

    // Shows, hides and sets the bars for the controls' places and the window's size now.
    void Update();
    // Scrolls by a wheel turn, as the vertical bar would (the horizontal one when alone).
    bool Wheel(QEvent* wheelEvent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsControl(const QObject* object) const;
    void ScrollTo(QPoint offset);

    QWidget* const form_;
    QScrollBar* const horizontal_;
    QScrollBar* const vertical_;
    QPoint offset_; // how far the contents are scrolled
    bool busy_ = false;
};
