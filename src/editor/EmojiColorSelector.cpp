/*
 * Builds a row with an emoji disc and a strip of colour dots, and the tabbed emoji grid that the
 * disc opens in a popover. Disc and strip hold no values of their own: they read emoji, colour and
 * animation progress from the selector while painting, so a state change must also request their
 * repaint. A click on a dot runs through pickColor, which sets the index and then emits. A click
 * on an emoji goes from its cell through the picker's signal to the selector, which stores it,
 * emits and dismisses the popover.
 */
#include "editor/EmojiColorSelector.h"

#include "ui/ClearScrollArea.h"
#include "ui/Fonts.h"
#include "ui/Popover.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

using systemcolor::withOpacity;

// Emoji in colour: the colour emoji font first, whatever the interface font
// draws for the same code points.
QFont emojiFont(qreal px)
{
    QFont font = fonts::system(px);
    // The system font stays second in the list, for characters the emoji font has no glyph for.
    font.setFamilies({ QStringLiteral("Noto Color Emoji"), font.family() });
    return font;
}

// Joins the code points of one emoji into a string. A point above 0xFFFF takes two UTF-16 units,
// so { 0x1F396, 0xFE0F } becomes a string of size 3 and not 2.
QString fromCodePoints(std::initializer_list<char32_t> points)
{
    QString text;
    for (char32_t point : points)
        text += QString::fromUcs4(&point, 1);
    return text;
}

// A borderless button that paints a rounded face with an emoji on it.
class EmojiCell : public QAbstractButton {
public:
    EmojiCell(const QString& emoji, QSize size, qreal fontSize, QWidget* parent)
        : QAbstractButton(parent)
        , m_size(size)
        , m_fontSize(fontSize)
    {
        setText(emoji);
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
        // Without focus on click, the keyboard focus stays with the widget that had it.
        setFocusPolicy(Qt::NoFocus);
    }
    void setLook(const QColor& fill, const QColor& border, qreal borderWidth)
    {
        m_fill = fill;
        m_border = border;
        m_borderWidth = borderWidth;
        update();
    }
    const QColor& fill() const { return m_fill; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the edge it draws, so the face moves in by half the border: 0.75 on
        // each side for a width of 1.5. Otherwise the widget's bounds would clip the outer half.
        const QRectF face
            = QRectF(rect()).adjusted(m_borderWidth / 2, m_borderWidth / 2, -m_borderWidth / 2, -m_borderWidth / 2);
        // A pen of width 0 would still draw a one-pixel line in Qt, so a cell without a border
        // needs NoPen.
        p.setPen(m_borderWidth > 0 && m_border.alpha() > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen));
        p.setBrush(m_fill);
        p.drawRoundedRect(face, 8, 8);
        p.setPen(Qt::black);
        p.setFont(emojiFont(m_fontSize));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    QSize m_size;
    qreal m_fontSize;
    QColor m_fill = Qt::transparent;
    QColor m_border = Qt::transparent;
    qreal m_borderWidth = 0;
};

class ThinDivider : public QWidget {
public:
    ThinDivider(const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// The round face of the selector: the emoji on the chosen colour.
class EmojiDisc : public QAbstractButton {
public:
    explicit EmojiDisc(EmojiColorSelector* owner)
        : QAbstractButton(owner)
        , m_owner(owner)
    {
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_owner->selectedColor());
        p.drawEllipse(QRectF(rect()));
        p.setPen(Qt::black);
        p.setFont(emojiFont(24));
        // Shown verbatim: whatever text the block holds.
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_owner->emoji());
    }

private:
    // Also the parent widget, which deletes this disc, so nothing here has to manage the pointer.
    EmojiColorSelector* m_owner;
};

// The strip's size, its painting and its hit test all derive from these three values, which keeps
// them in step.
constexpr int dotSize = 28;
constexpr int dotSpacing = 10;
constexpr QMargins stripPadding(14, 8, 14, 8);

} // namespace

// --- The colour strip ----------------------------------------------------------------

class ColorStrip : public QWidget {
public:
    explicit ColorStrip(EmojiColorSelector* owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setCursor(Qt::PointingHandCursor);
        const qsizetype n = owner->colors().size();
        // Five colours give 5 * 28 + 4 * 10 = 180, and 208 with the padding. The qMax keeps an
        // empty list from counting -1 gaps.
        const int width = int(n) * dotSize + int(qMax<qsizetype>(0, n - 1)) * dotSpacing;
        setFixedSize(
            width + stripPadding.left() + stripPadding.right(), dotSize + stripPadding.top() + stripPadding.bottom());
    }

