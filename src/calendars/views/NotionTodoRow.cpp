#include "calendars/views/NotionTodoRow.h"

#include "calendars/hidden/HiddenEventsStore.h"
#include "calendars/views/HideButton.h"
#include "model/Formatters.h"
#include "model/Workspace.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/SettingsCatalog.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Symbols.h"
#include "ui/ThemeSurfaces.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The "Notion" capsule of the detail line.
class SourceBadge : public QLabel {
public:
    SourceBadge(const QString& text, const QColor& color, QWidget* parent)
        : QLabel(parent)
        , m_color(color)
    {
        setObjectName(QStringLiteral("NotionTodoBadge"));
        setTextFormat(Qt::PlainText);
        setText(text);
        setFont(fonts::rounded(11, QFont::DemiBold));
        setContentsMargins(6, 2, 6, 2);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, color);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(QPen(systemcolor::withOpacity(m_color, 0.12), 1));
            p.setBrush(systemcolor::withOpacity(m_color, 0.07));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_color;
};

// The stored form of the hidden-items list.
const DateFormat& storedTimeFormat()
{
    static const DateFormat format = DateFormat::withPattern(QStringLiteral("h:mm a"), QLocale());
    return format;
}

const DateFormat& dateFormat()
{
    static const DateFormat format = DateFormat::withPattern(QStringLiteral("EEE, MMM d"), QLocale());
    return format;
}

// Stored records are data: English whatever the interface language.
const DateFormat& storedDateFormat()
{
    static const DateFormat format
        = DateFormat::withPattern(QStringLiteral("EEE, MMM d"), QLocale(QLocale::English, QLocale::UnitedStates));
    return format;
}

} // namespace

namespace {
//: Detail line of a Notion to-do on the timeline that has no due date
constexpr auto noDueDate = QT_TRANSLATE_NOOP("NotionTodoRow", "No due date");

// The due text as the row shows it, or as hiding stores it: in English, on
// the 12-hour clock.
std::optional<QString> dueTextFor(const NotionTodo& todo, const QDateTime& now, std::optional<bool> shownOn24Hour)
{
    if (!todo.dueDate)
        return std::nullopt;
    const QDateTime due = todo.dueDate->toLocalTime();
    const QDate today = now.toLocalTime().date();
    const bool shown = shownOn24Hour.has_value();
    const auto clockTime
        = [&] { return shown ? formatClockTime(due, *shownOn24Hour) : storedTimeFormat().format(due); };
    if (due.date() == today)
        //: Due time of a Notion to-do, e.g. "Today 9:00 AM"
        return shown ? NotionTodoRow::tr("Today %1").arg(clockTime()) : QStringLiteral("Today ") + clockTime();
    if (due.date() == today.addDays(1))
        //: Due time of a Notion to-do, e.g. "Tomorrow 9:00 AM"
        return shown ? NotionTodoRow::tr("Tomorrow %1").arg(clockTime()) : QStringLiteral("Tomorrow ") + clockTime();
    return shown ? dateFormat().format(due) : storedDateFormat().format(due);
}
} // namespace

std::optional<QString> NotionTodoRow::dueText(const NotionTodo& todo, const QDateTime& now, bool use24Hour)
{
    return dueTextFor(todo, now, use24Hour);
}

bool NotionTodoRow::isOverdue(const NotionTodo& todo, const QDateTime& now)
{
    return todo.dueDate && *todo.dueDate < now;
}

HiddenItem NotionTodoRow::hiddenItem(const NotionTodo& todo, const QDateTime& now)
{
    return HiddenItem { QStringLiteral("todo-") + todo.id, todo.title, QStringLiteral("Notion"),
        dueTextFor(todo, now, std::nullopt).value_or(QString::fromLatin1(noDueDate)) };
}

