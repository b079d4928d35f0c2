#include "platform/DateFormat.h"

#include "platform/JsonCoding.h"

#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

icu::Locale icuLocale(const QString& name) { return icu::Locale::createFromName(name.toUtf8().constData()); }

icu::TimeZone* icuZone(const QTimeZone& zone)
{
    const QByteArray id = zone.isValid() ? zone.id() : QByteArray("UTC");
    return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData()));
}

// A pattern of numeric fields and punctuation in the POSIX locale, formatted
// without ICU: day and marker keys are made at start, and ICU's calendar and
// zone data cost megabytes of memory once touched.
struct NumericPattern {
    enum class Field { literal, year, month, day, hour24, hour12, minute, second, amPm };
    struct Part {
        Field field = Field::literal;
        int width = 0;
        QChar literal;
    };
    QList<Part> parts;

    static std::optional<NumericPattern> from(const QString& pattern, const QString& localeName)
    {
        if (localeName != QLatin1String("en_US_POSIX"))
            return std::nullopt;
        NumericPattern out;
        for (qsizetype i = 0; i < pattern.size();) {
            const QChar c = pattern.at(i);
            qsizetype run = 1;
            while (i + run < pattern.size() && pattern.at(i + run) == c)
                ++run;
            // The fields written without ICU, with the run lengths that mean them.
            static constexpr struct {
                char16_t letter;
                qsizetype fewest;
                qsizetype most;
                Field field;
            } fields[] = {
                { u'y', 4, 4, Field::year },
                { u'M', 1, 2, Field::month },
                { u'd', 1, 2, Field::day },
                { u'H', 1, 2, Field::hour24 },
                { u'h', 1, 2, Field::hour12 },
                { u'm', 1, 2, Field::minute },
                { u's', 1, 2, Field::second },
                { u'a', 1, 1, Field::amPm },
            };
            const char16_t u = c.unicode();
            Part part;
            part.width = int(run);
            const auto known = std::find_if(std::cbegin(fields), std::cend(fields),
                [&](const auto& f) { return f.letter == u && run >= f.fewest && run <= f.most; });
            if (known != std::cend(fields)) {
                part.field = known->field;
            } else if (u < 0x80 && !c.isLetter() && u != u'\'') {
                run = 1;
                part.literal = c;
            } else {
                return std::nullopt;
            }
            out.parts.append(part);
            i += run;
        }
        return out;
    }

    static int valueOf(Field field, QDate day, QTime time)
    {
        switch (field) {
        case Field::year:
            return day.year();
        case Field::month:
            return day.month();
        case Field::day:
            return day.day();
        case Field::hour24:
            return time.hour();
        case Field::hour12:
            return time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        case Field::minute:
            return time.minute();
        case Field::second:
            return time.second();
        case Field::literal:
        case Field::amPm:
            break;
        }
        return 0;
    }

    // Empty where ICU's calendar differs from QDate's (Julian dates before
    // 1583) or the year takes more than four digits.
    std::optional<QString> format(const QDateTime& date, const QTimeZone& zone) const
    {
        const QDateTime at = date.toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
        const QDate day = at.date();
        const QTime time = at.time();
        if (day.year() < 1583 || day.year() > 9999)
            return std::nullopt;
        QString out;
        out.reserve(parts.size() * 2);
        const auto number = [&out](int value, int width) { out += QString::number(value).rightJustified(width, u'0'); };
        for (const Part& part : parts) {
            if (part.field == Field::literal)
                out += part.literal;
            else if (part.field == Field::amPm)
                out += time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
            else
                number(valueOf(part.field, day, time), part.width);
        }
        return out;
    }
};

} // namespace

struct DateFormat::Impl {
    QMutex mutex;
    // Made on first need: a numeric pattern may never need it.
    std::unique_ptr<icu::SimpleDateFormat> format;
    std::optional<NumericPattern> numeric;
    QString pattern;
    QString localeName;
    QTimeZone zone;

    icu::SimpleDateFormat& icuFormat()
    {
        if (!format) {
            UErrorCode status = U_ZERO_ERROR;
            format = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icuLocale(localeName), status);
            if (U_FAILURE(status)) {
                status = U_ZERO_ERROR;
                format = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale::getRoot(), status);
            }
            format->adoptTimeZone(icuZone(zone));
            format->setLenient(false);
        }
        return *format;
    }
};

