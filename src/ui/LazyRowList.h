#pragma once

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>

class QAbstractItemModel;
class QPainter;
class QScrollBar;

// A vertical list of row widgets over a list model that makes a row's widget
// only while the row is in or near the visible part, and drops it when it
// scrolls away: opening or filtering a long list costs as much as a short
// one. Rows take the list's width and their own height; rows never measured
// count as high as the first one measured. Draws nothing itself and shows no
// scroll bars; it scrolls by wheel and touch pad. A subclass may space rows
// unevenly, keep the widgets of rows that leave and paint behind the rows.
//
// Inside another scroll area (setFitsContent), the list stands as high as
// all its rows and makes those in that area's view: a long list among other
// sections of a scrolling page.
class LazyRowList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Makes the widget of a row; the list owns it.
    using RowFactory = std::function<QWidget*(int row, QWidget* parent)>;

    LazyRowList(QAbstractItemModel* model, RowFactory factory, QWidget* parent = nullptr);

    void setPadding(const QMargins& padding);
    void setSpacing(int spacing);
    // Stands as high as its content and makes the rows in view of the
    // nearest scroll area around it, following that area's scrolling.
    void setFitsContent(bool fits);

    // The widgets made now, in row order.
    QList<QWidget*> rowWidgets() const;
    QWidget* rowWidget(int row) const;
    // Makes the widget of `row` anew (its look depends on more than the model).
    void remakeRow(int row);
    // The height of all rows with padding and spacing, as known now.
    int contentHeight() const;
    // Where `row` lies in the viewport now (measured or estimated height).
    QRect rowRect(int row) const;
    QAbstractItemModel* model() const { return m_model; }

protected:
    // The space above `row` (not the first); the spacing unless overridden.
    virtual int gapAbove(int row) const;
    // Whether the height of `row` stands for rows not measured yet.
    virtual bool setsEstimate(int row) const;
    // Takes the hidden widget of a row that left the list or its view; the
    // default deletes it. An override may keep it and have the factory hand
    // it back for a later row.
    virtual void releaseRow(QWidget* widget);
    // Paints on the viewport under the rows; nothing by default.
    virtual void paintBehindRows(QPainter& painter);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    // The part of the content in view, top and bottom.
    std::pair<int, int> visibleSpan() const;
    void followOuterScroll();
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
    bool m_fitsContent = false;
    // The scroll area around a list that fits its content, whose scrolling it follows.
    QPointer<QAbstractScrollArea> m_outer;
};

// A model of keys, one a row, for a LazyRowList whose rows show items held
// elsewhere. A key stands for everything a row shows: setting new keys
// remakes only the rows whose key changed, when the count stays.
class RowKeyModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setKeys(const QStringList& keys);
    const QStringList& keys() const { return m_keys; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_keys;
};
