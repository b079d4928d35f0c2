#pragma once

#include "model/GoogleCalendarEvent.h"
#include "model/NotionTodo.h"
#include "ui/AppTheme.h"

#include <QWidget>

class QLabel;

// The timeline's own rows for calendar events and Notion to-dos: a card
// with a dashed ring in the item's colour, its title and its time. The
// calendar and Notion features replace them through RowPanels with rows
// that also offer hiding and details.
class EntryRow : public QWidget {
    Q_OBJECT
public:
    // Times on the 24-hour clock when `use24Hour`.
    static EntryRow* forEvent(
        const GoogleCalendarEvent& event, const AppTheme& theme, bool use24Hour, QWidget* parent = nullptr);
    static EntryRow* forTodo(const NotionTodo& todo, const AppTheme& theme, bool use24Hour, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EntryRow(const QString& symbol, const QColor& color, const QString& title, const QString& subtitle,
        const AppTheme& theme, QWidget* parent);

    AppTheme m_theme;
    QColor m_color;
    QLabel* m_title;
    QLabel* m_subtitle;
};
