#pragma once

#include "ui/AppTheme.h"
#include "ui/Popover.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVariantAnimation;

// The emoji popover of the selector: seven category tabs over a grid of
// sixteen emoji each. Picking one announces it; the selector then closes
// the popover.
class EmojiPickerPopover : public QWidget {
    Q_OBJECT
public:
    struct Category {
        QString icon;
        QStringList emojis;
    };
    // The fixed table; each category's icon is also its first emoji.
    static const QList<Category>& categories();

    EmojiPickerPopover(const QString& selectedEmoji, const AppTheme& theme, QWidget* parent = nullptr);

    int selectedCategory() const { return m_selectedCategory; }
    void selectCategory(int index);
    const QString& selectedEmoji() const { return m_selectedEmoji; }
    QList<QAbstractButton*> tabs() const { return m_tabs; }
    // The cells of the category shown; the current emoji's cell carries the
    // property "highlighted".
    QList<QAbstractButton*> cells() const { return m_cells; }

signals:
    void picked(const QString& emoji);

private:
    void rebuildGrid();
    void restyleTabs();

    QString m_selectedEmoji;
    AppTheme m_theme;
    int m_selectedCategory = 0;
    QList<QAbstractButton*> m_tabs;
    QList<QAbstractButton*> m_cells;
    QWidget* m_grid = nullptr;
};

// A row that edits a block's emoji and colour at once: a disc showing the
// emoji on the colour, which opens the emoji popover, and a strip of colour
// dots. It owns neither value: it shows what it is given and announces
// every pick, also a pick of the value it already shows. A colour index
// outside the list draws the theme's accent and selects no dot; the
// selector never corrects it.
class EmojiColorSelector : public QWidget {
    Q_OBJECT
public:
    EmojiColorSelector(const QList<QColor>& colors, const AppTheme& theme, QWidget* parent = nullptr);
    ~EmojiColorSelector() override;

    void setEmoji(const QString& emoji);
    const QString& emoji() const { return m_emoji; }
    void setColorIndex(qint64 index);
    qint64 colorIndex() const { return m_colorIndex; }
    const QList<QColor>& colors() const { return m_colors; }
    // The colour of the disc and of the strip's tint.
    QColor selectedColor() const;
    // The dot drawn as selected; -1 when the index lies outside the list.
    int selectedDot() const;

    bool isEmojiPickerShown() const { return m_popover != nullptr; }
    // What a click on the disc does: opens the popover, or closes it.
    void toggleEmojiPicker();
    EmojiPickerPopover* emojiPicker() const;
    QAbstractButton* emojiButton() const { return m_emojiButton; }
    // The dot of a colour index, in widget coordinates of the strip.
    QWidget* colorStrip() const { return m_strip; }
    QRect dotRect(int index) const;
    // What a click on a dot does.
    void pickColor(int index);

signals:
    void emojiPicked(const QString& emoji);
    void colorPicked(qint64 index);

private:
    friend class ColorStrip;
    // How far a dot is selected, 0 to 1, while the selection springs over.
    qreal selectionAmount(int index) const;

    QList<QColor> m_colors;
    AppTheme m_theme;
    QString m_emoji;
    qint64 m_colorIndex = 0;
    QAbstractButton* m_emojiButton = nullptr;
    QWidget* m_strip = nullptr;
    QPointer<Popover> m_popover;
    QVariantAnimation* m_spring = nullptr;
    qint64 m_springFrom = -1;
    qreal m_springProgress = 1;
};