    QRect dotRect(int index) const
    {
        // The dot at rest, before any scaling: index 2 starts at x = 14 + 2 * 38 = 90. The index
        // is not checked against the list.
        return { stripPadding.left() + index * (dotSize + dotSpacing), stripPadding.top(), dotSize, dotSize };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The strip takes on a tint of the current pick.
        p.setBrush(withOpacity(m_owner->selectedColor(), 0.22));
        p.drawRoundedRect(QRectF(rect()), 18, 18);
        const QList<QColor>& colors = m_owner->colors();
        for (int i = 0; i < colors.size(); ++i) {
            const qreal amount = m_owner->selectionAmount(i);
            const QRectF dot = dotRect(i);
            const qreal scale = 1.0 + 0.15 * amount;
            const QPointF c = dot.center();
            p.save();
            // Moving the centre to the origin and back makes the dot grow in place. Fully
            // selected, it goes from 28 to 32.2 across, 2.1 more on each side, which fits in the
            // gap of 10.
            p.translate(c);
            p.scale(scale, scale);
            p.translate(-c);
            p.setPen(Qt::NoPen);
            p.setBrush(colors.at(i));
            p.drawEllipse(dot);
            const qreal border = 3.0 * amount;
            // Skips unselected dots, whose border of 0 would otherwise come out as a hairline.
            if (border > 0.01) {
                // An inner border: drawn inside the disc's edge.
                p.setPen(QPen(withOpacity(Qt::white, 0.9), border));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(dot.adjusted(border / 2, border / 2, -border / 2, -border / 2));
            }
            p.restore();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The position of the release decides, tested against the unscaled square of each dot, so
        // its corners count as a hit while the gaps and the padding pick nothing.
        for (int i = 0; i < m_owner->colors().size(); ++i)
            if (dotRect(i).contains(event->position().toPoint())) {
                m_owner->pickColor(i);
                return;
            }
    }

private:
    EmojiColorSelector* m_owner;
};

// --- EmojiPickerPopover ----------------------------------------------------------------

const QList<EmojiPickerPopover::Category>& EmojiPickerPopover::categories()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<Category> table = [] {
        const auto category = [](std::initializer_list<std::initializer_list<char32_t>> emojis) {
            Category c;
            for (const auto& points : emojis)
                c.emojis << fromCodePoints(points);
            // first() needs a non-empty list, so a category must have at least one emoji.
            c.icon = c.emojis.first();
            return c;
        };
        // The order here is the order of the tabs, and the first entry is the one shown on
        // opening. An emoji may appear twice: 0x1F3AF is in the first and the sixth category and
        // is highlighted in both when it is current.
        return QList<Category> {
            category({ { 0x2B50 }, { 0x1F3AF }, { 0x1F680 }, { 0x26A1 }, { 0x1F525 }, { 0x1F4A1 }, { 0x2705 },
                { 0x1F48E }, { 0x1F3C6 }, { 0x1F947 }, { 0x1F396, 0xFE0F }, { 0x23F0 }, { 0x231A }, { 0x1F9E0 },
                { 0x1F440 }, { 0x1F4AC } }),
            category({ { 0x1F4BC }, { 0x1F4CA }, { 0x1F4C8 }, { 0x1F4C9 }, { 0x1F4BB }, { 0x1F5A5, 0xFE0F },
                { 0x2328, 0xFE0F }, { 0x1F5B1, 0xFE0F }, { 0x1F4F1 }, { 0x1F4DE }, { 0x1F4DD }, { 0x270F, 0xFE0F },
                { 0x1F4CC }, { 0x1F4CE }, { 0x1F5C2, 0xFE0F }, { 0x1F4C2 } }),
            category({ { 0x1F4DA }, { 0x1F4D6 }, { 0x1F393 }, { 0x1F52C }, { 0x1F52D }, { 0x1F4D0 }, { 0x1F4CF },
                { 0x1F9EE }, { 0x1F58A, 0xFE0F }, { 0x1F4CB }, { 0x1F5D2, 0xFE0F }, { 0x1F4D3 }, { 0x1F4D4 },
                { 0x1F4D2 }, { 0x1F4D5 }, { 0x1F4D7 } }),
            category({ { 0x1F4AA }, { 0x1F3C3 }, { 0x1F9D8 }, { 0x1F3CB, 0xFE0F }, { 0x1F6B4 }, { 0x1F3CA }, { 0x26BD },
                { 0x1F3C0 }, { 0x1F3BE }, { 0x1F3C8 }, { 0x1F3D3 }, { 0x1F94A }, { 0x1F9D7 }, { 0x1F938 }, { 0x1F3C4 },
                { 0x1F3BF } }),
            category({ { 0x2615 }, { 0x1F375 }, { 0x1F9C3 }, { 0x1F964 }, { 0x1F355 }, { 0x1F354 }, { 0x1F32E },
                { 0x1F957 }, { 0x1F371 }, { 0x1F35C }, { 0x1F34E }, { 0x1F950 }, { 0x1F36B }, { 0x1F9C1 }, { 0x1F369 },
                { 0x1F36A } }),
            category({ { 0x1F3A8 }, { 0x1F3B5 }, { 0x1F3B8 }, { 0x1F3B9 }, { 0x1F3AC }, { 0x1F4F8 }, { 0x1F3AD },
                { 0x1F58C, 0xFE0F }, { 0x2702, 0xFE0F }, { 0x1F9F5 }, { 0x1F3B2 }, { 0x1F3AE }, { 0x1F579, 0xFE0F },
                { 0x1F3AF }, { 0x1F3B3 }, { 0x1F3AA } }),
            category({ { 0x1F3E0 }, { 0x1F6D2 }, { 0x1F697 }, { 0x2708, 0xFE0F }, { 0x1F634 }, { 0x1F6CF, 0xFE0F },
                { 0x1F6BF }, { 0x1F9F9 }, { 0x1FAB4 }, { 0x1F415 }, { 0x1F408 }, { 0x1F331 }, { 0x1F30D }, { 0x1F30A },
                { 0x1F338 }, { 0x1F98B } }),
        };
    }();
    return table;
}

