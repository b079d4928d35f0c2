#include "calendars/ics/Recurrence.h"

#include "calendars/ics/ReadBudget.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace calendarfolder {

namespace wall {

    qint64 floorDiv(qint64 a, qint64 b)
    {
        const qint64 q = a / b;
        return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }

    qint64 daysFromCivil(qint64 y, int m, int d)
    {
        y -= m <= 2;
        const qint64 era = floorDiv(y, 400);
        const qint64 yoe = y - era * 400;
        const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }

    void civilFromDays(qint64 z, qint64& year, int& month, int& day)
    {
        z += 719468;
        const qint64 era = floorDiv(z, 146097);
        const qint64 doe = z - era * 146097;
        const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const qint64 mp = (5 * doy + 2) / 153;
        day = int(doy - (153 * mp + 2) / 5 + 1);
        month = int(mp < 10 ? mp + 3 : mp - 9);
        year = yoe + era * 400 + (month <= 2);
    }

    qint64 of(qint64 year, int month, int day, int hour, int minute, int second)
    {
        return daysFromCivil(year, month, day) * wall::day + hour * 3600 + minute * 60 + second;
    }

    int weekday(qint64 days)
    {
        // 1970-01-01 was a Thursday.
        return int(((days % 7) + 7 + 3) % 7);
    }

} // namespace wall

namespace {

    using Frequency = RecurrenceRule::Frequency;
    using wall::floorDiv;

    qint64 positiveMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

    // Steps of one look at a time of a rule finer than a day (its day, hour,
    // minute and second checked), and values of a field looked at per step.
    constexpr qint64 stepsPerLook = 12;
    constexpr qint64 valuesPerStep = 4;

