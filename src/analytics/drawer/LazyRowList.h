#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QMargins>
#include <functional>
#include <map>

class QAbstractItemModel;

// A vertical list of row widgets over a list model that makes a row's widget
// only while the row is in or near the visible part, and drops it when it
// scrolls away: opening or filtering a long list costs as much as a short
// one. Rows take the list's width and their own height; rows never measured
// count as high as the first one measured. Draws nothing itself and shows no
// scroll bars; it scrolls by wheel and touch pad.
class LazyRowList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the widget of a row; the list owns it.
    using RowFactory = std::function<QWidget*(int row, QWidget* parent)>;

    LazyRowList(QAbstractItemModel* model, RowFactory factory, QWidget* parent = nullptr);

    void setPadding(const QMargins& padding);
    void setSpacing(int spacing);

    // The widgets made now, in row order.
    QList<QWidget*> rowWidgets() const;
    QWidget* rowWidget(int row) const;
    // Makes the widget of `row` anew (its look depends on more than the model).
    void remakeRow(int row);
    // The height of all rows with padding and spacing, as known now.
    int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void reset();
    void dropRow(int row);
    // Drops the row's widget and its measured height; the next layout makes it again.
    void forgetRow(int row);
    int measure(QWidget* widget) const;
    int rowHeight(int row) const;
    // Top of `row` in content coordinates.
    int rowTop(int row) const;
    void updatePrefix() const;
    void updateScrollRange();
    void layoutRows();
    // One placing of the rows in and near view; true when it moved the band.
    bool layoutPass();
    void remeasure();

    QAbstractItemModel* m_model;
    RowFactory m_factory;
    QMargins m_padding;
    int m_spacing = 0;
    // Measured heights; -1 for rows not made yet.
    QList<int> m_heights;
    int m_estimate = -1;
    // The row width the heights were measured at.
    int m_measuredWidth = -1;
    mutable QList<int> m_prefix;
    mutable bool m_prefixDirty = true;
    std::map<int, QWidget*> m_rows;
    bool m_layingOut = false;
};
