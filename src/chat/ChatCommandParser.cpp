#include "chat/ChatCommandParser.h"

#include "model/FreeSlots.h"
#include "platform/DateFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

constexpr auto patternOptions = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto caseless = QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption;

const QRegularExpression& slackMention()
{
    static const QRegularExpression re(QStringLiteral("<@[A-Z0-9]+(?:\\|[^>]+)?>"), patternOptions);
    return re;
}

const QRegularExpression& discordMention()
{
    static const QRegularExpression re(QStringLiteral("<@!?[0-9]+>"), patternOptions);
    return re;
}

bool isTrimmable(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

// Cuts [position, position + length) out of the text.
QString cut(const QString& text, qsizetype position, qsizetype length)
{
    return text.left(position) + text.mid(position + length);
}

// The same calendar day as `day` at `time`, in the zone of `like`. A time in a
// daylight-saving gap moves forward to the first one that exists.
std::optional<QDateTime> atTime(const QDateTime& like, QDate day, QTime time)
{
    QDateTime result = like;
    result.setDate(day);
    result.setTime(time);
    for (int step = 1; !result.isValid() && step <= 180; ++step) {
        result = like;
        result.setDate(day);
        result.setTime(time.addSecs(step * 60));
    }
    if (!result.isValid())
        return std::nullopt;
    return result;
}

struct Found {
    qsizetype start = 0;
    qsizetype end = 0;
};

struct DayFound : Found {
    QDate date;
};

struct TimeFound : Found {
    QTime time;
};

std::optional<DayFound> firstDay(const QString& text, const QDate& today)
{
    static const QRegularExpression re(QStringLiteral("\\b(?:on\\s+)?(?<next>next\\s+)?(?<day>today|tomorrow|"
                                                      "monday|tuesday|wednesday|thursday|friday|saturday|sunday)\\b"),
        caseless);
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString word = m.captured(QStringLiteral("day")).toLower();
    const bool next = m.hasCaptured(QStringLiteral("next"));
    DayFound found;
    found.start = m.capturedStart();
    found.end = m.capturedEnd();
    if (word == QLatin1String("today") || word == QLatin1String("tomorrow")) {
        if (next) // "next today" is no expression; read the word alone.
            found.start = m.capturedStart(QStringLiteral("day"));
        found.date = word == QLatin1String("today") ? today : today.addDays(1);
        return found;
    }
    static const QStringList names { QStringLiteral("monday"), QStringLiteral("tuesday"), QStringLiteral("wednesday"),
        QStringLiteral("thursday"), QStringLiteral("friday"), QStringLiteral("saturday"), QStringLiteral("sunday") };
    const int weekday = int(names.indexOf(word)) + 1;
    int ahead = (weekday - today.dayOfWeek() + 7) % 7;
    if (ahead == 0 && next)
        ahead = 7;
    found.date = today.addDays(ahead);
    return found;
}

std::optional<TimeFound> firstTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\b(?<at>at\\s+)?(?:(?<h>\\d{1,2})(?<sep>[:.])(?<m>\\d{2})"
                                                      "(?:\\s*(?<ap>am|pm))?|(?<h2>\\d{1,2})\\s*(?<ap2>am|pm)|"
                                                      "(?<noon>noon))\\b"),
        caseless);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        TimeFound found;
        found.start = m.capturedStart();
        found.end = m.capturedEnd();
        if (m.hasCaptured(QStringLiteral("noon"))) {
            found.time = QTime(12, 0);
            return found;
        }
        const bool clock = m.hasCaptured(QStringLiteral("h"));
        bool hourOk = false;
        int hour = m.captured(clock ? QStringLiteral("h") : QStringLiteral("h2")).toInt(&hourOk);
        bool minuteOk = true;
        const int minute = clock ? m.captured(QStringLiteral("m")).toInt(&minuteOk) : 0;
        const QString ap = m.captured(clock ? QStringLiteral("ap") : QStringLiteral("ap2")).toLower();
        if (!hourOk || !minuteOk || minute > 59)
            continue;
        // "1.20" in a title is a version, not a time, unless "at" or am/pm says so.
        if (clock && m.captured(QStringLiteral("sep")) == QLatin1String(".") && ap.isEmpty()
            && !m.hasCaptured(QStringLiteral("at")))
            continue;
        if (!ap.isEmpty()) {
            if (hour < 1 || hour > 12)
                continue;
            hour = hour % 12 + (ap == QLatin1String("pm") ? 12 : 0);
        } else if (hour > 23) {
            continue;
        }
        found.time = QTime(hour, minute);
        return found;
    }
    return std::nullopt;
}

bool onlySpaceBetween(const QString& text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (!text.at(i).isSpace())
            return false;
    return true;
}

QString boldName(const Task& task, const QString& bold)
{
    return bold + task.emoji + QLatin1Char(' ') + task.title + bold;
}

