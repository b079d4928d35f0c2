/*
 * Turns durations, colors, weekday names, dates and clock times into what the interface shows, and
 * hex text back into colors. Date and time patterns are asked of DateFormat by listing the wanted
 * fields, so the locale decides their order. The formatters without a locale argument are built
 * once, on first use, and keep the default locale of that moment. formatClockTime instead takes a
 * locale and keeps one formatter for each language and clock style. The logical day functions hand
 * over to the shared helper with the day start read from the settings.
 */
#include "model/Formatters.h"

#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Defaults.h"
#include "platform/LogicalDay.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <map>

QString formatDurationShort(qint64 minutes)
{
    // 45 gives "45m", 120 gives "2h", and 95 splits into 1 hour and 35 minutes for "1h 35m".
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    if (minutes < 60)
        //: Abbreviated duration, minutes only.
        return QCoreApplication::translate("Duration", "%1m").arg(rest);
    if (rest == 0)
        //: Abbreviated duration, whole hours only.
        return QCoreApplication::translate("Duration", "%1h").arg(hours);
    //: Abbreviated duration, hours and minutes. 1: hours, 2: minutes.
    return QCoreApplication::translate("Duration", "%1h %2m").arg(hours).arg(rest);
}

QStringList durationBucketLabels()
{
    // Looked up at each call, so a language chosen after launch applies.
    QStringList labels;
    for (int minutes : durationBuckets)
        labels.append(formatDurationShort(minutes));
    return labels;
}

int nearestDurationBucket(qint64 minutes)
{
    int best = 0;
    qint64 bestDiff = qAbs(minutes - durationBuckets[0]);
    for (int i = 1; i < int(durationBuckets.size()); ++i) {
        const qint64 diff = qAbs(minutes - durationBuckets[size_t(i)]);
        // The strict comparison lets the earlier bucket win a tie: a duration exactly halfway
        // between two buckets keeps the one listed first.
        if (diff < bestDiff) {
            best = i;
            bestDiff = diff;
        }
    }
    return best;
}

const QList<QColor>& taskColors()
{
    // The position in this list is the index paletteColor takes, so reordering or inserting colors
    // changes what existing indexes mean. New colors belong at the end.
    static const QList<QColor> colors {
        QColor(255, 59, 48), // red
        QColor(0, 122, 255), // blue
        QColor(40, 205, 65), // green
        QColor(255, 204, 0), // yellow
        QColor(175, 82, 222), // purple
    };
    return colors;
}

std::optional<QColor> paletteColor(qint64 colorIndex)
{
    const auto& colors = taskColors();
    // With five colors, 0 to 4 are valid; any other index yields no color rather than a default
    // one.
    if (colorIndex < 0 || colorIndex >= colors.size())
        return std::nullopt;
    return colors.at(colorIndex);
}

// Parses six hex characters with an optional "#" in front, and returns nothing for any other text.
// "#FF3B30" becomes 255, 59, 48, the palette's red.
std::optional<QColor> colorFromHex(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QStringView s(*text);
    // Just one "#" is removed; a second one would count toward the six characters and then fail as
    // a digit.
    if (s.startsWith(u'#'))
        s = s.mid(1);
    // Six characters as a reader sees them: combining marks make a text longer.
    if (s.size() != 6)
        return std::nullopt;
    for (QChar c : s)
        if (c.isMark() || c.isSurrogate())
            return std::nullopt;
    // Like a radix-16 integer parse: a leading "+" is allowed, a "-" only for zero.
    bool negative = false;
    // A sign uses up one of the six characters, so "+0000F" has five digits and the value 15, a
    // very dark blue.
    QStringView digits = s;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // At most six digits follow, so the value stays within 0xFFFFFF and cannot overflow.
    quint32 value = 0;
    for (QChar c : digits) {
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        value = value * 16 + quint32(d);
    }
    // "-00000" passes as black, while "-00001" is refused.
    if (negative && value != 0)
        return std::nullopt;
    // Red sits in the top byte, green in the middle and blue in the lowest; each is scaled from 0
    // ... 255 to 0 ... 1, and the color is fully opaque.
    QColor color = QColor::fromRgbF(float(((value >> 16) & 0xFF) / 255.0), float(((value >> 8) & 0xFF) / 255.0),
        float((value & 0xFF) / 255.0), 1.0f);
    return color;
}

// Gives "#RRGGBB" in capitals, a form colorFromHex reads back. Alpha is dropped.
QString hexFromColor(const QColor& color) { return color.name(QColor::HexRgb).toUpper(); }

static QStringList weekdaySymbols(const QLocale& locale, QLocale::FormatType type)
{
    QStringList names;
    // Qt numbers the days from Monday as 1 to Sunday as 7, so day 7 is fetched ahead of the loop
    // to put Sunday at index 0.
    names.append(locale.dayName(7, type)); // Sunday first
    for (int day = 1; day <= 6; ++day)
        names.append(locale.dayName(day, type));
    return names;
}

static QStringList weekdaySymbols(QLocale::FormatType type)
{
    const QStringList names = weekdaySymbols(QLocale(), type);
    // A locale without day names (C gives "1" … "7" for the narrow ones) would
    // show digits for days.
    const bool named = std::all_of(names.cbegin(), names.cend(), [](const QString& name) {
        // One letter is enough, so abbreviations with a dot still pass, while an empty name does
        // not.
        return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
    });
    // A single name without a letter replaces the whole set, so two languages are never mixed in
    // one week.
    return named ? names : weekdaySymbols(QLocale(QLocale::English, QLocale::UnitedStates), type);
}

