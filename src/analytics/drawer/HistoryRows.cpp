/*
 * Builds the rows of the logbook list as widgets: a card for a completed block, with foldable
 * detail texts when open, and a simpler card for a ticked-off to-do item. A row works from its own
 * copies of what it needs and is laid out once, in its constructor, with the wording and the rules
 * for what to show taken from the logbook functions. Whether a block's row is open is fixed at
 * construction: a click on the header merely calls the owner's callback, and the other state needs
 * a newly made row. A detail section differs, switching between preview and whole text in place.
 */
#include "analytics/drawer/HistoryRows.h"

#include "analytics/drawer/AnalyticsWidgets.h"
#include "analytics/logbook/Logbook.h"
#include "model/Formatters.h"
#include "ui/DisplayText.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/ThemeSurfaces.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using analyticsui::plainLabel;
using analyticsui::symbolLabel;
using systemcolor::withOpacity;

namespace {

// The row's header: a button that draws nothing itself, so its labels show.
class HeaderButton : public QAbstractButton {
public:
    explicit HeaderButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        // A click on a row does not take the keyboard focus from whichever widget has it, and Tab
        // skips the headers.
        setFocusPolicy(Qt::NoFocus);
    }
    // The size comes from the labels laid out inside. Until buildHeader has installed the layout
    // there is none, and the invalid QSize means no preference.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    // QAbstractButton leaves painting pure virtual, so an override is required. An empty one lets
    // the card painted by the row show behind the labels.
    void paintEvent(QPaintEvent*) override { }
};

// The emoji on a tinted disc.
class EmojiDisc : public QWidget {
public:
    EmojiDisc(const QString& emoji, const QColor& tint, QWidget* parent)
        : QWidget(parent)
        , m_emoji(emoji)
        , m_tint(tint)
    {
        // Equal sides make the ellipse a circle, and the fixed width starts the titles of all
        // block rows at the same x.
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(m_tint, 0.18));
        p.drawEllipse(rect());
        p.setFont(fonts::system(20));
        // The disc was drawn with no pen to avoid an outline, and text drawn that way would not
        // appear. The colour is the widget's WindowText, which buildHeader sets from the theme; it
        // matters for glyphs without colours of their own.
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, m_emoji);
    }

private:
    QString m_emoji;
    QColor m_tint;
};

// An index for which paletteColor gives no colour falls back to the theme's accent, so callers get
// a colour in either case.
QColor paletteOrAccent(qint64 colorIndex, const AppTheme& theme)
{
    return paletteColor(colorIndex).value_or(theme.accent);
}

} // namespace

// --- DetailSection ------------------------------------------------------

