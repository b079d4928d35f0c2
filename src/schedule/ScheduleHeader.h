#pragma once

#include "schedule/model/ScheduleViewMode.h"
#include "ui/AppTheme.h"

#include <QWidget>

class ClampedTextLabel;
class FaceButton;
class QMenu;

// The schedule drawer's top row: the range title, the mode menu, the
// previous and next buttons, an optional export control and the close
// button. It keeps no state; the drawer sets its title and mode.
class ScheduleHeader : public QWidget {
    Q_OBJECT
public:
    // `exportControl` (may be null) sits between the navigation and the close button.
    ScheduleHeader(const AppTheme& theme, QWidget* exportControl, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setMode(ScheduleViewMode mode);

    QString title() const;
    FaceButton* modeButton() const { return m_modeButton; }
    QMenu* modeMenu() const { return m_modeMenu; }
    FaceButton* previousButton() const { return m_previous; }
    FaceButton* nextButton() const { return m_next; }
    FaceButton* closeButton() const { return m_close; }

signals:
    void modeChosen(ScheduleViewMode mode);
    void stepRequested(int n);
    void closeRequested();

private:
    AppTheme m_theme;
    ClampedTextLabel* m_title = nullptr;
    FaceButton* m_modeButton = nullptr;
    QMenu* m_modeMenu = nullptr;
    FaceButton* m_previous = nullptr;
    FaceButton* m_next = nullptr;
    FaceButton* m_close = nullptr;
};
