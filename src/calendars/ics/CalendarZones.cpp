#include "calendars/ics/CalendarZones.h"

#include "calendars/ics/CalendarFolder.h"
#include "calendars/ics/ReadBudget.h"
#include "calendars/ics/ReadReport.h"

#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>
#include <sys/stat.h>

namespace calendarfolder {

namespace {

    qint64 yearOf(qint64 wallTime)
    {
        qint64 year = 0;
        int month = 1;
        int day = 1;
        wall::civilFromDays(wall::floorDiv(wallTime, wall::day), year, month, day);
        return year;
    }

    // A zone's onsets in one year beyond this make it no zone a calendar
    // program would write (they change once or twice a year).
    constexpr int maxOnsetsPerYear = 24;
    // Onsets a zone may list (its observances' starts and extra dates, and
    // what its counted rules give), and rules it may have: zones written
    // with their whole history have a few hundred of the one, a few of the
    // other.
    constexpr qsizetype maxOnsetsPerZone = 2000;
    constexpr qsizetype maxRulesPerZone = 100;
    // Years whose rules' onsets are kept at once: each is a lookup's work.
    constexpr qsizetype maxYearsKept = 4096;
    // Steps of setting up one rule's expansion, besides its days looked at.
    constexpr qint64 stepsPerExpansion = 128;

    // Steps of a zone name looked up: in the names known, or in the database.
    constexpr qint64 stepsPerKnownZone = 16;

    // Definitions a read keeps once worked out.
    constexpr qsizetype maxZonesKept = 512;
    constexpr qint64 stepsPerZoneLookup = 512;

} // namespace

// A VTIMEZONE of the file. Its onsets that are listed (starts, extra dates,
// counted rules) are worked out when it is read, and looked up by halving;
// those of its other rules, all yearly (a rule that repeats more often is
// refused when the zone is read), a year at a time, for the years asked
// about, and the last one before such a year from the rule's period that
// holds it: no lookup walks back through the years.
class DefinedZone {
public:
    // Why a definition is not used.
    enum class Refusal { none, unreadable, tooManyChanges };
    // Nothing, and why in `refusal`, for a definition that cannot be used
    // (none when the budget ran out first).
    static std::shared_ptr<DefinedZone> read(icalcomponent* vtimezone, ReadBudget& budget, Refusal& refusal);

    qint64 offsetAt(qint64 instant);

private:
    // (instant, offset from then on); onsets are written on the clock
    // before the change.
    using Onset = std::pair<qint64, qint64>;
    struct Rule {
        RecurrenceRule rule;
        qint64 start = 0;
        qint64 startYear = 0;
        qint64 offsetFrom = 0;
        qint64 offsetTo = 0;
    };

    explicit DefinedZone(ReadBudget& budget)
        : m_budget(budget)
    {
    }
    // Gives `found` the onsets of `rule` whose wall times lie in [from, to],
    // in order, while it returns true; false when it was stopped.
    bool ruleOnsets(const Rule& rule, qint64 from, qint64 to, const std::function<bool(const Onset&)>& found);
    // The rules' onsets whose wall times fall in `year`, in order.
    const QList<Onset>& ruleOnsetsIn(qint64 year);
    // The rules' last onset whose wall time is before `year`.
    std::optional<Onset> ruleOnsetBefore(qint64 year);