EmojiPickerPopover::EmojiPickerPopover(const QString& selectedEmoji, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_selectedEmoji(selectedEmoji)
    , m_theme(theme)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, theme.background);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(10, 8, 10, 8);
    tabRow->setSpacing(2);
    for (int i = 0; i < categories().size(); ++i) {
        auto* tab = new EmojiCell(categories().at(i).icon, QSize(36, 34), 17, this);
        connect(tab, &QAbstractButton::clicked, this, [this, i] { selectCategory(i); });
        tabRow->addWidget(tab);
        // The position in m_tabs must equal the category index, because restyleTabs compares the
        // two.
        m_tabs << tab;
    }
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    column->addWidget(new ThinDivider(withOpacity(theme.foreground, 0.08), this));

    m_grid = new QWidget;
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* area = new ClearScrollArea(m_grid, this);
    // Seven columns of 38, six gaps of 2 and margins of 16 add up to 294, so the grid fits the
    // width of 300. Three rows need 128 of the 190 in height.
    area->setFixedSize(300, 190);
    column->addWidget(area, 0, Qt::AlignHCenter);

    // Called directly, since selectCategory(0) would return early: category 0 is already the
    // selected one. Both need the tabs and the grid made above.
    restyleTabs();
    rebuildGrid();
}

void EmojiPickerPopover::selectCategory(int index)
{
    if (index < 0 || index >= categories().size() || index == m_selectedCategory)
        return;
    m_selectedCategory = index;
    restyleTabs();
    rebuildGrid();
}

void EmojiPickerPopover::restyleTabs()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        // The cast holds because the constructor puts nothing but EmojiCell objects into m_tabs.
        auto* tab = static_cast<EmojiCell*>(m_tabs.at(i));
        if (i == m_selectedCategory)
            tab->setLook(withOpacity(m_theme.accent, 0.22), m_theme.accent, 1.5);
        else
            tab->setLook(Qt::transparent, Qt::transparent, 0);
    }
}

void EmojiPickerPopover::rebuildGrid()
{
    auto* grid = static_cast<QGridLayout*>(m_grid->layout());
    for (QAbstractButton* cell : std::as_const(m_cells)) {
        // Not at once: the click that switched tabs may still be on its way out.
        cell->hide();
        cell->deleteLater();
    }
    // The old cells still exist until the event loop deletes them, but the list must let go of
    // them now or it would keep dangling pointers.
    m_cells.clear();
    const QStringList& emojis = categories().at(m_selectedCategory).emojis;
    for (int i = 0; i < emojis.size(); ++i) {
        const QString emoji = emojis.at(i);
        auto* cell = new EmojiCell(emoji, QSize(36, 36), 22, m_grid);
        // m_selectedEmoji is fixed at construction, so a pick doesn't move the highlight; the
        // selector makes a new picker for each opening.
        const bool current = emoji == m_selectedEmoji;
        if (current)
            cell->setLook(withOpacity(m_theme.accent, 0.22), Qt::transparent, 0);
        cell->setProperty("highlighted", current);
        connect(cell, &QAbstractButton::clicked, this, [this, emoji] { emit picked(emoji); });
        // Fills row by row: index 9 lands in row 1, column 2. Old cells may still hold the same
        // position, but hidden widgets take no room in a layout.
        grid->addWidget(cell, i / 7, i % 7, Qt::AlignCenter);
        m_cells << cell;
    }
    for (int c = 0; c < 7; ++c)
        grid->setColumnMinimumWidth(c, 38);
}

// --- EmojiColorSelector ------------------------------------------------------------------

