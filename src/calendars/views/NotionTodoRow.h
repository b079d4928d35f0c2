#pragma once

#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/views/HoverCardRow.h"
#include "model/NotionTodo.h"
#include "ui/AppTheme.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class ClampedTextLabel;
class Clock;
class QAbstractButton;
class QLabel;

// The day timeline's row for one open Notion to-do: a card with a dashed
// ring, the title, when it is due and a "Notion" badge, a button that opens
// the page in the browser and, while hovered, a Hide button that hides the
// to-do through the hidden-items store. It changes nothing in Notion.
class NotionTodoRow : public HoverCardRow {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // `clock` gives "now" for the due text and its colour; null is the shared clock.
    NotionTodoRow(const NotionTodo& todo, const AppTheme& theme, HiddenEventsStore& store, const Clock* clock = nullptr,
        QWidget* parent = nullptr);
    ~NotionTodoRow() override;

    // "Today 3:30 PM", "Tomorrow 9:00 AM" or "Tue, Mar 4" (no time), the time
    // on the clock the user set; none without a due date.
    static std::optional<QString> dueText(const NotionTodo& todo, const QDateTime& now, bool use24Hour);
    static bool isOverdue(const NotionTodo& todo, const QDateTime& now);
    // The entry hiding stores: "todo-" and the id, the title, "Notion" and
    // the due text on the 12-hour clock or "No due date", in English whatever
    // the interface language.
    static HiddenItem hiddenItem(const NotionTodo& todo, const QDateTime& now);
    // The page's address when it is a web link (http or https with a host);
    // anything else opens nothing.
    static std::optional<QUrl> pageUrl(const NotionTodo& todo);

    const NotionTodo& todo() const { return m_todo; }
    QString title() const;
    QString dueLabelText() const;
    QColor dueColor() const;
    // Null without a web link.
    QAbstractButton* openButton() const { return m_open; }

    // Hides the to-do from the timeline; a second call adds nothing.
    void hideTodo();
    // Replaces the browser, for tests.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

private:
    QDateTime now() const;

    NotionTodo m_todo;
    QPointer<HiddenEventsStore> m_store;
    const Clock* m_clock;
    UrlOpener m_openUrl;
    ClampedTextLabel* m_title = nullptr;
    QLabel* m_due = nullptr;
    QColor m_dueColor;
    QAbstractButton* m_open = nullptr;
};
