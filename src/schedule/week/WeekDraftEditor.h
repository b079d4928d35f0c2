#pragma once

#include "ui/AppTheme.h"

#include <QFrame>

class QLineEdit;
class QAbstractButton;

// The small editor over a block just drawn in a week column: a title field,
// the five task colours, and add or cancel. It edits nothing itself; the
// column turns a confirmed draft into a task.
class WeekDraftEditor : public QFrame {
    Q_OBJECT
public:
    explicit WeekDraftEditor(QWidget* parent = nullptr);

    void setTheme(const AppTheme& theme);
    QString title() const;
    void setTitle(const QString& title);
    qint64 colorIndex() const { return m_colorIndex; }
    void setColorIndex(qint64 index);
    QLineEdit* titleField() const { return m_title; }
    QAbstractButton* addButton() const { return m_add; }
    QAbstractButton* cancelButton() const { return m_cancel; }

signals:
    void confirmed();
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_title;
    QAbstractButton* m_add;
    QAbstractButton* m_cancel;
    QList<QAbstractButton*> m_swatches;
    qint64 m_colorIndex = 0;
};