    // Every listed onset, in order.
    std::vector<Onset> m_listed;
    QList<Rule> m_rules;
    QHash<qint64, QList<Onset>> m_years;
    QHash<qint64, std::optional<Onset>> m_before;
    // A year worked out only in part, its file's budget spent: not kept,
    // since later files of the read use the same zone.
    QList<Onset> m_partial;
    // The offset before the first onset.
    qint64 m_initial = 0;
    ReadBudget& m_budget;
};

bool DefinedZone::ruleOnsets(const Rule& rule, qint64 from, qint64 to, const std::function<bool(const Onset&)>& found)
{
    if (!m_budget.spend(stepsPerExpansion))
        return true;
    return expandRule(rule.rule, rule.start, from, to, m_budget, [&](qint64 w) {
        return found({ w - rule.offsetFrom, rule.offsetTo });
    }) != Expansion::stopped;
}

const QList<DefinedZone::Onset>& DefinedZone::ruleOnsetsIn(qint64 year)
{
    const auto known = m_years.constFind(year);
    if (known != m_years.cend())
        return *known;
    QList<Onset> onsets;
    {
        const ZoneWork work(m_budget);
        for (const Rule& rule : std::as_const(m_rules)) {
            int found = 0;
            ruleOnsets(rule, wall::of(year, 1, 1), wall::of(year + 1, 1, 1) - 1, [&](const Onset& onset) {
                onsets << onset;
                return ++found < maxOnsetsPerYear;
            });
        }
    }
    std::sort(onsets.begin(), onsets.end());
    if (m_budget.fileCut()) {
        m_partial = onsets;
        return m_partial;
    }
    if (m_years.size() >= maxYearsKept)
        m_years.clear();
    return *m_years.insert(year, onsets);
}

std::optional<DefinedZone::Onset> DefinedZone::ruleOnsetBefore(qint64 year)
{
    const auto known = m_before.constFind(year);
    if (known != m_before.cend())
        return *known;
    std::optional<Onset> latest;
    {
        const ZoneWork work(m_budget);
        for (const Rule& rule : std::as_const(m_rules)) {
            qint64 end = wall::of(year, 1, 1) - 1;
            if (rule.rule.until)
                end = std::min(end, *rule.rule.until);
            if (end < rule.start)
                continue;
            // The rule's period that holds the end, and the one before it.
            const qint64 interval = std::max(1, rule.rule.interval);
            const qint64 period = wall::floorDiv(yearOf(end) - rule.startYear, interval);
            const qint64 from = wall::of(rule.startYear + std::max<qint64>(0, period - 1) * interval, 1, 1);
            int found = 0;
            ruleOnsets(rule, from, end, [&](const Onset& onset) {
                latest = std::max(latest.value_or(onset), onset);
                return ++found < 2 * maxOnsetsPerYear;
            });
        }
    }
    if (m_budget.fileCut())
        return latest;
    if (m_before.size() >= maxYearsKept)
        m_before.clear();
    m_before.insert(year, latest);
    return latest;
}

qint64 DefinedZone::offsetAt(qint64 instant)
{
    // The latest onset at or before the instant; of two at once the
    // greater offset.
    std::optional<Onset> latest;
    const Onset probe { instant, std::numeric_limits<qint64>::max() };
    const auto consider = [&](const Onset& onset) {
        if (!latest || onset > *latest)
            latest = onset;
    };
    const auto listed = std::upper_bound(m_listed.cbegin(), m_listed.cend(), probe);
    if (listed != m_listed.cbegin())
        consider(*std::prev(listed));
    if (!m_rules.isEmpty()) {
        // The rules' onsets in its year or the ones beside it (an onset's
        // wall year is at most one off its UTC one), else their last
        // onset before those.
        const qint64 year = yearOf(instant);
        bool found = false;
        for (qint64 y = year - 1; y <= year + 1; ++y) {
            const QList<Onset>& onsets = ruleOnsetsIn(y);
            const auto it = std::upper_bound(onsets.cbegin(), onsets.cend(), probe);
            if (it != onsets.cbegin()) {
                consider(*std::prev(it));
                found = true;
            }
        }
        if (!found)
            if (const std::optional<Onset> before = ruleOnsetBefore(year - 1))
                consider(*before);
    }
    return latest ? latest->second : m_initial;
}

std::shared_ptr<DefinedZone> DefinedZone::read(icalcomponent* vtimezone, ReadBudget& budget, Refusal& refusal)
{
    std::shared_ptr<DefinedZone> zone(new DefinedZone(budget));
    std::optional<qint64> firstStart;
    const auto refuse = [&refusal, &budget](Refusal why) {
        refusal = budget.fileCut() ? Refusal::none : why;
        return nullptr;
    };
    for (const icalcomponent_kind kind : { ICAL_XSTANDARD_COMPONENT, ICAL_XDAYLIGHT_COMPONENT }) {
        for (icalcomponent* c = ical().icalcomponent_get_first_component(vtimezone, kind); c;
             c = ical().icalcomponent_get_next_component(vtimezone, kind)) {
            const std::optional<IcalTime> start
                = timeOf(ical().icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY));
            icalproperty* from = ical().icalcomponent_get_first_property(c, ICAL_TZOFFSETFROM_PROPERTY);
            icalproperty* to = ical().icalcomponent_get_first_property(c, ICAL_TZOFFSETTO_PROPERTY);
            if (!start || !from || !to)
                return refuse(Refusal::unreadable);
            Rule o;
            o.start = start->wall;
            o.startYear = yearOf(o.start);
            o.offsetFrom = ical().icalvalue_get_utcoffset(ical().icalproperty_get_value(from));
            o.offsetTo = ical().icalvalue_get_utcoffset(ical().icalproperty_get_value(to));
            const auto list = [&](const Onset& onset) {
                zone->m_listed.push_back(onset);
                return qsizetype(zone->m_listed.size()) <= maxOnsetsPerZone;
            };
            if (!list({ o.start - o.offsetFrom, o.offsetTo }))
                return refuse(Refusal::tooManyChanges);
            const QList<icalproperty*> dates = properties(c, ICAL_RDATE_PROPERTY);
            if (!budget.spend(1 + dates.size()))
                return refuse(Refusal::none);
            for (icalproperty* p : dates) {
                const icaldatetimeperiodtype d = ical().icalvalue_get_datetimeperiod(ical().icalproperty_get_value(p));
                if (const std::optional<IcalTime> t = timeOf(d.time, QString()))
                    if (!list({ t->isUtc ? t->wall : t->wall - o.offsetFrom, o.offsetTo }))
                        return refuse(Refusal::tooManyChanges);
            }
            const QList<icalproperty*> rules = properties(c, ICAL_RRULE_PROPERTY);
            if (rules.size() > 1)
                return refuse(Refusal::unreadable);
            if (!firstStart || o.start < *firstStart) {
                firstStart = o.start;
                zone->m_initial = o.offsetFrom;
            }
            if (rules.isEmpty())
                continue;
            const icalrecurrencetype r = ical().icalvalue_get_recur(ical().icalproperty_get_value(rules.first()));
            std::optional<RecurrenceRule> rule = ruleOf(r);
            if (!rule)
                return refuse(Refusal::unreadable);
            // Zones change once or twice a year: any other rule is refused unwalked.
            if (rule->frequency != RecurrenceRule::Frequency::yearly)
                return refuse(Refusal::tooManyChanges);
            if (const std::optional<IcalTime> until = timeOf(r.until, QString()))
                rule->until = until->isDate ? until->wall + wall::day - 1
                    : until->isUtc          ? until->wall + o.offsetFrom
                                            : until->wall;
            o.rule = *rule;
            // A rule giving more onsets a year than a zone has is refused too.
            int sample = 0;
            if (!zone->ruleOnsets(o, wall::of(o.startYear, 1, 1), wall::of(o.startYear + 1, 1, 1) - 1,
                    [&sample](const Onset&) { return ++sample <= maxOnsetsPerYear; }))
                return refuse(Refusal::tooManyChanges);
            if (o.rule.count) {
                // A counted rule's onsets are listed once: a lookup would count them from its start.
                const qint64 periods = std::min<qint64>(*o.rule.count, maxOnsetsPerZone) + 1;
                const qint64 end = wall::of(o.startYear + periods * std::max(1, o.rule.interval), 1, 1);
                if (!zone->ruleOnsets(o, o.start, end, list))
                    return refuse(Refusal::tooManyChanges);
                continue;
            }
            if (zone->m_rules.size() >= maxRulesPerZone)
                return refuse(Refusal::tooManyChanges);
            zone->m_rules << o;
        }
    }
    if (!firstStart)
        return refuse(Refusal::unreadable);
    budget.spend(qint64(zone->m_listed.size()));
    if (budget.fileCut())
        return refuse(Refusal::none);
    std::sort(zone->m_listed.begin(), zone->m_listed.end());
    refusal = Refusal::none;
    return zone;
}

