#pragma once

#include "model/Template.h"
#include "panes/templates/logic/TemplateRules.h"
#include "ui/AppTheme.h"
#include "ui/FaceWidgets.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QMenu;

// The emoji and colour chooser the block editor embeds. The app hands in
// the task editor's; it shows `emoji` and `colorIndex` and reports each pick.
struct EmojiColorField {
    QString emoji;
    qint64 colorIndex = 0;
    std::function<void(const QString&)> onEmoji;
    std::function<void(qint64)> onColor;
};
using EmojiColorFieldMaker = std::function<QWidget*(const EmojiColorField&, const AppTheme&, QWidget* parent)>;

// A face showing an hour and minute; its menu offers the quarter hours from
// 5:00 to 23:00. A time outside them stays on the face until one is chosen.
class TemplateTimePicker : public QWidget {
    Q_OBJECT
public:
    TemplateTimePicker(templaterules::ClockTime time, bool use24Hour, const AppTheme& theme, QWidget* parent = nullptr);

    templaterules::ClockTime time() const { return m_time; }
    QString faceText() const;
    QMenu* menu() const { return m_menu; }
    // What choosing the entry of `minutes` after midnight does.
    void choose(int minutes);
    // Shows the face and the menu in the 12- or 24-hour form.
    void setUse24Hour(bool use24Hour);

signals:
    void timeChosen(templaterules::ClockTime time);

private:
    templaterules::ClockTime m_time;
    bool m_use24Hour;
    FaceButton* m_face = nullptr;
    QMenu* m_menu = nullptr;
};

// The small form that adds or edits one block of a template. It never
// touches the store: save hands the finished block to `onSave`, and the
// container closes the editor in its handlers.
class InlineBlockEditor : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        std::optional<TemplateBlock> existing;
        bool use24Hour = false;
        AppTheme theme;
        std::function<void(const TemplateBlock&)> onSave;
        // Only for an existing block; it then shows no cancel button.
        std::function<void()> onDelete;
        std::function<void()> onCancel;
        EmojiColorFieldMaker makeEmojiColorField;
        // The date a saved time is placed on, for daylight-saving gaps.
        std::function<QDate()> today;
    };

    explicit InlineBlockEditor(const Dependencies& dependencies, QWidget* parent = nullptr);

    const templaterules::BlockDraft& draft() const { return m_draft; }
    bool canSave() const { return templaterules::canSave(m_draft); }
    void save();

    QLineEdit* titleField() const { return m_title; }
    TemplateTimePicker* startPicker() const { return m_start; }
    TemplateTimePicker* endPicker() const { return m_end; }
    void setUse24Hour(bool use24Hour);
    // The delete button with a delete action, else the cancel button.
    QAbstractButton* leadingButton() const { return m_leading; }
    bool hasDeleteButton() const { return bool(m_onDelete); }
    QAbstractButton* saveButton() const { return m_save; }
    QWidget* emojiColorField() const { return m_emojiColor; }
    // Picks as the embedded chooser reports them.
    void setEmoji(const QString& emoji);
    void setColorIndex(qint64 index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshSaveButton();

    std::optional<TemplateBlock> m_existing;
    AppTheme m_theme;
    std::function<void(const TemplateBlock&)> m_onSave;
    std::function<void()> m_onDelete;
    std::function<void()> m_onCancel;
    std::function<QDate()> m_today;
    templaterules::BlockDraft m_draft;

    QLineEdit* m_title = nullptr;
    TemplateTimePicker* m_start = nullptr;
    TemplateTimePicker* m_end = nullptr;
    QWidget* m_emojiColor = nullptr;
    FaceButton* m_leading = nullptr;
    FaceButton* m_save = nullptr;
    bool m_focused = false;
};