// A reply posted to a channel is read by others: its clock times keep the
// 12-hour form whatever this user's clock setting, with the AM/PM marker of
// the user's language.
QString clockTime(const QDateTime& at, const QLocale& locale)
{
    return DateFormat::withPattern(QStringLiteral("h:mm a"), locale).format(at);
}

// The moved-day notice names its time in one fixed form ("9:30 AM").
QString postedClockTime(const QDateTime& at)
{
    static const DateFormat format = DateFormat::withPattern(QStringLiteral("h:mm a"), QStringLiteral("en_US_POSIX"));
    return format.format(at);
}

const Task* currentTask(const QList<Task>& tasks, const QDateTime& now)
{
    for (const Task& task : tasks)
        if (task.startTime && task.endTime && *task.startTime <= now && now < *task.endTime)
            return &task;
    return nullptr;
}

const Task* nextTask(const QList<Task>& tasks, const QDateTime& now)
{
    const Task* next = nullptr;
    for (const Task& task : tasks)
        if (task.startTime && *task.startTime > now && (!next || *task.startTime < *next->startTime))
            next = &task;
    return next;
}

} // namespace

ChatCommandParser::ChatCommandParser(Service service)
    : m_service(service)
{
}

QString ChatCommandParser::trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString ChatCommandParser::withoutMentions(const QString& message) const
{
    QString text = message;
    text.remove(m_service == Service::slack ? slackMention() : discordMention());
    return text;
}

std::optional<ChatCommandParser::DateExpression> ChatCommandParser::detectDate(
    const QString& text, const QDateTime& now)
{
    const QDate today = now.date();
    const std::optional<DayFound> day = firstDay(text, today);
    const std::optional<TimeFound> time = firstTime(text);
    if (!day && !time)
        return std::nullopt;

    DateExpression expression;
    QDate date = today;
    QTime clock(0, 0);
    if (day && time
        && (onlySpaceBetween(text, day->end, time->start) || onlySpaceBetween(text, time->end, day->start))) {
        expression.position = std::min(day->start, time->start);
        expression.length = std::max(day->end, time->end) - expression.position;
        date = day->date;
        clock = time->time;
    } else if (day && (!time || day->start < time->start)) {
        expression.position = day->start;
        expression.length = day->end - day->start;
        date = day->date;
    } else {
        expression.position = time->start;
        expression.length = time->end - time->start;
        clock = time->time;
    }
    const std::optional<QDateTime> at = atTime(now, date, clock);
    if (!at)
        return std::nullopt;
    expression.date = *at;
    return expression;
}

std::optional<ChatCommandParser::ParsedCommand> ChatCommandParser::parseCreateCommand(
    const QString& message, qint64 defaultDuration, const QDateTime& now) const
{
    QString text = trimSpaces(withoutMentions(message));

    static const QRegularExpression prefixes[] = {
        QRegularExpression(QStringLiteral("^create task\\s+"), caseless),
        QRegularExpression(QStringLiteral("^add task\\s+"), caseless),
        QRegularExpression(QStringLiteral("^new task\\s+"), caseless),
        QRegularExpression(QStringLiteral("^create\\s+"), caseless),
        QRegularExpression(QStringLiteral("^add\\s+"), caseless),
        QRegularExpression(QStringLiteral("^new\\s+"), caseless),
    };
    bool matched = false;
    for (const QRegularExpression& prefix : prefixes) {
        const QRegularExpressionMatch m = prefix.match(text);
        if (m.hasMatch()) {
            text = trimSpaces(text.mid(m.capturedEnd()));
            matched = true;
            break;
        }
    }
    if (!matched || text.isEmpty())
        return std::nullopt;

    qint64 duration = defaultDuration;
    static const QRegularExpression length(
        QStringLiteral("\\s*\\bfor\\s+(\\d+(?:\\.\\d+)?)\\s*(h(?:(?:ou)?rs?)?|m(?:in(?:utes?)?)?)\\b"), caseless);
    if (const QRegularExpressionMatch m = length.match(text); m.hasMatch()) {
        bool ok = false;
        const double number = m.captured(1).toDouble(&ok);
        if (ok) {
            const double minutes
                = std::trunc(m.captured(2).startsWith(QLatin1Char('h'), Qt::CaseInsensitive) ? number * 60 : number);
            // A count past 64 bits is no length a task can have: the default stays.
            if (minutes < double(std::numeric_limits<qint64>::max()))
                duration = std::max<qint64>(1, qint64(minutes));
        }
        text = trimSpaces(cut(text, m.capturedStart(), m.capturedLength()));
    }

    QDateTime start = now;
    if (const std::optional<DateExpression> found = detectDate(text, now)) {
        static const QRegularExpression writtenClock(QStringLiteral("\\d{1,2}[:.]\\d{2}|\\d{1,2}\\s*(am|pm|AM|PM)"));
        const QString written = text.mid(found->position, found->length);
        const QTime at = found->date.time();
        if (writtenClock.match(written).hasMatch() || at.hour() != 0 || at.minute() != 0) {
            start = found->date;
        } else {
            const QTime current = now.time();
            start = atTime(found->date, found->date.date(), QTime(current.hour(), current.minute()))
                        .value_or(found->date);
        }
        text = trimSpaces(cut(text, found->position, found->length));
    }

    static const QRegularExpression preposition(QStringLiteral("\\s*\\b(at|on|by|in)\\s*$"), caseless);
    if (const QRegularExpressionMatch m = preposition.match(text); m.hasMatch())
        text = trimSpaces(cut(text, m.capturedStart(), m.capturedLength()));

    if (text.isEmpty())
        return std::nullopt;
    return ParsedCommand { text, start, duration };
}