struct Zone::Spans {
    // Between two changes of the clock, [from, to), and its offset there.
    struct Span {
        qint64 from = 0;
        qint64 to = 0;
        qint64 offset = 0;
    };
    std::array<Span, 8> kept {};
    int count = 0;
    int next = 0;

    const Span* find(qint64 instant) const
    {
        for (int i = 0; i < count; ++i)
            if (kept[size_t(i)].from <= instant && instant < kept[size_t(i)].to)
                return &kept[size_t(i)];
        return nullptr;
    }
    void add(const Span& span)
    {
        kept[size_t(next)] = span;
        next = (next + 1) % int(kept.size());
        count = std::min(count + 1, int(kept.size()));
    }
};

namespace {
    thread_local std::shared_ptr<Zone> t_local;
} // namespace

Zone Zone::utc() { return Zone(); }

Zone Zone::local()
{
    if (!t_local) {
        Zone z;
        z.m_kind = Kind::local;
        z.m_system = QTimeZone::systemTimeZone();
        z.m_spans = std::make_shared<Spans>();
        t_local = std::make_shared<Zone>(z);
    }
    return *t_local;
}

void Zone::startRead() { t_local.reset(); }

Zone Zone::system(const QTimeZone& zone)
{
    Zone z;
    z.m_kind = Kind::system;
    z.m_system = zone;
    z.m_spans = std::make_shared<Spans>();
    return z;
}

