#pragma once

#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

class Clock;
class Debouncer;
class QLineEdit;
class QMimeData;
class SymbolButton;
class SymbolView;

// One step of the full checklist editor: drag handle, tick button, title
// field and, while the pointer is over it, a delete button. The title the
// user types is written 0.5 s after the last keystroke, at once on Return or
// when the field loses focus. The whole row is a drag source carrying the
// step's id as plain text, and a drop target for such a drag.
class ChecklistItemRow : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 renameDelayMs = 500;
    static constexpr int rowHeight = 30;

    struct Callbacks {
        std::function<void()> onToggle;
        std::function<void(const QString& title)> onCommitTitle;
        std::function<void()> onDelete;
        // A drop onto this row; true when it was taken.
        std::function<bool(const QMimeData* mime)> onDrop;
    };

    ChecklistItemRow(const ChecklistItem& item, const AppTheme& appTheme, Clock& clock, Callbacks callbacks,
        QWidget* parent = nullptr);
    ~ChecklistItemRow() override;

    // The step as the store now has it. The title being edited stays as the
    // user left it; only the done state follows.
    void setItem(const ChecklistItem& item);
    const ChecklistItem& item() const { return m_item; }
    // The title being edited.
    const QString& text() const { return m_text; }

    // The title being edited is now `text`; it is committed after the delay.
    void scheduleCommit(const QString& text);
    void commitNow();
    // Commits a rename still waiting for its delay; nothing otherwise.
    void commitPending();
    // Forgets a waiting rename without writing it.
    void cancelPending();
    bool isCommitPending() const;

    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);

    // What a drag of this row shows: the title, or "Step" when it is empty.
    QString dragPreviewText() const;
    QPixmap dragPreview() const;

    QLineEdit* titleField() const { return m_field; }
    SymbolButton* tickButton() const { return m_tick; }
    SymbolButton* deleteButton() const { return m_delete; }
    SymbolView* dragHandle() const { return m_handle; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshLook();
    void startDrag();

    void commit();

    ChecklistItem m_item;
    AppTheme m_theme;
    Callbacks m_callbacks;
    QString m_text;
    Debouncer* m_rename = nullptr;
    bool m_hovering = false;
    std::optional<QPoint> m_pressedAt;

    SymbolView* m_handle = nullptr;
    SymbolButton* m_tick = nullptr;
    QLineEdit* m_field = nullptr;
    SymbolButton* m_delete = nullptr;
};
