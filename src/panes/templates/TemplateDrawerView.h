#pragma once

#include "panes/templates/InlineBlockEditor.h"
#include "panes/templates/RoutineDayPicker.h"
#include "panes/templates/logic/TemplateDrawerModel.h"
#include "ui/AppTheme.h"
#include "ui/Popover.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>

class Clock;
class Defaults;
class FaceButton;
class QLabel;
class QMenu;
class QVBoxLayout;
class TaskManager;
class TemplateBlockCard;
class TemplateManager;
class TemplateTimelinePreview;

// The template drawer: one template at a time with its picker, the Apply
// menu, the routine's weekdays, the template menu and the close button over
// a preview of the blocks, the block list and the add row. It creates no
// task and never closes itself: applying and closing go to the host.
class TemplateDrawerView : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        TemplateManager* templates = nullptr;
        TaskManager* tasks = nullptr;
        Defaults* defaults = nullptr;
        Clock* clock = nullptr;
        AppTheme theme;
        std::function<void()> onClose;
        TemplateDrawerModel::ApplyHandler onApplyTemplate;
        // The task editor's emoji and colour chooser; none without it.
        EmojiColorFieldMaker makeEmojiColorField;
    };

    explicit TemplateDrawerView(const Dependencies& dependencies, QWidget* parent = nullptr);
    ~TemplateDrawerView() override;

    TemplateDrawerModel& model() const { return *m_model; }
    bool use24HourClock() const { return m_use24Hour; }

    // --- Parts, for tests ---
    FaceButton* pickerButton() const { return m_picker; }
    QMenu* pickerMenu() const { return m_pickerMenu; }
    FaceButton* applyButton() const { return m_apply; }
    QMenu* applyMenu() const { return m_applyMenu; }
    FaceButton* templateMenuButton() const { return m_menuButton; }
    // Its entries follow the store when it opens (and after `rebuildTemplateMenu`).
    QMenu* templateMenu() const { return m_templateMenu; }
    void rebuildTemplateMenu();
    QAbstractButton* closeButton() const { return m_close; }
    // Weekday chip texts in the header; empty without routine days.
    QStringList weekdayChips() const;
    bool showsPauseMark() const;
    TemplateTimelinePreview* preview() const { return m_preview; }
    QList<TemplateBlockCard*> blockCards() const;
    InlineBlockEditor* blockEditor() const { return m_rowEditor; }
    InlineBlockEditor* addBlockEditor() const { return m_addEditor; }
    QAbstractButton* addBlockButton() const { return m_addButton; }
    // "no templates", "no blocks", "card: <title>", "editor: <title>" top to bottom.
    QStringList shownContent() const;
    QMessageBox* conflictDialog() const { return m_conflictDialog; }
    QLineEdit* renameField() const { return m_renameField; }
    QAbstractButton* renameButton() const { return m_renameButton; }
    RoutineDayPicker* routinePicker() const { return m_routinePicker; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildHeader(QVBoxLayout* root);
    void buildFooter(QVBoxLayout* root);
    void refresh();
    void setUse24Hour(bool use24Hour);
    void refreshHeader(const std::optional<Template>& shown);
    void refreshList(const std::optional<Template>& shown);
    void refreshAddEditor(const std::optional<Template>& shown);
    void refreshPopovers();
    void refreshConflictDialog();
    QWidget* makeEmptyState(const QString& symbol, const QString& title, const QString& hint, bool withCreate);
    InlineBlockEditor* makeEditor(const std::optional<TemplateBlock>& existing);
    void openRenamePopover();
    void openRoutinePopover();

    TemplateDrawerModel* m_model = nullptr;
    AppTheme m_theme;
    Clock& m_clock;
    bool m_use24Hour = false;
    std::function<void()> m_onClose;
    EmojiColorFieldMaker m_makeEmojiColorField;

    QWidget* m_header = nullptr;
    FaceButton* m_picker = nullptr;
    QMenu* m_pickerMenu = nullptr;
    FaceButton* m_apply = nullptr;
    QMenu* m_applyMenu = nullptr;
    QWidget* m_weekdays = nullptr;
    QWidget* m_pauseMark = nullptr;
    QList<QLabel*> m_chips;
    FaceButton* m_menuButton = nullptr;
    QMenu* m_templateMenu = nullptr;
    QAbstractButton* m_close = nullptr;
    QWidget* m_previewRow = nullptr;
    TemplateTimelinePreview* m_preview = nullptr;
    QWidget* m_listHost = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QList<QWidget*> m_listParts;
    InlineBlockEditor* m_rowEditor = nullptr;
    std::optional<QUuid> m_rowEditorBlock;
    QWidget* m_addRow = nullptr;
    QVBoxLayout* m_addLayout = nullptr;
    InlineBlockEditor* m_addEditor = nullptr;
    QAbstractButton* m_addButton = nullptr;

    QPointer<Popover> m_renamePopover;
    QPointer<QLineEdit> m_renameField;
    QPointer<QAbstractButton> m_renameButton;
    QPointer<Popover> m_routinePopover;
    QPointer<RoutineDayPicker> m_routinePicker;
    QPointer<QMessageBox> m_conflictDialog;
};