Zone Zone::defined(std::shared_ptr<DefinedZone> zone)
{
    Zone z;
    z.m_kind = Kind::defined;
    z.m_defined = std::move(zone);
    return z;
}

qint64 Zone::exactOffsetAt(qint64 instant) const
{
    if (m_kind == Kind::local)
        return QDateTime::fromSecsSinceEpoch(instant).offsetFromUtc();
    return m_system.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
}

qint64 Zone::spanned(const QTimeZone& zone, qint64 instant, qint64 exact) const
{
    if (!m_spans || !zone.isValid())
        return exact;
    constexpr qint64 ever = std::numeric_limits<qint64>::max() / 4;
    if (!zone.hasTransitions()) {
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc())) == exact)
            m_spans->add({ -ever, ever, exact });
        return exact;
    }
    const QDateTime at = QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc());
    const QTimeZone::OffsetData before = zone.previousTransition(at.addSecs(1));
    const QTimeZone::OffsetData after = zone.nextTransition(at);
    const qint64 from = before.atUtc.isValid() ? before.atUtc.toSecsSinceEpoch() : -ever;
    const qint64 to = after.atUtc.isValid() ? after.atUtc.toSecsSinceEpoch() : ever;
    // Kept only where the zone's changes agree with the clock's own offset.
    if (from <= instant && instant < to && (!before.atUtc.isValid() || before.offsetFromUtc == exact)
        && (!after.atUtc.isValid() || exactOffsetAt(to - 1) == exact))
        m_spans->add({ from, to, exact });
    return exact;
}

qint64 Zone::offsetAt(qint64 instant) const
{
    switch (m_kind) {
    case Kind::utc:
        return 0;
    case Kind::local:
    case Kind::system:
        if (m_spans)
            if (const Spans::Span* span = m_spans->find(instant))
                return span->offset;
        return spanned(m_system, instant, exactOffsetAt(instant));
    case Kind::defined:
        return m_defined->offsetAt(instant);
    }
    return 0;
}

std::pair<qint64, qint64> Zone::reading(qint64 wallTime) const
{
    if (m_kind == Kind::utc)
        return { wallTime, 0 };
    // The offsets a day either side: offsets are under a day, and changes
    // days apart.
    const qint64 before = offsetAt(wallTime - wall::day);
    const qint64 after = offsetAt(wallTime + wall::day);
    if (before == after)
        return { wallTime - before, 0 };
    const qint64 early = wallTime - before;
    const qint64 late = wallTime - after;
    const bool earlyHolds = offsetAt(early) == before;
    const bool lateHolds = offsetAt(late) == after;
    if (earlyHolds && lateHolds)
        return { std::min(early, late), 0 };
    if (lateHolds && !earlyHolds)
        return { late, 0 };
    if (earlyHolds)
        return { early, 0 };
    // Not on the clock at all: read with the offset before the gap, which
    // moves it on by the gap.
    return { early, std::max<qint64>(0, early - late) };
}

namespace {

