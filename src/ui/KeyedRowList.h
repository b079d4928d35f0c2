#pragma once

#include "ui/AppTheme.h"
#include "ui/LazyRowList.h"

#include <QColor>
#include <QStringList>

class QVBoxLayout;

// A list of items inside a page that scrolls (a settings card's column): as
// high as all its rows, it makes only those in view and drops those that
// leave, so a list of thousands costs what a screenful does. A hairline
// stands above each row. The page keeps one list across redraws (detach
// before, attach while building), so a refresh keeps the rows whose item
// looks the same.
class KeyedRowList : public LazyRowList {
    Q_OBJECT
public:
    KeyedRowList(RowFactory factory, const AppTheme& theme, QWidget* parent = nullptr);

    // One key per item, standing for everything its row shows: a row whose
    // key stayed keeps its widget, the others are made anew.
    void setKeys(const QStringList& keys);
    const QStringList& keys() const;
    // Takes the list out of the content about to be drawn anew; `card` keeps it.
    void detach(QWidget* card);
    // Puts the list at the end of `box` and shows it.
    void attach(QVBoxLayout* box);
    // Rows that stand apart by `spacing`, with no hairlines.
    void setSeparateRows(int spacing);
    // How far the hairlines stay from the sides (12).
    void setHairlineInset(int inset);

protected:
    void paintBehindRows(QPainter& painter) override;

private:
    RowKeyModel* m_keys;
    QColor m_line;
    bool m_hairlines = true;
    int m_inset = 12;
};