std::optional<QString> ChatCommandParser::answerQuery(
    const QString& message, const QList<Task>& tasks, const QDateTime& now, const QLocale& locale) const
{
    const QString text = trimSpaces(withoutMentions(message));
    const QString key = text.toLower();
    const QString bold = m_service == Service::slack ? QStringLiteral("*") : QStringLiteral("**");

    static const QStringList currentKeys { QStringLiteral("current"), QStringLiteral("current task"),
        QStringLiteral("what am i working on"), QStringLiteral("what's current") };
    static const QStringList nextKeys { QStringLiteral("next"), QStringLiteral("next task"),
        QStringLiteral("what's next") };

    if (currentKeys.contains(key)) {
        const Task* task = currentTask(tasks, now);
        if (!task)
            return QStringLiteral("No active task right now.");
        QString reply = QStringLiteral("🟢 ") + boldName(*task, bold) + QStringLiteral(" — ends at ")
            + clockTime(*task->endTime, locale);
        if (task->notes && !task->notes->isEmpty())
            reply += QStringLiteral("\n📝 ") + *task->notes;
        return reply;
    }
    if (nextKeys.contains(key)) {
        const Task* task = nextTask(tasks, now);
        if (!task)
            return QStringLiteral("No upcoming tasks scheduled.");
        return QStringLiteral("⏭ ") + boldName(*task, bold) + QStringLiteral(" — starts at ")
            + clockTime(*task->startTime, locale);
    }
    if (key != QLatin1String("notes") && !key.startsWith(QLatin1String("notes ")))
        return std::nullopt;

    QString search = trimSpaces(text.mid(5));
    static const QRegularExpression forWord(QStringLiteral("^for\\s+"), caseless);
    if (const QRegularExpressionMatch m = forWord.match(search); m.hasMatch())
        search = trimSpaces(search.mid(m.capturedEnd()));

    const Task* task = nullptr;
    if (search.isEmpty()) {
        task = currentTask(tasks, now);
        if (!task)
            return QStringLiteral("No active task.");
    } else {
        for (const Task& candidate : tasks)
            if (candidate.title.contains(search, Qt::CaseInsensitive)) {
                task = &candidate;
                break;
            }
        if (!task)
            return QStringLiteral("No task found matching \"") + search + QStringLiteral("\".");
    }
    if (task->notes && !task->notes->isEmpty())
        return QStringLiteral("📝 Notes for ") + boldName(*task, bold) + QStringLiteral(":\n") + *task->notes;
    return QStringLiteral("No notes for ") + boldName(*task, bold) + QStringLiteral(".");
}

ChatCommandParser::Placement ChatCommandParser::placeTask(
    const QList<Task>& tasks, const QList<GoogleCalendarEvent>& events, qint64 minutes, const QDateTime& requested)
{
    for (const QDateTime& slot : freeslots::findFreeSlots(tasks, events, minutes, requested))
        if (slot >= requested)
            return { slot, false };
    for (int offset = 1; offset <= 7; ++offset) {
        const QList<QDateTime> free = freeslots::findFreeSlots(tasks, events, minutes, requested.addDays(offset));
        if (!free.isEmpty())
            return { free.first(), free.first().toLocalTime().date() > requested.toLocalTime().date() };
    }
    return { requested, false };
}

QString ChatCommandParser::noSlotReplyText(
    const QString& title, const QDateTime& start, const QString& requesterID, const QDateTime& now) const
{
    const QString bold = m_service == Service::slack ? QStringLiteral("*") : QStringLiteral("**");
    const QDate day = start.toLocalTime().date();
    const QString dayText = day == now.toLocalTime().date().addDays(1)
        ? QStringLiteral("tomorrow")
        : QLocale().dayName(day.dayOfWeek(), QLocale::LongFormat);
    const QString time = postedClockTime(start);
    return QStringLiteral("<@") + requesterID + QStringLiteral("> no open slot today for ") + bold + title + bold
        + QStringLiteral(" — scheduled for ") + bold + dayText + QStringLiteral(" at ") + time + bold
        + QStringLiteral(" instead 📅");
}
