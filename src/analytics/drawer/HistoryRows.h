#pragma once

#include "model/Task.h"
#include "todos/TodoManager.h"
#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>

class FaceButton;
class QLabel;
class QVBoxLayout;

// One foldable text of an open logbook row: notes, transcript or delegation
// log. Long texts show a preview and a "Show more" button; the choice lives
// only as long as the section.
class DetailSection : public QWidget {
    Q_OBJECT
public:
    DetailSection(const QString& icon, const QString& title, const QString& content, const AppTheme& theme,
        QWidget* parent = nullptr);

    bool showsFull() const { return m_showFull; }
    // The text as shown now: the preview or the whole text.
    QString shownText() const;
    // The "Show more" / "Show less" button; none for a text that needs no folding.
    FaceButton* foldButton() const { return m_button; }
    void toggleShowFull();

private:
    void refresh();

    QString m_content;
    AppTheme m_theme;
    bool m_showFull = false;
    QLabel* m_text = nullptr;
    FaceButton* m_button = nullptr;
};

// A completed block in the logbook: a card whose header sums it up and which,
// when the block carries notes, a transcript or a delegation log, opens in
// place to show them and the outside items it is linked to. Read-only; the
// drawer decides which row is open.
class HistoryTaskRow : public QWidget {
    Q_OBJECT
public:
    HistoryTaskRow(const Task& task, const AppTheme& theme, bool isExpanded, std::function<void()> onToggle,
        const QDateTime& now, QWidget* parent = nullptr);

    const Task& task() const { return m_task; }
    bool isExpanded() const { return m_expanded; }
    // The header's click: asks the drawer to open or close this row, only
    // when there is something to open.
    void toggleIfExpandable();
    QAbstractButton* header() const { return m_header; }
    QList<DetailSection*> sections() const;
    // The texts of the header's sub-line, in reading order.
    QStringList subLine() const { return m_subLine; }
    QColor discColor() const { return m_discColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildHeader(const QDateTime& now);
    void buildDetails(QVBoxLayout* column);

    Task m_task;
    AppTheme m_theme;
    bool m_expanded;
    std::function<void()> m_onToggle;
    QAbstractButton* m_header = nullptr;
    QStringList m_subLine;
    QColor m_discColor;
};

// A ticked-off to-do item in the logbook: check mark, title, where it was
// listed and when it was ticked off. Display only.
class LogbookTodoRow : public QWidget {
    Q_OBJECT
public:
    LogbookTodoRow(
        const TodoManager::CompletedTodo& todo, const AppTheme& theme, const QDateTime& now, QWidget* parent = nullptr);

    QColor itemColor() const { return m_color; }
    QString relativeTime() const { return m_relative; }
    QString placeText() const { return m_place; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppTheme m_theme;
    QColor m_color;
    QString m_relative;
    QString m_place;
};
