#pragma once

#include "ui/AppTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TaskListPaneState;

// One colour of the editor: a disc, ringed while it is the list's colour.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColorSwatch(int index, const QColor& color, QWidget* parent = nullptr);
    int index() const { return m_index; }
    bool isRinged() const { return m_ringed; }
    void setRinged(bool ringed);
    QSize sizeHint() const override { return { 30, 30 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int m_index;
    QColor m_color;
    bool m_ringed = false;
};

// The list editor's form: emoji, name and colour of the list in the pane's
// draft, with Cancel and Create / Save. It shows the draft and hands every
// edit to the pane's state; the store changes only on Create / Save.
class ListEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 286;

    ListEditor(TaskListPaneState& state, const AppTheme& theme, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLineEdit* emojiField() const { return m_emoji; }
    QLineEdit* nameField() const { return m_name; }
    QList<ColorSwatch*> swatches() const { return m_swatches; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

private:
    void showDraft();

    TaskListPaneState& m_state;
    QLabel* m_title;
    QLineEdit* m_emoji;
    QLineEdit* m_name;
    QList<ColorSwatch*> m_swatches;
    QPushButton* m_cancel;
    QPushButton* m_save;
};
