#pragma once

#include "grid/geometry/GridDraw.h"
#include "ui/AppTheme.h"

#include <QList>
#include <QWidget>

class CircleSymbolButton;
class PaletteDot;
class QLabel;
class QLineEdit;

// The small card shown where a block was just drawn on an hour grid: a
// title field, the five palette dots, confirm and cancel, and under them the
// drawn range with its length. It edits a copy of the grid's draft (title
// and colour only) and reports every edit; the grid creates the task on
// confirm and drops the draft on cancel. Return in the title confirms; only
// the cancel button cancels.
class InlineTaskEditor : public QWidget {
    Q_OBJECT
public:
    InlineTaskEditor(const NewTaskDraft& draft, const AppTheme& appTheme, bool use24Hour, QWidget* parent = nullptr);

    const NewTaskDraft& draft() const { return m_draft; }
    void confirm();
    void cancel();
    void selectColor(qint64 index);

    // The chosen palette colour; blue outside the palette.
    QColor accentColor() const;
    QString timeRangeText() const;
    // The card covers at least the drawn block.
    int drawnHeight() const;

    QLineEdit* titleField() const { return m_title; }
    const QList<PaletteDot*>& dots() const { return m_dots; }
    CircleSymbolButton* confirmButton() const { return m_confirm; }
    CircleSymbolButton* cancelButton() const { return m_cancel; }
    QLabel* rangeLabel() const { return m_range; }

    QSize sizeHint() const override;

signals:
    void draftChanged(const NewTaskDraft& draft);
    void confirmed(const NewTaskDraft& draft);
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    NewTaskDraft m_draft;
    AppTheme m_theme;
    bool m_use24Hour;
    QLineEdit* m_title = nullptr;
    QList<PaletteDot*> m_dots;
    CircleSymbolButton* m_confirm = nullptr;
    CircleSymbolButton* m_cancel = nullptr;
    QLabel* m_range = nullptr;
};
