#pragma once

#include "todos/TodoRecords.h"
#include "ui/AppTheme.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class ClampedTextLabel;
class QMimeData;
class QVariantAnimation;
class SymbolButton;

// One open or scheduled item of the to-do drawer: tick button, colour bar,
// title, and a delete button while the pointer is over the row. The row is
// the drag source that carries the item to the time grid; it knows nothing
// of the store and only runs the actions it is given.
class TodoItemRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoverFadeMs = 150;
    static constexpr qreal restingCardOpacity = 0.55;
    static constexpr qreal scheduledOpacity = 0.55;

    struct Actions {
        std::function<void()> onToggleComplete;
        std::function<void()> onDelete;
    };
    // Runs a drag with its data (owned by the runner) and drag image; the
    // default starts a platform drag. Tests put their own in.
    using DragRunner = std::function<void(TodoItemRow* row, QMimeData* data, const QPixmap& image)>;

    TodoItemRow(
        const TodoItem& item, const AppTheme& appTheme, bool isScheduled, Actions actions, QWidget* parent = nullptr);

    const TodoItem& item() const { return m_item; }
    bool isScheduled() const { return m_isScheduled; }
    // The palette colour of the item, the platform accent outside the palette.
    QColor itemColor() const;
    static QColor itemColor(qint64 colorIndex);

    bool isHovering() const { return m_hovering; }
    void setHovering(bool hovering);
    // 0 at rest, 1 under the pointer; eased between the two.
    qreal hoverLevel() const { return m_hoverLevel; }
    qreal cardOpacity() const;

    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

    SymbolButton* tickButton() const { return m_tick; }
    SymbolButton* deleteButton() const { return m_delete; }
    ClampedTextLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHoverLevel(qreal level);
    void refreshLook();
    // `color` as drawn: faded with the whole row when scheduled.
    QColor drawn(QColor color, qreal opacity = 1.0) const;

    TodoItem m_item;
    AppTheme m_theme;
    bool m_isScheduled;
    Actions m_actions;
    DragRunner m_dragRunner;
    bool m_hovering = false;
    qreal m_hoverLevel = 0;
    QPointer<QVariantAnimation> m_fade;
    std::optional<QPoint> m_pressedAt;

    SymbolButton* m_tick = nullptr;
    QWidget* m_bar = nullptr;
    ClampedTextLabel* m_title = nullptr;
    SymbolButton* m_delete = nullptr;
};