DetailSection::DetailSection(
    const QString& icon, const QString& title, const QString& content, const AppTheme& theme, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_theme(theme)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* label = new QHBoxLayout;
    label->setContentsMargins(12, 0, 12, 0);
    label->setSpacing(4);
    label->addWidget(symbolLabel(icon, theme.secondary, 11, this));
    label->addWidget(plainLabel(title, fonts::rounded(11, QFont::DemiBold), theme.secondary, this));
    label->addStretch(1);
    column->addLayout(label);

    auto* box = new analyticsui::CardFrame(withOpacity(theme.foreground, 0.04), 8, this);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 8, 12, 8);
    // Starts empty; refresh() at the end of the constructor puts in the preview or the whole text.
    m_text = plainLabel(QString(), fonts::rounded(12), withOpacity(theme.foreground, 0.85), box);
    m_text->setObjectName(QStringLiteral("detailText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxLayout->addWidget(m_text);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(12, 0, 12, 0);
    boxRow->addWidget(box);
    column->addLayout(boxRow);

    // Decided once, as the content never changes afterwards. A text of 300 characters on 5 lines
    // gets no button; 301 characters or a sixth line brings one. Without it m_button stays null,
    // which refresh() relies on.
    if (logbook::needsTruncation(content)) {
        FaceButton::Face face;
        face.font = fonts::rounded(11, QFont::Medium);
        face.foreground = theme.accent;
        face.fill = Qt::transparent;
        m_button = new FaceButton(face, this);
        m_button->setObjectName(QStringLiteral("foldButton"));
        connect(m_button, &QAbstractButton::clicked, this, &DetailSection::toggleShowFull);
        auto* buttonRow = new QHBoxLayout;
        // 24 is the box's outer margin of 12 plus its inner margin of 12, so the button starts at
        // the same x as the text above it.
        buttonRow->setContentsMargins(24, 0, 24, 0);
        buttonRow->addWidget(m_button);
        buttonRow->addStretch(1);
        column->addLayout(buttonRow);
    }
    // Must come after the button is made, or the button would have no label until the first
    // toggle.
    refresh();
}

// Short texts need no case of their own: truncatedContent returns them unchanged. Seven short
// lines come out as the first five with "…" after the fifth.
QString DetailSection::shownText() const { return m_showFull ? m_content : logbook::truncatedContent(m_content); }

// Also harmless on a section without a button: the flag flips, but preview and whole text are then
// the same.
void DetailSection::toggleShowFull()
{
    m_showFull = !m_showFull;
    refresh();
}

void DetailSection::refresh()
{
    m_text->setText(shownText());
    if (!m_button)
        return;
    if (m_showFull)
        //: Folds a long logbook text back to its preview
        m_button->setLabel(QCoreApplication::translate("Logbook", "Show less"));
    else
        //: Shows the whole of a long logbook text
        m_button->setLabel(QCoreApplication::translate("Logbook", "Show more"));
}

// --- HistoryTaskRow -----------------------------------------------------

HistoryTaskRow::HistoryTaskRow(const Task& task, const AppTheme& theme, bool isExpanded, std::function<void()> onToggle,
    const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_task(task)
    , m_theme(theme)
    , m_expanded(isExpanded)
    , m_onToggle(std::move(onToggle))
    , m_discColor(paletteOrAccent(task.colorIndex, theme))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // buildHeader creates m_header, so it has to run before the header is added to the column.
    buildHeader(now);
    column->addWidget(m_header);
    // A closed row never makes its detail widgets, so long texts are laid out just for an open
    // one.
    if (m_expanded)
        buildDetails(column);
}

void HistoryTaskRow::buildHeader(const QDateTime& now)
{
    m_header = new HeaderButton(this);
    m_header->setObjectName(QStringLiteral("rowHeader"));
    // The cursor follows the same test as toggleIfExpandable, so the hand appears just where a
    // click can do something. Links alone do not count: a block with a Jira key but no notes,
    // transcript or log stays closed.
    m_header->setCursor(logbook::hasDetails(m_task) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(m_header, &QAbstractButton::clicked, this, &HistoryTaskRow::toggleIfExpandable);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);

    auto* disc = new EmojiDisc(m_task.emoji, m_discColor, m_header);
    // EmojiDisc takes its text colour from its palette, so the theme's foreground is handed over
    // this way.
    QPalette pal = disc->palette();
    pal.setColor(QPalette::WindowText, m_theme.foreground);
    disc->setPalette(pal);
    row->addWidget(disc);

    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    // Made without a parent; the header adopts it when the text column is added to the header's
    // layout below.
    auto* title = new ClampedTextLabel(
        displaytext::capped(m_task.title), fonts::rounded(14, QFont::DemiBold), m_theme.foreground, 1);
    title->setObjectName(QStringLiteral("rowTitle"));
    text->addWidget(title);
    auto* sub = new QHBoxLayout;
    sub->setSpacing(5);
    // Without both a start and an end there is no duration, and the symbol and dot are left out
    // with it. The dot needs no check for a following text, since a block with a duration also has
    // the end time that the relative text is made from.
    if (const auto duration = logbook::durationText(m_task)) {
        const QString symbol = m_task.isTimerTask ? QStringLiteral("timer") : QStringLiteral("clock");
        sub->addWidget(symbolLabel(symbol, m_theme.secondary, 10, m_header));
        sub->addWidget(plainLabel(*duration, fonts::rounded(11, QFont::Medium), m_theme.secondary, m_header));
        sub->addWidget(
            plainLabel(QStringLiteral("·"), fonts::system(11), withOpacity(m_theme.secondary, 0.4), m_header));
        // Mirrors the labels just added, with the symbol by name. A 90-minute timer block finished
        // today gives "timer", "1h 30m", "·", "Today". Keep both in step when changing the
        // sub-line.
        m_subLine << symbol << *duration << QStringLiteral("·");
    }
    const QString relative = logbook::relativeTime(m_task, now);
    if (!relative.isEmpty()) {
        sub->addWidget(plainLabel(relative, fonts::rounded(11, QFont::Medium), m_theme.secondary, m_header));
        m_subLine << relative;
    }
    sub->addStretch(1);
    text->addLayout(sub);
    // The text column takes the spare width, which keeps markers, badge and chevron at the right
    // edge.
    row->addLayout(text, 1);

    if (logbook::hasDetails(m_task)) {
        auto* markers = new QHBoxLayout;
        markers->setSpacing(4);
        const QColor dim = withOpacity(m_theme.secondary, 0.5);
        // The markers use the same symbols as the section headings in buildDetails, so a closed
        // row tells which sections it would open to.
        if (m_task.notes)
            markers->addWidget(symbolLabel(QStringLiteral("note.text"), dim, 10, m_header));
        if (m_task.transcript)
            markers->addWidget(symbolLabel(QStringLiteral("waveform"), dim, 10, m_header));
        if (m_task.delegationLog)
            markers->addWidget(symbolLabel(QStringLiteral("sparkles"), dim, 10, m_header));
        row->addLayout(markers);
    }

    FaceButton::Face badge;
    // Takes the wording of the filter chips, so a badge reads the same as the chip that would keep
    // this row.
    badge.text = logbook::title(m_task.isTimerTask ? logbook::FilterMode::timer : logbook::FilterMode::scheduled);
    badge.font = fonts::rounded(10, QFont::Bold);
    const QColor tint = m_task.isTimerTask ? m_theme.accent : m_theme.secondary;
    badge.foreground = tint;
    badge.fill = withOpacity(tint, m_task.isTimerTask ? 0.12 : 0.1);
    badge.corner = 6;
    badge.insets = QMargins(7, 3, 7, 3);
    auto* modeBadge = new FaceButton(badge, m_header);
    modeBadge->setObjectName(QStringLiteral("modeBadge"));
    // The badge is a button used for its looks. Without this it would take the clicks that land on
    // it, and the row would not toggle there.
    modeBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(modeBadge);

    if (logbook::hasDetails(m_task)) {
        // Chosen once, because m_expanded does not change during the row's life.
        const QString chevron = m_expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
        auto* label = symbolLabel(chevron, withOpacity(m_theme.secondary, 0.5), 10, m_header);
        label->setObjectName(QStringLiteral("chevron"));
        row->addWidget(label);
    }
}

// Runs from the constructor, for an open row. The parts stack in a fixed order: divider, the texts
// that are present, then the links.
void HistoryTaskRow::buildDetails(QVBoxLayout* column)
{
    auto* details = new QWidget(this);
    details->setObjectName(QStringLiteral("rowDetails"));
    auto* stack = new QVBoxLayout(details);
    stack->setContentsMargins(0, 0, 0, 12);
    stack->setSpacing(12);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(12, 0, 12, 0);
    dividerRow->addWidget(new HairlineDivider(withOpacity(m_theme.secondary, 0.25), details));
    stack->addLayout(dividerRow);
    // The section titles and service names are shown as they stand.
    if (m_task.notes)
        stack->addWidget(
            new DetailSection(QStringLiteral("note.text"), QStringLiteral("Notes"), *m_task.notes, m_theme, details));
    if (m_task.transcript)
        stack->addWidget(new DetailSection(
            QStringLiteral("waveform"), QStringLiteral("Transcript"), *m_task.transcript, m_theme, details));
    if (m_task.delegationLog)
        stack->addWidget(new DetailSection(
            QStringLiteral("sparkles"), QStringLiteral("AI Delegation Log"), *m_task.delegationLog, m_theme, details));
    const QList<logbook::LinkItem> links = logbook::links(m_task);
    if (!links.isEmpty()) {
        auto* header = new QHBoxLayout;
        header->setContentsMargins(12, 0, 12, 0);
        header->setSpacing(4);
        header->addWidget(symbolLabel(QStringLiteral("link"), m_theme.secondary, 11, details));
        //: Logbook: heading over the outside items a completed block is linked to
        const QString linksTitle = QCoreApplication::translate("Logbook", "Links");
        header->addWidget(plainLabel(linksTitle, fonts::rounded(11, QFont::DemiBold), m_theme.secondary, details));
        header->addStretch(1);
        stack->addLayout(header);
        auto* lines = new QVBoxLayout;
        lines->setContentsMargins(12, 0, 12, 0);
        lines->setSpacing(4);
        for (const logbook::LinkItem& item : links) {
            auto* line = new QHBoxLayout;
            line->setSpacing(6);
            auto* icon = symbolLabel(item.icon, m_theme.accent, 11, details);
            // One width for all icons lines up the labels: each starts 16 + 6 = 22 pixels from the
            // left of its line, however wide the symbol is.
            icon->setFixedWidth(16);
            icon->setAlignment(Qt::AlignCenter);
            line->addWidget(icon);
            line->addWidget(plainLabel(item.label, fonts::rounded(12, QFont::Medium), m_theme.accent, details));
            // A value fills the rest of the line and is held to one row of text. With no value,
            // the stretch keeps icon and label together at the left.
            if (item.value) {
                auto* value
                    = new ClampedTextLabel(displaytext::capped(*item.value), fonts::rounded(12), m_theme.secondary, 1);
                line->addWidget(value, 1);
            } else {
                line->addStretch(1);
            }
            lines->addLayout(line);
        }
        stack->addLayout(lines);
    }
    column->addWidget(details);
}

void HistoryTaskRow::toggleIfExpandable()
{
    // The header stays clickable on rows with nothing to open, so the test is needed here too.
    // Calling an empty std::function would throw. m_expanded is left alone, as the open state
    // belongs to the owner.
    if (logbook::hasDetails(m_task) && m_onToggle)
        m_onToggle();
}

// The search is recursive, which it has to be: the sections sit inside the details widget, not
// directly under the row. A closed row gives an empty list.
QList<DetailSection*> HistoryTaskRow::sections() const { return findChildren<DetailSection*>(); }

void HistoryTaskRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One card covers the whole row, so header and open details share a background.
    paintCardBackground(p, QRectF(rect()), 14, m_theme);
}

