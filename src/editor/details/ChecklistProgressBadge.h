#pragma once

#include "editor/details/DetailsWidgets.h"
#include "editor/details/DueDateBadge.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <optional>

// How many of a task's checklist steps are done, out of how many.
struct ChecklistProgress {
    int done = 0;
    int total = 0;
    friend bool operator==(const ChecklistProgress&, const ChecklistProgress&) = default;
};

// Nothing for a task without steps, so no view ever shows 0/0.
std::optional<ChecklistProgress> checklistProgress(const Task& task);

// A checklist symbol and "done/total"; complete (at least one step, all
// done) it turns to the accent colour and a ticked symbol. It takes no
// clicks; its tooltip spells the count out.
class ChecklistProgressBadge : public SymbolBadge {
    Q_OBJECT
public:
    ChecklistProgressBadge(
        int done, int total, const AppTheme& appTheme, DueDateBadge::Surface surface, QWidget* parent = nullptr);

    void set(int done, int total, const AppTheme& appTheme, DueDateBadge::Surface surface);
    int done() const { return m_done; }
    int total() const { return m_total; }

    bool isComplete() const { return m_total >= 1 && m_done >= m_total; }
    QString symbolName() const;
    QColor tint() const;
    QString countText() const;
    QString toolTipText() const;

    // The look and tooltip of a badge with these fields, for views that paint
    // badges themselves.
    static SymbolBadgeLook lookFor(int done, int total, const AppTheme& appTheme, DueDateBadge::Surface surface);
    static QString toolTipFor(int done, int total);

private:
    void refresh();

    int m_done = 0;
    int m_total = 0;
    AppTheme m_theme;
    DueDateBadge::Surface m_surface = DueDateBadge::Surface::row;
};