EmojiColorSelector::EmojiColorSelector(const QList<QColor>& colors, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_colors(colors)
    , m_theme(theme)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(14);
    m_emojiButton = new EmojiDisc(this);
    connect(m_emojiButton, &QAbstractButton::clicked, this, &EmojiColorSelector::toggleEmojiPicker);
    row->addWidget(m_emojiButton, 0, Qt::AlignVCenter);
    m_strip = new ColorStrip(this);
    row->addWidget(m_strip, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_spring = new QVariantAnimation(this);
    m_spring->setDuration(220);
    // A slight overshoot, like a lightly damped spring.
    QEasingCurve curve(QEasingCurve::OutBack);
    // With 0.9 the curve peaks at about 1.03 before it settles at 1, so the picked dot briefly
    // swells past its final size.
    curve.setOvershoot(0.9);
    m_spring->setEasingCurve(curve);
    m_spring->setStartValue(0.0);
    m_spring->setEndValue(1.0);
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_springProgress = v.toReal();
        // Just the strip follows the animation; the disc takes the new colour at once.
        m_strip->update();
    });
}

EmojiColorSelector::~EmojiColorSelector()
{
    // The QPointer reads as null if the popover has already been destroyed.
    if (m_popover)
        m_popover->dismiss();
}

QColor EmojiColorSelector::selectedColor() const
{
    if (m_colorIndex < 0 || m_colorIndex >= m_colors.size())
        return m_theme.accent;
    return m_colors.at(m_colorIndex);
}

int EmojiColorSelector::selectedDot() const
{
    // With five colours, index 7 gives -1 here, while colorIndex() still returns 7.
    return m_colorIndex >= 0 && m_colorIndex < m_colors.size() ? int(m_colorIndex) : -1;
}

void EmojiColorSelector::setEmoji(const QString& emoji)
{
    // Setting the emoji from outside repaints but emits nothing; emojiPicked is kept for picks in
    // the popover.
    if (emoji == m_emoji)
        return;
    m_emoji = emoji;
    m_emojiButton->update();
}

void EmojiColorSelector::setColorIndex(qint64 index)
{
    if (index == m_colorIndex)
        return;
    m_spring->stop();
    // The dot that is left fades out from here. If a change from 1 to 3 is interrupted by 4, dot 3
    // becomes the one fading and dot 1 drops to unselected at once.
    m_springFrom = m_colorIndex;
    m_colorIndex = index;
    m_springProgress = 0;
    // Only a change the user can see springs over.
    if (isVisible())
        m_spring->start();
    else
        m_springProgress = 1;
    m_emojiButton->update();
    // Needed besides the animation's own updates, because a hidden selector doesn't start the
    // animation.
    m_strip->update();
}

qreal EmojiColorSelector::selectionAmount(int index) const
{
    // The old and the new dot share the progress: a quarter of the way from 1 to 3, dot 3 gets
    // 0.25 and dot 1 gets 0.75.
    qreal amount = 0;
    if (index == m_colorIndex)
        amount += m_springProgress;
    if (index == m_springFrom)
        amount += 1.0 - m_springProgress;
    // While the curve overshoots, the old dot's share turns negative, for example 1 - 1.03. The
    // clamp keeps it from shrinking below its normal size.
    return qMax<qreal>(0, amount);
}

QRect EmojiColorSelector::dotRect(int index) const { return static_cast<ColorStrip*>(m_strip)->dotRect(index); }

void EmojiColorSelector::pickColor(int index)
{
    if (index < 0 || index >= m_colors.size())
        return;
    // The index is set before the signal, so a slot that asks colorIndex() gets the new value.
    setColorIndex(index);
    emit colorPicked(index);
}

EmojiPickerPopover* EmojiColorSelector::emojiPicker() const
{
    // The cast relies on toggleEmojiPicker, which sets m_popover and gives it an
    // EmojiPickerPopover as content.
    return m_popover ? static_cast<EmojiPickerPopover*>(m_popover->content()) : nullptr;
}

void EmojiColorSelector::toggleEmojiPicker()
{
    if (m_popover) {
        m_popover->dismiss();
        return;
    }
    auto* popover = new Popover(m_emojiButton, m_theme);
    // Category 0 first, whatever the current emoji's category.
    auto* picker = new EmojiPickerPopover(m_emoji, m_theme);
    popover->setContent(picker);
    connect(picker, &EmojiPickerPopover::picked, this, [this](const QString& emoji) {
        m_emoji = emoji;
        m_emojiButton->update();
        // A connected slot may close the popover, which is why m_popover is tested again before it
        // is dismissed.
        emit emojiPicked(emoji);
        if (m_popover)
            m_popover->dismiss();
    });
    // Clears the pointer on closing, without waiting for the object's destruction, so the next
    // click on the disc opens a new popover.
    connect(popover, &Popover::closed, this, [this] { m_popover = nullptr; });
    m_popover = popover;
    popover->open();
}