DateFormat::DateFormat(std::shared_ptr<Impl> impl)
    : d(std::move(impl))
{
}

QString DateFormat::icuLocaleName(const QLocale& locale)
{
    // BCP 47 keeps the script (zh-Hans), which ICU needs for its patterns.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale loc = icu::Locale::forLanguageTag(locale.bcp47Name().toStdString(), status);
    if (U_FAILURE(status))
        return locale.name();
    QString name = QString::fromLatin1(loc.getName());
    if (locale.territory() != QLocale::AnyTerritory && QString::fromLatin1(loc.getCountry()).isEmpty())
        name = locale.name();
    return name;
}

DateFormat DateFormat::withPattern(const QString& pattern, const QString& localeName, const QTimeZone& zone)
{
    auto impl = std::make_shared<Impl>();
    impl->numeric = NumericPattern::from(pattern, localeName);
    impl->pattern = pattern;
    impl->localeName = localeName;
    impl->zone = zone;
    return DateFormat(impl);
}

DateFormat DateFormat::withPattern(const QString& pattern, const QLocale& locale, const QTimeZone& zone)
{
    return withPattern(pattern, icuLocaleName(locale), zone);
}

QString DateFormat::bestPattern(const QString& skeleton, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> gen(
        icu::DateTimePatternGenerator::createInstance(icuLocale(icuLocaleName(locale)), status));
    if (U_FAILURE(status) || !gen)
        return {};
    const icu::UnicodeString best = gen->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return {};
    return fromIcu(best);
}

DateFormat DateFormat::withSkeleton(
    const QString& skeleton, const QString& fallbackPattern, const QLocale& locale, const QTimeZone& zone)
{
    QString pattern = bestPattern(skeleton, locale);
    if (pattern.isEmpty())
        pattern = fallbackPattern;
    return withPattern(pattern, locale, zone);
}

QString DateFormat::pattern() const { return d->pattern; }