// --- LogbookTodoRow -----------------------------------------------------

LogbookTodoRow::LogbookTodoRow(
    const TodoManager::CompletedTodo& todo, const AppTheme& theme, const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_color(paletteOrAccent(todo.item.colorIndex, theme))
    , m_relative(todo.item.completedAt ? logbook::relativeTime(*todo.item.completedAt, now) : QString())
    , m_place(logbook::placeText(todo))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(symbolLabel(QStringLiteral("checkmark.circle.fill"), m_color, 18, this));
    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    // Title and place are clamped to one line, so a long text does not make the row taller.
    text->addWidget(new ClampedTextLabel(
        displaytext::capped(todo.item.title), fonts::rounded(14, QFont::DemiBold), theme.foreground, 1));
    auto* place = new QHBoxLayout;
    place->setSpacing(5);
    place->addWidget(symbolLabel(QStringLiteral("checklist"), theme.secondary, 10, this));
    // For a list "Shopping" in a group "Home" this reads "Home · Shopping"; without a group it is
    // the list name alone.
    place->addWidget(
        new ClampedTextLabel(displaytext::capped(m_place), fonts::rounded(11, QFont::Medium), theme.secondary, 1), 1);
    text->addLayout(place);
    row->addLayout(text, 1);
    // An item without a completion time has an empty text here, so the label is blank.
    row->addWidget(plainLabel(m_relative, fonts::rounded(11, QFont::Medium), theme.secondary, this));
}

void LogbookTodoRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The same call as in HistoryTaskRow, so both sources of the logbook show matching cards;
    // change the two together.
    paintCardBackground(p, QRectF(rect()), 14, m_theme);
}
