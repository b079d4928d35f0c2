#pragma once

#include "ui/AppTheme.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>

class Pill;
class QLabel;
class TaskSelection;

// The bar of edit mode: how many blocks are selected (or "Select All"),
// Complete and Delete while anything is selected, the delay chips, and Done.
// Apart from the select-all toggle, which writes the selection, every
// control only calls back into the drawer.
class BulkActionBar : public QWidget {
    Q_OBJECT
public:
    struct ShiftOption {
        QString label;
        int mins = 0;
    };
    struct Callbacks {
        std::function<void(int minutes)> onShift;
        std::function<void()> onComplete;
        std::function<void()> onDelete;
        std::function<void()> onDone;
    };

    BulkActionBar(TaskSelection& selection, const AppTheme& theme, const QList<ShiftOption>& shiftOptions,
        Callbacks callbacks, QWidget* parent = nullptr);

    // What Select All covers: the ids of the tasks the pane shows.
    void setAllTaskIDs(const QList<QUuid>& ids);
    const QList<QUuid>& allTaskIDs() const { return m_allTaskIDs; }

    // Equal counts (only the counts) empty the selection; otherwise it
    // becomes every id of `allTaskIDs`.
    static QSet<QUuid> toggledSelection(const QList<QUuid>& allTaskIDs, const QSet<QUuid>& selected);
    void toggleSelectAll();

    QString selectButtonText() const;
    Pill* selectButton() const { return m_select; }
    Pill* completeButton() const { return m_complete; }
    Pill* deleteButton() const { return m_delete; }
    Pill* doneButton() const { return m_done; }
    // The delay chips in order; shown only while something is selected.
    QList<Pill*> shiftChips() const { return m_chips; }
    bool showsSelectionActions() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    TaskSelection& m_selection;
    AppTheme m_theme;
    Callbacks m_callbacks;
    QList<QUuid> m_allTaskIDs;
    Pill* m_select = nullptr;
    Pill* m_complete = nullptr;
    Pill* m_delete = nullptr;
    Pill* m_done = nullptr;
    QWidget* m_delayRow = nullptr;
    QList<Pill*> m_chips;
};