QStringList shortWeekdaySymbols() { return weekdaySymbols(QLocale::ShortFormat); }

QStringList veryShortWeekdaySymbols() { return weekdaySymbols(QLocale::NarrowFormat); }

namespace {
DateFormat clockFormatter(const QString& skeleton, const QString& fallback, const QLocale& locale)
{
    // An empty pattern means the locale offered none for these fields, and the caller's fixed
    // pattern takes over.
    QString pattern = DateFormat::bestPattern(skeleton, locale);
    if (pattern.isEmpty())
        pattern = fallback;
    // ICU's narrow space before "AM" is not in every font; the plain space reads the same.
    pattern.replace(QChar(0x202F), QLatin1Char(' '));
    return DateFormat::withPattern(pattern, locale);
}
} // namespace

DateFormat localeDateFormatter(const QString& dateTemplate, const QLocale& locale)
{
    // A template lists fields only; the locale supplies order and separators.
    QString skeleton = dateTemplate;
    // "MMM d yyyy" becomes "MMMdyyyy" as the skeleton; the spaced template is still passed along
    // beside it.
    skeleton.remove(QRegularExpression(QStringLiteral("\\s")));
    return DateFormat::withSkeleton(skeleton, dateTemplate, locale);
}

const DateFormat& dayMonthFormatter()
{
    static const DateFormat f = localeDateFormatter(QStringLiteral("MMM d"), QLocale());
    return f;
}

const DateFormat& dayMonthYearFormatter()
{
    static const DateFormat f = localeDateFormatter(QStringLiteral("MMM d yyyy"), QLocale());
    return f;
}

const DateFormat& weekdayFormatter()
{
    static const DateFormat f = localeDateFormatter(QStringLiteral("EEE MMM d"), QLocale());
    return f;
}

DateFormat makeTimeOfDayFormatter(const QString& skeleton, const QString& fallback)
{
    // Builds a new formatter at each call; the 12-hour and 24-hour functions below hold on to
    // theirs.
    return clockFormatter(skeleton, fallback, QLocale());
}

const DateFormat& timeFormatter12h()
{
    static const DateFormat f = makeTimeOfDayFormatter(QStringLiteral("hmm"), QStringLiteral("h:mm a"));
    return f;
}

const DateFormat& timeFormatter24h()
{
    static const DateFormat f = makeTimeOfDayFormatter(QStringLiteral("Hmm"), QStringLiteral("HH:mm"));
    return f;
}

const DateFormat& timeFormatter(bool use24Hour) { return use24Hour ? timeFormatter24h() : timeFormatter12h(); }

QString formatClockTime(const QDateTime& time, bool use24Hour, const QLocale& locale)
{
    // One formatter per language and clock, made at first use; rows call this often.
    static QMutex mutex;
    static std::map<QString, DateFormat> made;
    // The clock style is part of the key, because the same language needs a different pattern for
    // each.
    const QString key = locale.bcp47Name() + (use24Hour ? QStringLiteral("/24") : QStringLiteral("/12"));
    // The map is shared by all callers, so both the lookup and the insertion happen under the
    // lock.
    QMutexLocker lock(&mutex);
    auto it = made.find(key);
    if (it == made.end())
        it = made.emplace(key,
                     use24Hour ? clockFormatter(QStringLiteral("Hmm"), QStringLiteral("HH:mm"), locale)
                               : clockFormatter(QStringLiteral("hmm"), QStringLiteral("h:mm a"), locale))
                 .first;
    // Copied while the lock is held, so the formatting itself can run after the unlock without
    // holding up other threads.
    const DateFormat format = it->second;
    lock.unlock();
    return format.format(time);
}

QString formatClockRange(const QDateTime& start, const QDateTime& end, bool use24Hour, const QLocale& locale)
{
    return formatClockTime(start, use24Hour, locale) + QStringLiteral(" – ") + formatClockTime(end, use24Hour, locale);
}

QString formatTimeOfDay(qint64 minutes, bool use24Hour)
{
    // startOfDay gives the first moment that exists on the date, which matters in time zones where
    // a clock change skips 00:00. The date only serves as a carrier for the time.
    const QDateTime midnight = Clock::shared().now().toLocalTime().date().startOfDay();
    return timeFormatter(use24Hour).format(midnight.addSecs(minutes * 60));
}

QDateTime logicalDayStart(const QDateTime& moment, const Defaults& defaults)
{
    // The day's starting minute is taken from the given settings at each call and not kept here;
    // the overload without settings uses the standard ones.
    return logicalday::start(moment, logicalday::dayStartMinutes(defaults));
}

QDateTime logicalDayStart(const QDateTime& moment) { return logicalDayStart(moment, Defaults::standard()); }

QDateTime logicalDayEnd(const QDateTime& moment, const Defaults& defaults)
{
    return logicalday::end(moment, logicalday::dayStartMinutes(defaults));
}

QDateTime logicalDayEnd(const QDateTime& moment) { return logicalDayEnd(moment, Defaults::standard()); }