std::optional<QUrl> NotionTodoRow::pageUrl(const NotionTodo& todo)
{
    if (!todo.pageURL)
        return std::nullopt;
    const QUrl url(todo.pageURL->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

NotionTodoRow::NotionTodoRow(
    const NotionTodo& todo, const AppTheme& theme, HiddenEventsStore& store, const Clock* clock, QWidget* parent)
    : HoverCardRow(theme, QStringLiteral("notionTodoRowHover"), parent)
    , m_todo(todo)
    , m_store(&store)
    , m_clock(clock)
    , m_openUrl([](const QUrl& url) { openInWorkspace(url); })
{
    setObjectName(QStringLiteral("NotionTodoRow"));
    const QDateTime current = now();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(outerX + 16, outerTop + 16, outerX + 16, 16);
    row->setSpacing(14);
    QWidget* ring = plainwidgets::dashedRing(QStringLiteral("note.text"),
        systemcolor::withOpacity(theme.foreground, 0.4), systemcolor::withOpacity(theme.foreground, 0.55), 18, this);
    ring->setObjectName(QStringLiteral("NotionTodoRing"));
    row->addWidget(ring, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new ClampedTextLabel(
        todo.title, fonts::rounded(17, QFont::Bold), theme.foreground, 1, Qt::AlignLeft | Qt::AlignVCenter, this);
    m_title->setObjectName(QStringLiteral("NotionTodoTitle"));
    texts->addWidget(m_title);

    auto* detail = new QHBoxLayout;
    detail->setSpacing(6);
    const std::optional<QString> due = dueText(todo, current, settings::use24HourClock.read(store.defaults()));
    m_dueColor = isOverdue(todo, current) ? systemcolor::withOpacity(systemcolor::red(), 0.8) : theme.secondary;
    if (due) {
        auto* duePart = new QHBoxLayout;
        duePart->setSpacing(3);
        auto* glyph = new QLabel(this);
        glyph->setPixmap(Symbols::pixmap(QStringLiteral("calendar"), m_dueColor, 11));
        glyph->setFixedSize(11, 11);
        duePart->addWidget(glyph, 0, Qt::AlignVCenter);
        m_due = plainwidgets::textLabel(*due, fonts::rounded(12, QFont::Medium), m_dueColor, this);
        duePart->addWidget(m_due);
        detail->addLayout(duePart);
    } else {
        m_due = plainwidgets::textLabel(tr(noDueDate), fonts::rounded(12, QFont::Medium), theme.secondary, this);
        detail->addWidget(m_due);
    }
    m_due->setObjectName(QStringLiteral("NotionTodoDue"));
    //: Source badge of a Notion to-do on the timeline; Notion is a product name
    detail->addWidget(new SourceBadge(tr("Notion"), theme.secondary, this));
    detail->addStretch(1);
    texts->addLayout(detail);
    row->addLayout(texts, 1);

    if (const std::optional<QUrl> url = pageUrl(todo)) {
        FaceButton::Face face;
        face.symbol = QStringLiteral("arrow.up.right.square");
        face.symbolSize = 14;
        face.foreground = systemcolor::withOpacity(theme.secondary, 0.6);
        face.fill = Qt::transparent;
        auto* open = new FaceButton(face, this);
        open->setObjectName(QStringLiteral("NotionTodoOpenButton"));
        //: Tooltip of the button that opens a Notion to-do's page in the browser
        open->setToolTip(tr("Open in Notion"));
        connect(open, &QAbstractButton::clicked, this, [this, target = *url] {
            if (m_openUrl)
                m_openUrl(target);
        });
        m_open = open;
        row->addWidget(open, 0, Qt::AlignVCenter);
    }

    row->addWidget(m_hide, 0, Qt::AlignVCenter);
    connect(m_hide, &HideButton::clicked, this, &NotionTodoRow::hideTodo);
}

NotionTodoRow::~NotionTodoRow() = default;

QDateTime NotionTodoRow::now() const { return m_clock ? m_clock->now() : Clock::shared().now(); }

QString NotionTodoRow::title() const { return m_title->text(); }

QString NotionTodoRow::dueLabelText() const { return m_due->text(); }

QColor NotionTodoRow::dueColor() const { return m_dueColor; }

void NotionTodoRow::hideTodo()
{
    if (m_store)
        m_store->hide(hiddenItem(m_todo, now()));
}
