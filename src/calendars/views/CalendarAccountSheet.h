#pragma once

#include "ui/AppTheme.h"
#include "ui/FaceWidgets.h"

#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace calendarsync {
// The face of a Back button: a chevron and `text` in `color`, `size` points.
FaceButton::Face backFace(const QString& text, int size, const QColor& color, const QMargins& insets = {});
} // namespace calendarsync

// What the accounts sheets of the calendar sync page share: a sheet whose
// content is drawn anew at each change, left by its Back button (which first
// stops a sign-in still waiting for the browser), and the look of its
// buttons.
class CalendarAccountSheet : public QWidget {
    Q_OBJECT
public:
    // Stops a sign-in still waiting for the browser, then leaves the sheet.
    void back();

protected:
    // `name` is the sheet's object name; `onBack` leaves it.
    CalendarAccountSheet(const QString& name, const AppTheme& theme, std::function<void()> onBack, QWidget* parent);

    // Stops the browser sign-in when one waits.
    virtual void stopSignIn() = 0;

    const AppTheme& theme() const { return m_theme; }
    QWidget* content() const { return m_content; }
    // A new content in place of the drawn one, which hides now and goes
    // later (it may hold the button whose click led here). Returns its
    // column: `margins` around, 18 points between the parts.
    QVBoxLayout* renewContent(const QMargins& margins);
    // The Back button named `name`: a chevron and `text` in the accent,
    // `size` points; it calls back().
    FaceButton* makeBackButton(const QString& text, int size, const QMargins& insets, const QString& name);
    // A button's face: `symbol` and `text` in white on `fill`.
    static FaceButton::Face solidFace(const QString& symbol, int symbolSize, const QString& text, const QFont& font,
        const QColor& fill, int corner, const QMargins& insets);

private:
    AppTheme m_theme;
    std::function<void()> m_onBack;
    QVBoxLayout* m_outer;
    QWidget* m_content = nullptr;
};
