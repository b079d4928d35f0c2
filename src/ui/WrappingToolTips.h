#pragma once

#include <QObject>

class QLabel;

// Keeps every Qt tooltip of the application readable: one wider than a
// sensible line wraps at word breaks, and the tip is held inside the
// available area of its screen. It works on the tooltip label as Qt shows
// it, so a widget's own tooltip handling (or a hint that keeps it away)
// still decides whether a tip appears and what it says.
class WrappingToolTips : public QObject {
    Q_OBJECT
public:
    explicit WrappingToolTips(QObject* parent = nullptr);

    // Installs one filter on the running application.
    static void install();

    // The widest a tooltip grows before it wraps, for the label's font.
    static int wrapWidth(const QLabel& label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(QLabel& label);

    bool m_fitting = false;
};
