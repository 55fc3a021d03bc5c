// What a label draws: its caption's characters with the '&' markers taken out, and the x
// position of the text at regular stops, so that neither drawing nor sizing a long caption
// has to lay out the whole text again.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>

#include <vector>

class QPainter;

class LabelLayout {
public:
    explicit LabelLayout(const QFont& font);

    void Clear();
    // Adds the next characters of the caption (already decoded), continuing what came before:
    // a single '&' underlines the character after it, "&&" shows one '&', a tab moves to the
    // next tab stop.
    void Append(QStringView caption);

    // The characters shown, tabs included, '&' markers not.
    const QString& Shown() const { return shown_; }
    // Where the text ends: the width it needs.
    qreal Width() const { return width_; }

    // Draws the characters that fall between x = left and x = right, on the baseline, with
    // the painter's pen.
    void Paint(QPainter& painter, qreal left, qreal right, qreal baseline) const;

private:
    struct Stop {
        qsizetype index;
        qreal x;
    };
    static constexpr qsizetype StopEvery = 64;

    // Where character `index` of shown_ starts.
    qreal XOf(qsizetype index) const;
    qreal Advance(QChar c) const;
    qreal After(qreal x, QChar c) const;
    void Put(QChar c, bool underlined);

    QFont font_; // the label's font, kerning off, so that each character moves the pen by its advance
    QFontMetricsF metrics_;
    qreal tabWidth_;
    mutable std::vector<float> advances_; // by UTF-16 unit, filled as characters are met

    QString shown_;
    std::vector<qsizetype> underlined_; // indexes into shown_, ascending
    std::vector<Stop> stops_;           // x of every StopEvery-th character of shown_
    qreal width_ = 0;
    bool ampersandPending_ = false;
};