    bool isLeap(qint64 y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

    int monthLength(qint64 y, int m)
    {
        static constexpr int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        return m == 2 && isLeap(y) ? 29 : lengths[m - 1];
    }

    qint64 unitSeconds(Frequency f)
    {
        switch (f) {
        case Frequency::secondly:
            return 1;
        case Frequency::minutely:
            return 60;
        case Frequency::hourly:
            return 3600;
        default:
            return wall::day;
        }
    }

    // Values of one BYxxx part as flags; `given` even when no value is valid, in
    // which case nothing matches.
    template <int N> struct Flags {
        std::array<bool, N> on {};
        bool given = false;
        void set(const QList<int>& values)
        {
            given = !values.isEmpty();
            for (int v : values)
                if (v >= 0 && v < N)
                    on[size_t(v)] = true;
        }
        bool allows(int v) const { return !given || (v >= 0 && v < N && on[size_t(v)]); }
        QList<int> list() const
        {
            QList<int> out;
            for (int v = 0; v < N; ++v)
                if (on[size_t(v)])
                    out << v;
            return out;
        }
    };

    // Values counted from either end of a run of up to N (1 the first, -1
    // the last) as flags, so that a day is looked up at once however many
    // values the rule lists.
    template <int N> struct EndFlags {
        std::array<bool, N + 1> fromStart {};
        std::array<bool, N + 1> fromEnd {};
        bool given = false;
        void set(const QList<int>& values)
        {
            given = !values.isEmpty();
            for (int v : values) {
                if (v > 0 && v <= N)
                    fromStart[size_t(v)] = true;
                else if (v < 0 && v >= -N)
                    fromEnd[size_t(-v)] = true;
            }
        }
        // Whether the `index`-th (from 1) of `count` is among them.
        bool has(qint64 index, qint64 count) const
        {
            const qint64 back = count - index + 1;
            return (index >= 1 && index <= N && fromStart[size_t(index)])
                || (back >= 1 && back <= N && fromEnd[size_t(back)]);
        }
        bool allows(qint64 index, qint64 count) const { return !given || has(index, count); }
    };

    class Expander {
    public:
        Expander(const RecurrenceRule& rule, qint64 start, qint64 from, qint64 to, ReadBudget& budget,
            const std::function<bool(qint64)>& found)
            : m_rule(rule)
            , m_start(start)
            , m_from(from)
            , m_to(to)
            , m_budget(budget)
            , m_found(found)
        {
        }

        Expansion run();

    private:
        void normalize();
        void reckonCount();
        bool dayMatches(qint64 d);
        bool isNthWeekday(qint64 d, qint64 year, int month);
        const QList<char>& weekNoMask(qint64 year);
        // One wall time the rule gives; false once nothing more is wanted.
        bool give(qint64 w);
        // A period's set, BYSETPOS applied: `days` each with every time of
        // `times`, seconds from `base` into the day.
        bool giveSet(const QVarLengthArray<qint64, 32>& days, const QList<int>& times, qint64 base = 0);
        Expansion coarse();
        Expansion subDaily();

        const RecurrenceRule& m_rule;
        const qint64 m_start;
        const qint64 m_from;
        const qint64 m_to;
        ReadBudget& m_budget;
        const std::function<bool(qint64)>& m_found;

        qint64 m_startDay = 0;
        qint64 m_startYear = 0;
        int m_startMonth = 1;
        int m_startDate = 1;
        int m_interval = 1;
        std::optional<qint64> m_count;
        std::optional<qint64> m_until;
        qint64 m_counted = 0;
        Expansion m_end = Expansion::done;

        Flags<13> m_months;
        Flags<7> m_weekdays;
        Flags<24> m_hours;
        Flags<60> m_minutes;
        Flags<60> m_seconds;
        EndFlags<31> m_monthDays;
        EndFlags<366> m_yearDays;
        QList<int> m_weekNos;
        // Ordinal weekdays: which of each weekday (0 is Monday) of the month or year.
        std::array<EndFlags<53>, 7> m_nthWeekdays {};
        bool m_hasNthWeekdays = false;
        // BYSETPOS as indexes into a period's set, each list in order and
        // without repeats: from its start (0 the first), and from its end
        // (-1 the last).
        QList<qint64> m_setFromStart;
        QList<qint64> m_setFromEnd;
        // Seconds of the day, in order, for the daily and coarser frequencies.
        QList<int> m_times;
        qint64 m_maskYear = std::numeric_limits<qint64>::min();
        QList<char> m_mask;
    };

    void Expander::normalize()
    {
        const RecurrenceRule& r = m_rule;
        m_interval = std::max(1, r.interval);
        m_startDay = floorDiv(m_start, wall::day);
        wall::civilFromDays(m_startDay, m_startYear, m_startMonth, m_startDate);
        const qint64 ofDay = m_start - m_startDay * wall::day;
        const int hour = int(ofDay / 3600);
        const int minute = int(ofDay / 60 % 60);
        const int second = int(ofDay % 60);
        if (r.count && *r.count > 0)
            m_count = r.count;
        m_until = r.until;

        QList<int> months = r.byMonth;
        QList<int> monthDays = r.byMonthDay;
        QList<std::pair<int, int>> days = r.byDay;
        // Without any day part, the start's day of the month, week or year.
        if (r.byWeekNo.isEmpty() && r.byYearDay.isEmpty() && r.byMonthDay.isEmpty() && r.byDay.isEmpty()) {
            if (r.frequency == Frequency::yearly) {
                if (months.isEmpty())
                    months = { m_startMonth };
                monthDays = { m_startDate };
            } else if (r.frequency == Frequency::monthly) {
                monthDays = { m_startDate };
            } else if (r.frequency == Frequency::weekly) {
                days = { { wall::weekday(m_startDay), 0 } };
            }
        }
        m_months.set(months);
        m_monthDays.set(monthDays);
        m_yearDays.set(r.byYearDay);
        m_weekNos = r.byWeekNo;
        QList<int> weekdays;
        std::array<QList<int>, 7> nth;
        for (const auto& [day, n] : days) {
            // An ordinal counts only in a monthly or yearly rule.
            if (n == 0 || r.frequency < Frequency::monthly) {
                weekdays << day;
            } else if (day >= 0 && day < 7) {
                nth[size_t(day)] << n;
                m_hasNthWeekdays = true;
            }
        }
        for (size_t day = 0; day < nth.size(); ++day) {
            m_nthWeekdays[day].set(nth[day]);
            // A weekday without ordinals has none, not every one.
            m_nthWeekdays[day].given = true;
        }
        m_weekdays.set(weekdays);
        for (int pos : r.bySetPos) {
            if (pos > 0)
                m_setFromStart << pos - 1;
            else if (pos < 0)
                m_setFromEnd << pos;
        }
        for (QList<qint64>* positions : { &m_setFromStart, &m_setFromEnd }) {
            std::sort(positions->begin(), positions->end());
            positions->erase(std::unique(positions->begin(), positions->end()), positions->end());
        }

        // Time parts left out take the start's, down to the frequency's own.
        const auto orStart = [&r](const QList<int>& given, Frequency finest, int startValue) {
            return given.isEmpty() && r.frequency > finest ? QList<int> { startValue } : given;
        };
        m_hours.set(orStart(r.byHour, Frequency::hourly, hour));
        m_minutes.set(orStart(r.byMinute, Frequency::minutely, minute));
        m_seconds.set(orStart(r.bySecond, Frequency::secondly, second));
        if (r.frequency >= Frequency::daily) {
            for (int h : m_hours.list())
                for (int m : m_minutes.list())
                    for (int s : m_seconds.list())
                        m_times << h * 3600 + m * 60 + s;
            m_budget.spend(m_times.size());
        }
    }

    // A counted rule whose every period holds one date at a fixed distance: its
    // last date is reckoned, and the rule need not be walked from its start.
    void Expander::reckonCount()
    {
        const RecurrenceRule& r = m_rule;
        if (!m_count || !r.bySecond.isEmpty() || !r.byMinute.isEmpty() || !r.byHour.isEmpty() || !r.byMonthDay.isEmpty()
            || !r.byYearDay.isEmpty() || !r.byWeekNo.isEmpty() || !r.byMonth.isEmpty() || !r.byDay.isEmpty()
            || !r.bySetPos.isEmpty())
            return;
        const qint64 steps = *m_count - 1;
        const qint64 ofDay = m_start - m_startDay * wall::day;
        std::optional<qint64> last;
        if (r.frequency <= Frequency::weekly) {
            const qint64 step = unitSeconds(r.frequency) * (r.frequency == Frequency::weekly ? 7 : 1) * m_interval;
            if (steps <= (std::numeric_limits<qint64>::max() / 4 - m_start) / step)
                last = m_start + steps * step;
        } else if (r.frequency == Frequency::monthly && m_startDate <= 28) {
            const qint64 months = m_startYear * 12 + m_startMonth - 1 + std::min<qint64>(steps, 1'000'000) * m_interval;
            last = wall::daysFromCivil(floorDiv(months, 12), int(positiveMod(months, 12)) + 1, m_startDate) * wall::day
                + ofDay;
        } else if (r.frequency == Frequency::yearly && !(m_startMonth == 2 && m_startDate == 29)) {
            last = wall::daysFromCivil(
                       m_startYear + std::min<qint64>(steps, 100'000) * m_interval, m_startMonth, m_startDate)
                    * wall::day
                + ofDay;
        }
        if (!last)
            return;
        m_until = m_until ? std::min(*m_until, *last) : *last;
        m_count.reset();
    }

    const QList<char>& Expander::weekNoMask(qint64 year)
    {
        if (year == m_maskYear)
            return m_mask;
        // Week numbers of `year`, weeks starting on the rule's week start, week 1
        // the first with four days in the year (with the days of the last week
        // of the year before, and of week 1 of the next, where they fall).
        m_maskYear = year;
        // A year's mask is a few hundred small steps of work.
        m_budget.spend(16 + m_weekNos.size());
        const int wkst = m_rule.weekStart;
        const qint64 jan1 = wall::daysFromCivil(year, 1, 1);
        const int yearLength = isLeap(year) ? 366 : 365;
        const int yearWeekday = wall::weekday(jan1);
        m_mask = QList<char>(yearLength + 7, 0);
        const auto markWeek = [&](qint64 i) {
            for (int j = 0; j < 7 && i < m_mask.size(); ++j) {
                m_mask[i] = 1;
                ++i;
                if (wall::weekday(jan1 + i) == wkst)
                    break;
            }
        };
        const int firstWkst = int(positiveMod(7 - yearWeekday + wkst, 7));
        int no1wkst = firstWkst;
        qint64 weekYearLength = 0;
        if (no1wkst >= 4) {
            no1wkst = 0;
            weekYearLength = yearLength + positiveMod(yearWeekday - wkst, 7);
        } else {
            weekYearLength = yearLength - no1wkst;
        }
        const qint64 weeks = weekYearLength / 7 + (weekYearLength % 7) / 4;
        for (int n : m_weekNos) {
            if (n < 0)
                n += int(weeks) + 1;
            if (n <= 0 || n > weeks)
                continue;
            qint64 i = no1wkst;
            if (n > 1) {
                i = no1wkst + qint64(n - 1) * 7;
                if (no1wkst != firstWkst)
                    i -= 7 - firstWkst;
            }
            markWeek(i);
        }
        if (m_weekNos.contains(1)) {
            qint64 i = no1wkst + weeks * 7;
            if (no1wkst != firstWkst)
                i -= 7 - firstWkst;
            if (i < yearLength)
                markWeek(i);
        }
        if (no1wkst) {
            qint64 lastWeeks = -1;
            if (!m_weekNos.contains(-1)) {
                const int lastYearWeekday = wall::weekday(wall::daysFromCivil(year - 1, 1, 1));
                const int lastNo1wkst = int(positiveMod(7 - lastYearWeekday + wkst, 7));
                const int lastYearLength = isLeap(year - 1) ? 366 : 365;
                if (lastNo1wkst >= 4)
                    lastWeeks = 52 + (lastYearLength + positiveMod(lastYearWeekday - wkst, 7)) % 7 / 4;
                else
                    lastWeeks = 52 + (yearLength - no1wkst) % 7 / 4;
            }
            if (m_weekNos.contains(int(lastWeeks)))
                for (int i = 0; i < no1wkst; ++i)
                    m_mask[i] = 1;
        }
        return m_mask;
    }

    bool Expander::isNthWeekday(qint64 d, qint64 year, int month)
    {
        // The month, or in a yearly rule without months the year, it is counted in.
        qint64 first = wall::daysFromCivil(year, month, 1);
        qint64 last = first + monthLength(year, month) - 1;
        if (m_rule.frequency == Frequency::yearly && !m_months.given) {
            first = wall::daysFromCivil(year, 1, 1);
            last = wall::daysFromCivil(year + 1, 1, 1) - 1;
        }
        // Which of its weekday in there the day is, and how many there are.
        const qint64 index = (d - first) / 7 + 1;
        return m_nthWeekdays[size_t(wall::weekday(d))].has(index, index + (last - d) / 7);
    }

    bool Expander::dayMatches(qint64 d)
    {
        qint64 year = 0;
        int month = 1;
        int date = 1;
        wall::civilFromDays(d, year, month, date);
        if (!m_months.allows(month) || !m_weekdays.allows(wall::weekday(d)))
            return false;
        const qint64 yearDay = d - wall::daysFromCivil(year, 1, 1);
        const int yearLength = isLeap(year) ? 366 : 365;
        if (!m_weekNos.isEmpty() && !weekNoMask(year).at(yearDay))
            return false;
        if (m_hasNthWeekdays && !isNthWeekday(d, year, month))
            return false;
        return m_monthDays.allows(date, monthLength(year, month)) && m_yearDays.allows(yearDay + 1, yearLength);
    }

    bool Expander::give(qint64 w)
    {
        if (m_until && w > *m_until)
            return false;
        if (w < m_start)
            return true;
        if (m_count && ++m_counted > *m_count)
            return false;
        if (w > m_to)
            return false;
        if (w >= m_from && !m_found(w)) {
            m_end = Expansion::stopped;
            return false;
        }
        return true;
    }

    bool Expander::giveSet(const QVarLengthArray<qint64, 32>& days, const QList<int>& times, qint64 base)
    {
        const qint64 n = times.size();
        if (n == 0 || days.isEmpty())
            return true;
        if (m_rule.bySetPos.isEmpty()) {
            for (qint64 d : days) {
                const qint64 dayStart = d * wall::day + base;
                // A day wholly before the window is only counted.
                if (dayStart + times.last() < m_from && (!m_until || dayStart + times.last() <= *m_until)
                    && dayStart >= m_start) {
                    if (m_count && (m_counted += n) > *m_count)
                        return false;
                    continue;
                }
                if (!m_budget.spend(n)) {
                    m_end = Expansion::outOfWork;
                    return false;
                }
                for (int t : times)
                    if (!give(dayStart + t))
                        return false;
            }
            return true;
        }
        // The set is each day with every time, in order; positions count in
        // it. Both lists of positions are in order, and so are the times
        // they pick: the two are merged, each time given once.
        if (!m_budget.spend(m_setFromStart.size() + m_setFromEnd.size())) {
            m_end = Expansion::outOfWork;
            return false;
        }
        const qint64 size = qint64(days.size()) * n;
        auto fromStart = m_setFromStart.cbegin();
        auto fromEnd = std::lower_bound(m_setFromEnd.cbegin(), m_setFromEnd.cend(), -size);
        std::optional<qint64> previous;
        for (;;) {
            const std::optional<qint64> a
                = fromStart != m_setFromStart.cend() && *fromStart < size ? std::optional(*fromStart) : std::nullopt;
            const std::optional<qint64> b
                = fromEnd != m_setFromEnd.cend() ? std::optional(size + *fromEnd) : std::nullopt;
            if (!a && !b)
                return true;
            qint64 index = 0;
            if (a && (!b || *a <= *b)) {
                index = *a;
                ++fromStart;
            } else {
                index = *b;
                ++fromEnd;
            }
            if (index == previous)
                continue;
            previous = index;
            if (!give(days[index / n] * wall::day + base + times.at(index % n)))
                return false;
        }
    }

    Expansion Expander::coarse()
    {
        const Frequency f = m_rule.frequency;
        const qint64 weekStartDay = m_startDay - positiveMod(wall::weekday(m_startDay) - m_rule.weekStart, 7);
        const qint64 startMonths = m_startYear * 12 + m_startMonth - 1;
        // The first period: the start's, or for a rule without COUNT the one the window begins in.
        qint64 k = 0;
        if (!m_count) {
            const qint64 fromDay = floorDiv(std::max(m_from, m_start), wall::day);
            qint64 year = 0;
            int month = 1;
            int date = 1;
            wall::civilFromDays(fromDay, year, month, date);
            if (f == Frequency::yearly)
                k = floorDiv(year - m_startYear, m_interval);
            else if (f == Frequency::monthly)
                k = floorDiv(year * 12 + month - 1 - startMonths, m_interval);
            else if (f == Frequency::weekly)
                k = floorDiv(fromDay - weekStartDay, 7 * qint64(m_interval));
            else
                k = floorDiv(fromDay - m_startDay, m_interval);
            k = std::max<qint64>(0, k);
        }
        QVarLengthArray<qint64, 32> days;
        for (;; ++k) {
            if (!m_budget.spend(1))
                return Expansion::outOfWork;
            qint64 first = 0;
            qint64 end = 0;
            if (f == Frequency::yearly) {
                const qint64 year = m_startYear + k * m_interval;
                first = wall::daysFromCivil(year, 1, 1);
                end = wall::daysFromCivil(year + 1, 1, 1);
            } else if (f == Frequency::monthly) {
                const qint64 months = startMonths + k * m_interval;
                first = wall::daysFromCivil(floorDiv(months, 12), int(positiveMod(months, 12)) + 1, 1);
                end = first + monthLength(floorDiv(months, 12), int(positiveMod(months, 12)) + 1);
            } else if (f == Frequency::weekly) {
                // The first week runs from the start to the next week start.
                first = k == 0 ? m_startDay : weekStartDay + k * 7 * m_interval;
                end = weekStartDay + k * 7 * m_interval + 7;
            } else {
                first = m_startDay + k * m_interval;
                end = first + 1;
            }
            if (first * wall::day > m_to || (m_until && first * wall::day > *m_until))
                return Expansion::done;
            days.clear();
            qint64 looked = 0;
            for (qint64 d = first; d < end; ++d) {
                // Months the rule leaves out are stepped over whole.
                if (m_months.given) {
                    qint64 year = 0;
                    int month = 1;
                    int date = 1;
                    wall::civilFromDays(d, year, month, date);
                    if (!m_months.allows(month)) {
                        d += monthLength(year, month) - date;
                        continue;
                    }
                }
                ++looked;
                if (dayMatches(d))
                    days.append(d);
            }
            if (!m_budget.spend(looked + days.size()))
                return Expansion::outOfWork;
            if (!giveSet(days, m_times))
                return m_end;
        }
    }

    Expansion Expander::subDaily()
    {
        const Frequency f = m_rule.frequency;
        const qint64 unit = unitSeconds(f);
        const qint64 step = unit * m_interval;
        qint64 t = m_start;
        if (!m_count)
            t += std::max<qint64>(0, floorDiv(m_from - m_start, step) - 1) * step;
        // The first point of the rule's grid at `at` or later, and after `t`.
        const auto gridFrom = [&](qint64 at) {
            const qint64 next = m_start + (floorDiv(at - m_start - 1, step) + 1) * step;
            return std::max(next, t + step);
        };
        // Steps until a field, moved on by the interval each, takes a value
        // of `flags`; each value looked at is spent.
        const auto stepsTo = [this](int value, int base, const auto& flags) -> qint64 {
            for (qint64 n = 1; n <= base; ++n) {
                if (flags.allows(int((value + n * m_interval) % base))) {
                    m_budget.spend(n / valuesPerStep);
                    return n;
                }
            }
            m_budget.spend(base / valuesPerStep);
            return -1;
        };
        // The times of a period from its start: an hour's minutes and
        // seconds, a minute's seconds.
        QList<int> times;
        const QList<int> minutes = m_minutes.given ? m_minutes.list() : QList<int> {};
        const QList<int> seconds = m_seconds.given ? m_seconds.list() : QList<int> {};
        if (f == Frequency::hourly) {
            for (int m : minutes)
                for (int s : seconds)
                    times << m * 60 + s;
        } else if (f == Frequency::minutely) {
            times = seconds;
        } else {
            times << 0;
        }
        m_budget.spend(times.size());
        QVarLengthArray<qint64, 32> day;
        for (;;) {
            if (!m_budget.spend(stepsPerLook))
                return Expansion::outOfWork;
            const qint64 period = floorDiv(t, unit) * unit;
            if (period > m_to || (m_until && period > *m_until))
                return Expansion::done;
            const qint64 d = floorDiv(t, wall::day);
            const qint64 ofDay = t - d * wall::day;
            const int hour = int(ofDay / 3600);
            const int minute = int(ofDay / 60 % 60);
            const int second = int(ofDay % 60);
            if (!dayMatches(d)) {
                t = gridFrom((d + 1) * wall::day);
                continue;
            }
            if (!m_hours.allows(hour)) {
                if (f == Frequency::hourly) {
                    const qint64 n = stepsTo(hour, 24, m_hours);
                    if (n < 0)
                        return Expansion::done;
                    t += n * step;
                } else {
                    t = gridFrom(t - ofDay % 3600 + 3600);
                }
                continue;
            }
            if (f != Frequency::hourly && !m_minutes.allows(minute)) {
                if (f == Frequency::minutely) {
                    const qint64 n = stepsTo(minute, 60, m_minutes);
                    if (n < 0)
                        return Expansion::done;
                    t += n * step;
                } else {
                    t = gridFrom(t - second + 60);
                }
                continue;
            }
            if (f == Frequency::secondly && !m_seconds.allows(second)) {
                const qint64 n = stepsTo(second, 60, m_seconds);
                if (n < 0)
                    return Expansion::done;
                t += n * step;
                continue;
            }
            day.clear();
            day.append(d);
            if (!giveSet(day, times, period - d * wall::day))
                return m_end;
            t += step;
        }
    }

    Expansion Expander::run()
    {
        // A step for each value of the rule's lists: setting them up.
        const RecurrenceRule& r = m_rule;
        if (!m_budget.spend(r.bySecond.size() + r.byMinute.size() + r.byHour.size() + r.byMonthDay.size()
                + r.byYearDay.size() + r.byWeekNo.size() + r.byMonth.size() + r.bySetPos.size() + r.byDay.size()))
            return Expansion::outOfWork;
        normalize();
        reckonCount();
        if (m_until && *m_until < m_start)
            return Expansion::done;
        return m_rule.frequency >= Frequency::daily ? coarse() : subDaily();
    }

} // namespace

Expansion expandRule(const RecurrenceRule& rule, qint64 start, qint64 from, qint64 to, ReadBudget& budget,
    const std::function<bool(qint64)>& found)
{
    return Expander(rule, start, from, to, budget, found).run();
}

} // namespace calendarfolder
