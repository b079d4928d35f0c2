#pragma once

#include "ui/AppTheme.h"

#include <QList>
#include <QWidget>
#include <functional>

class Pill;

// The quick-task panel of the drawer header: six duration chips and a
// button that starts a block of the chosen length now. Chips and button name
// lengths with the app's one short duration text, so they always agree. It only chooses:
// the caller gets hours and minutes through `onAdd`, creates the block and
// closes the dial.
class QuickTaskDial : public QWidget {
    Q_OBJECT
public:
    struct Preset {
        QString label;
        int minutes = 0;
    };

    QuickTaskDial(const AppTheme& theme, std::function<void(int hours, int minutes)> onAdd, QWidget* parent = nullptr);

    // The six lengths, each labelled by the app's short duration text.
    static QList<Preset> presets();

    int selectedMinutes() const { return m_selectedMinutes; }
    Pill* chip(int minutes) const;
    Pill* startButton() const { return m_start; }
    QString startText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void select(int minutes);
    void refresh();

    AppTheme m_theme;
    std::function<void(int, int)> m_onAdd;
    int m_selectedMinutes = 30;
    QList<QPair<int, Pill*>> m_chips;
    Pill* m_start = nullptr;
};