QString DateFormat::format(const QDateTime& date) const
{
    if (!date.isValid())
        return {};
    if (d->numeric) {
        if (auto text = d->numeric->format(date, d->zone))
            return *std::move(text);
    }
    QMutexLocker lock(&d->mutex);
    icu::UnicodeString out;
    d->icuFormat().format(UDate(date.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

std::optional<QDateTime> DateFormat::parse(const QString& text) const
{
    QMutexLocker lock(&d->mutex);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = toIcu(text);
    icu::ParsePosition pos(0);
    const UDate parsed = d->icuFormat().parse(input, pos);
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length())
        return std::nullopt;
    Q_UNUSED(status);
    // A year far out of range parses too; its milliseconds may not fit.
    const auto ms = json::truncatedInt64(parsed);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms, d->zone);
}

// ---------------------------------------------------------------------------

QString IsoDateFormatter::format(const QDateTime& date) const
{
    if (!date.isValid())
        return {};
    const QDateTime utc = date.toUTC();
    switch (m_kind) {
    case Kind::DateOnly:
        return utc.toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::FractionalSeconds:
        return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
    case Kind::InternetDateTime:
        break;
    }
    return utc.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> IsoDateFormatter::parse(QStringView text) const
{
    if (m_kind == Kind::DateOnly) {
        static const QRegularExpression dateOnly(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
        const auto m = dateOnly.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
        if (!date.isValid())
            return std::nullopt;
        return QDateTime(date, QTime(0, 0), Qt::UTC);
    }
    static const QRegularExpression full(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,9}))?(Z|[+-]\\d{2}(?::?\\d{2})?)$"));
    const auto m = full.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasFraction = m.capturedLength(7) > 0;
    if (hasFraction != (m_kind == Kind::FractionalSeconds))
        return std::nullopt;
    const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    const QTime time(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int ms = 0;
    if (hasFraction) {
        QString frac = m.captured(7).left(3);
        while (frac.size() < 3)
            frac.append(u'0');
        ms = frac.toInt();
    }
    int offset = 0;
    const QStringView zone = m.capturedView(8);
    if (zone != u"Z") {
        const int sign = zone.at(0) == u'-' ? -1 : 1;
        const QString digits = zone.mid(1).toString().remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = sign * (hours * 3600 + minutes * 60);
    }
    QDateTime utc(date, time, Qt::UTC);
    return utc.addMSecs(ms).addSecs(-offset);
}

const IsoDateFormatter& isoFormatter()
{
    static const IsoDateFormatter f(IsoDateFormatter::Kind::InternetDateTime);
    return f;
}

const IsoDateFormatter& isoInternetFormatter()
{
    static const IsoDateFormatter f(IsoDateFormatter::Kind::InternetDateTime);
    return f;
}

const IsoDateFormatter& isoFractionalFormatter()
{
    static const IsoDateFormatter f(IsoDateFormatter::Kind::FractionalSeconds);
    return f;
}

const IsoDateFormatter& isoUTCFormatter()
{
    static const IsoDateFormatter f(IsoDateFormatter::Kind::InternetDateTime);
    return f;
}

const IsoDateFormatter& isoDateOnlyFormatter()
{
    static const IsoDateFormatter f(IsoDateFormatter::Kind::DateOnly);
    return f;
}

// ---------------------------------------------------------------------------

QDateTime wallTime(QDate date, QTime time, const QTimeZone& zone)
{
    return wallTime(date, time, zone, zone == QTimeZone::systemTimeZone());
}

QDateTime wallTime(QDate date, QTime time, const QTimeZone& zone, bool isLocal)
{
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime naive(date, time, Qt::UTC);
    // Every offset in force within a day of the wall time is a candidate.
    const int offsets[]
        = { zone.offsetFromUtc(naive.addDays(-1)), zone.offsetFromUtc(naive), zone.offsetFromUtc(naive.addDays(1)) };
    auto inZone = [&](const QDateTime& utc) { return isLocal ? utc.toLocalTime() : utc.toTimeZone(zone); };
    std::optional<QDateTime> best;
    for (int offset : offsets) {
        const QDateTime candidate = naive.addSecs(-offset);
        if (zone.offsetFromUtc(candidate) == offset && (!best || candidate < *best))
            best = candidate;
    }
    if (best)
        return inZone(*best);
    // In a gap: the first instant after it is the transition itself.
    const QDateTime after = naive.addSecs(-qMin(offsets[0], offsets[2]));
    const QTimeZone::OffsetData transition = zone.previousTransition(after.addSecs(1));
    if (transition.atUtc.isValid())
        return inZone(transition.atUtc);
    return inZone(after);
}

// --- Relative date-time text ---

struct RelativeDateTimeFormatter::Impl {
    std::unique_ptr<icu::RelativeDateTimeFormatter> format;
};

RelativeDateTimeFormatter::RelativeDateTimeFormatter(const QLocale& locale)
    : d(std::make_unique<Impl>())
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::RelativeDateTimeFormatter>(
        icuLocale(DateFormat::icuLocaleName(locale)), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_SUCCESS(status))
        d->format = std::move(format);
}

RelativeDateTimeFormatter::~RelativeDateTimeFormatter() = default;

QString RelativeDateTimeFormatter::localizedString(const QDateTime& date, const QDateTime& relativeTo) const
{
    if (!d->format || !date.isValid() || !relativeTo.isValid())
        return {};
    constexpr qint64 minute = 60, hour = 60 * minute, day = 24 * hour, week = 7 * day, month = 30 * day,
                     year = 365 * day;
    const qint64 seconds = relativeTo.secsTo(date);
    const qint64 size = seconds < 0 ? -seconds : seconds;
    // The largest unit that fits, in whole units.
    struct Step {
        qint64 length;
        URelativeDateTimeUnit unit;
    };
    static constexpr Step steps[] = {
        { year, UDAT_REL_UNIT_YEAR },
        { month, UDAT_REL_UNIT_MONTH },
        { week, UDAT_REL_UNIT_WEEK },
        { day, UDAT_REL_UNIT_DAY },
        { hour, UDAT_REL_UNIT_HOUR },
        { minute, UDAT_REL_UNIT_MINUTE },
    };
    double offset = double(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Step& step : steps) {
        if (size >= step.length) {
            offset = double(seconds / step.length);
            unit = step.unit;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    d->format->format(offset, unit, out, status);
    return U_SUCCESS(status) ? fromIcu(out) : QString();
}
