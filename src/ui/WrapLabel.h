#pragma once

#include <QLabel>
#include <QStringList>

// A label of plain text that wraps only when its line is too short for it.
// It asks for the width its text takes on one line (a wrapping QLabel asks
// for a fraction of that, so a short status or title breaks in a row with
// room to spare), breaks between words, and inside a word only when the word
// alone is wider than the line, so no text runs past its edge. Rich or
// selectable text behaves as in any QLabel. Its height for a width is told
// for the width it will get: within its least and greatest widths.
class WrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrapLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    // The lines as drawn at `width`, or at the label's own width.
    QStringList linesFor(int width) const;
    QStringList shownLines() const { return linesFor(width()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Plain text that cannot be selected; rich or selectable text is left
    // to QLabel.
    bool drawsItself() const;
    // The room the text leaves for itself: the contents without the margins.
    QMargins textMargins() const;
};