    // A name as the zone database spells them: parts of letters, digits and
    // "_-+", each beginning with a letter. None is "..", none begins with
    // "/": no name leads out of the database's folder.
    bool isDatabaseName(const QByteArray& id)
    {
        if (id.isEmpty() || id.size() > 64)
            return false;
        bool partStart = true;
        for (const char c : id) {
            if (c == '/') {
                if (partStart)
                    return false;
                partStart = true;
                continue;
            }
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            const bool other = (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
            if (!letter && (partStart || !other))
                return false;
            partStart = false;
        }
        return !partStart;
    }

    // Whether the system's zone database has a zone of that name: a regular
    // file (its links followed) in the first of the folders zones are read
    // from that has the name at all. A rule ("ABC3") is no zone of it.
    bool inDatabase(const QByteArray& id)
    {
        QList<QByteArray> folders;
        if (const QByteArray tzdir = qgetenv("TZDIR"); !tzdir.isEmpty())
            folders << tzdir;
        folders << "/usr/share/zoneinfo"
                << "/usr/lib/zoneinfo"
                << "/usr/share/lib/zoneinfo";
        for (const QByteArray& folder : std::as_const(folders)) {
            struct stat st { };
            if (::stat((folder + '/' + id).constData(), &st) == 0)
                return S_ISREG(st.st_mode);
        }
        return false;
    }

    std::optional<QTimeZone> lookUp(const QByteArray& id)
    {
        // Never destroyed: a read stopped at quit may still look here.
        static const QSet<QByteArray>& listed = *[] {
            const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
            return new QSet<QByteArray>(ids.cbegin(), ids.cend());
        }();
        const auto zone = [](const QByteArray& name) -> std::optional<QTimeZone> {
            if (listed.contains(name))
                return QTimeZone(name);
            if (!isDatabaseName(name) || !inDatabase(name))
                return std::nullopt;
            QTimeZone z(name);
            return z.isValid() ? std::optional(z) : std::nullopt;
        };
        if (std::optional<QTimeZone> z = zone(id))
            return z;
        // The name at the end of a longer one: a zone's name has three parts at most.
        qsizetype parts = 0;
        for (qsizetype slash = id.lastIndexOf('/'); slash >= 0 && parts < 3; slash = id.lastIndexOf('/', slash - 1)) {
            ++parts;
            if (std::optional<QTimeZone> z = zone(id.mid(slash + 1)))
                return z;
            if (slash == 0)
                break;
        }
        const QByteArray windows = QTimeZone::windowsIdToDefaultIanaId(id);
        if (listed.contains(windows))
            return QTimeZone(windows);
        return std::nullopt;
    }

    // Names looked up before, by any read: opening a zone reads the database.
    struct SystemZones {
        QMutex mutex;
        QHash<QByteArray, std::optional<QTimeZone>> zones;
    };

} // namespace

std::optional<QTimeZone> systemZone(const QString& tzid, bool* cached)
{
    static SystemZones& cache = *new SystemZones;
    const QByteArray id = tzid.trimmed().toUtf8();
    if (cached)
        *cached = true;
    if (id.isEmpty() || id.size() > 256)
        return std::nullopt;
    {
        QMutexLocker lock(&cache.mutex);
        const auto known = cache.zones.constFind(id);
        if (known != cache.zones.cend())
            return *known;
    }
    if (cached)
        *cached = false;
    std::optional<QTimeZone> zone = lookUp(id);
    QMutexLocker lock(&cache.mutex);
    // Names are text from files: the cache is kept small.
    if (cache.zones.size() >= 1024)
        cache.zones.clear();
    cache.zones.insert(id, zone);
    return zone;
}

std::optional<std::optional<Zone>> ZoneCache::zone(const QString& tzid, const ComponentText* definition,
    const QString& fileName, ReadBudget& budget, QStringList& notes)
{
    const Key key { tzid,
        definition ? std::pair { qsizetype(definition->textSize), definition->textHash }
                   : std::pair { qsizetype(-1), size_t(0) } };
    const auto known = m_zones.constFind(key);
    if (known != m_zones.cend())
        return *known;
    QString why;
    if (definition) {
        DefinedZone::Refusal refusal = DefinedZone::Refusal::unreadable;
        std::shared_ptr<DefinedZone> defined;
        {
            const ZoneWork work(budget);
            const ParsedComponent parsed(*definition, budget);
            if (parsed.get())
                defined = DefinedZone::read(parsed.get(), budget, refusal);
        }
        if (budget.fileCut())
            return std::nullopt;
        if (defined)
            return remember(key, Zone::defined(std::move(defined)));
        why = refusal == DefinedZone::Refusal::tooManyChanges ? QStringLiteral("changes more often than zones do")
                                                              : QStringLiteral("cannot be read");
    } else {
        why = QStringLiteral("is too large to read");
    }
    // Said once a read, naming where it was met first.
    std::optional<Zone> zone;
    const QString shown = tzid.left(64);
    if (const std::optional<QTimeZone> system = systemZone(tzid)) {
        zone = systemClock(tzid, *system);
        notes << QStringLiteral("read the time zone %1 of %2 from the system: the file's definition %3")
                     .arg(shown, fileName, why);
    } else {
        notes << QStringLiteral("skipped the events in the time zone %1 of %2: the file's definition %3, and the "
                                "system has no zone of that name")
                     .arg(shown, fileName, why);
    }
    return remember(key, zone);
}

Zone ZoneCache::systemClock(const QString& tzid, const QTimeZone& zone)
{
    const auto known = m_systemClocks.constFind(tzid);
    if (known != m_systemClocks.cend())
        return *known;
    const Zone clock = Zone::system(zone);
    // Names are text from files: a few are kept.
    if (m_systemClocks.size() < maxZonesKept)
        m_systemClocks.insert(tzid, clock);
    return clock;
}

std::optional<Zone> ZoneCache::remember(const Key& key, const std::optional<Zone>& zone)
{
    // Real calendars use a few zones; a file of thousands keeps its own while it is read.
    if (m_zones.size() < maxZonesKept)
        m_zones.insert(key, zone);
    return zone;
}

ZoneTable::ZoneTable(const QList<const ComponentText*>& definitions, const QStringList& tooLarge,
    const QString& fileName, ReadBudget& budget, ZoneCache& cache, FileNotes& notes)
    : m_tooLarge(tooLarge)
    , m_fileName(fileName)
    , m_budget(budget)
    , m_cache(cache)
    , m_notes(notes)
{
    for (const ComponentText* definition : definitions)
        if (!definition->tzid.isEmpty() && !m_definitions.contains(definition->tzid))
            m_definitions.insert(definition->tzid, definition);
}

std::optional<Zone> ZoneTable::zoneOf(const IcalTime& time)
{
    if (time.isUtc)
        return Zone::utc();
    if (time.isDate || time.tzid.isEmpty())
        return Zone::local();
    return named(time.tzid);
}

std::optional<Zone> ZoneTable::named(const QString& tzid)
{
    const auto known = m_zones.constFind(tzid);
    if (known != m_zones.cend())
        return *known;
    std::optional<Zone> zone;
    // The file's own definition comes first; the system's zone is looked up only without one.
    const auto definition = m_definitions.constFind(tzid);
    if (definition != m_definitions.cend() || m_tooLarge.contains(tzid)) {
        const std::optional<std::optional<Zone>> found = m_cache.zone(
            tzid, definition != m_definitions.cend() ? *definition : nullptr, m_fileName, m_budget, m_notes.zoneNotes);
        // Not worked out: the file is cut, nothing more is read of it.
        if (!found)
            return std::nullopt;
        zone = *found;
        if (const QString shown = tzid.left(64); !zone && !m_notes.skippedZones.contains(shown))
            m_notes.skippedZones << shown;
    } else {
        bool cached = true;
        const std::optional<QTimeZone> system = systemZone(tzid, &cached);
        // A name looked up in the database costs as much as a few lines.
        m_budget.spend(cached ? stepsPerKnownZone : stepsPerZoneLookup);
        // A name nothing defines and the system does not know: local time.
        zone = system ? m_cache.systemClock(tzid, *system) : Zone::local();
        // A few names are enough to say; a file may hold thousands.
        if (const QString shown = tzid.left(64);
            !system && m_notes.unknownZones.size() < 64 && !m_notes.unknownZones.contains(shown))
            m_notes.unknownZones << shown;
    }
    // A file of thousands of zones, each used once, keeps only a few: the
    // read's cache has the rest.
    if (m_zones.size() < maxZonesKept)
        m_zones.insert(tzid, zone);
    return zone;
}

} // namespace calendarfolder
