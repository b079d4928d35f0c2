#!/usr/bin/env python3
"""Lists the occurrences of the events of .ics files that overlap a window,
expanded independently of the app: dateutil's rule dates in the event's own
clock, each local time turned into an instant as RFC 5545 (3.3.5) asks: a
time that does not exist is read with the offset before the gap, a time that
exists twice as its first instant (zoneinfo's fold=0 does both).

    expand_ics.py --from 2024-02-15T00:00:00Z --to 2024-05-15T00:00:00Z \
        --local Europe/Berlin FILE.ics...

One line per occurrence, sorted: start|end|summary, both instants in UTC as
yyyy-mm-ddThh:mm:ssZ. Zones are looked up by TZID in the system's zone
database; the files' VTIMEZONE components are not read. An event with
RECURRENCE-ID stands for that occurrence of the event of its UID, and one
with STATUS:CANCELLED lists nothing. With RANGE=THISANDFUTURE it also
stands for the later occurrences (by their original times) that no other
event of the UID stands for: each is moved on its series' clock as far as
the override moved its own, takes the override's length and summary, and is
left out when the override is cancelled; a later such range takes over from
an earlier one. A DURATION, and the duration of an RDATE period, counts its
weeks and days on the clock of its start, the rest exactly; a start the
change skips is moved on with the event's length. Only what the tests'
files use is understood.
"""

import argparse
import datetime as dt
import re
import sys
from zoneinfo import ZoneInfo

from dateutil import rrule

UTC = dt.timezone.utc


def unfolded(text):
    lines = []
    for raw in text.replace("\r\n", "\n").split("\n"):
        if raw[:1] in (" ", "\t") and lines:
            lines[-1] += raw[1:]
        elif raw:
            lines.append(raw)
    return lines


def split_line(line):
    """NAME;P=V;…:VALUE as (name, {param: value}, value); quoted values kept whole."""
    head, params, i, quoted = "", {}, 0, False
    if '"' not in line:
        # Nothing quoted: the value begins after the first colon.
        i = line.find(":")
        i = len(line) if i < 0 else i
    while i < len(line):
        c = line[i]
        if c == '"':
            quoted = not quoted
        elif not quoted and c == ":":
            break
        i += 1
    head, value = line[:i], line[i + 1:]
    parts = head.split(";")
    for part in parts[1:]:
        key, _, val = part.partition("=")
        params[key.upper()] = val.strip('"')
    return parts[0].upper(), params, value


def events(path):
    found, current, depth = [], None, 0
    with open(path, encoding="utf-8") as f:
        for line in unfolded(f.read()):
            name, params, value = split_line(line)
            if name == "BEGIN":
                depth += 1
                if value.upper() == "VEVENT":
                    current, depth = [], 0
            elif name == "END" and current is not None:
                if value.upper() == "VEVENT" and depth == 0:
                    found.append(current)
                    current = None
                else:
                    depth -= 1
            elif current is not None and depth == 0:
                current.append((name, params, value))
    return found


def parse_time(value):
    """A DATE or DATE-TIME: (naive datetime, is_date, is_utc)."""
    if re.fullmatch(r"\d{8}", value):
        return dt.datetime.strptime(value, "%Y%m%d"), True, False
    utc = value.endswith("Z")
    return dt.datetime.strptime(value.rstrip("Z"), "%Y%m%dT%H%M%S"), False, utc


def duration_parts(value):
    """A DURATION as (days, exact timedelta): weeks and days are nominal (RFC 5545 3.3.6)."""
    m = re.fullmatch(r"([+-])?P(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)S)?)?", value)
    sign = -1 if m.group(1) == "-" else 1
    weeks, days, hours, minutes, seconds = (int(g or 0) for g in m.groups()[1:])
    return sign * (weeks * 7 + days), sign * dt.timedelta(hours=hours, minutes=minutes, seconds=seconds)


def parse_duration(value):
    days, exact = duration_parts(value)
    return dt.timedelta(days=days) + exact


class Clock:
    """The zone a time is read in: UTC, a TZID, or the local zone."""

    def __init__(self, params, utc, local):
        if utc:
            self.zone = UTC
        elif "TZID" in params:
            self.zone = ZoneInfo(params["TZID"])
        else:
            self.zone = local

    def instant(self, wall):
        return wall.replace(tzinfo=self.zone, fold=0).astimezone(UTC)

    def unmoved(self, wall):
        """The instant a wall time would be had the clock not skipped it:
        zoneinfo reads one in a gap with the offset after it when fold=1."""
        return min(self.instant(wall), wall.replace(tzinfo=self.zone, fold=1).astimezone(UTC))

    def wall(self, instant):
        return instant.astimezone(self.zone).replace(tzinfo=None)


def first_values(props):
    first = {}
    for name, params, value in props:
        first.setdefault(name, (params, value))
    return first


def is_cancelled(props):
    return first_values(props).get("STATUS", ({}, ""))[1].upper() == "CANCELLED"


def recurrence_key(props, local):
    """The occurrence an event with RECURRENCE-ID stands for: a date or an instant."""
    params, value = first_values(props)["RECURRENCE-ID"]
    wall, is_date, utc = parse_time(value)
    return wall.date() if is_date else Clock(params, utc, local).instant(wall)


def is_range(props):
    params, _ = first_values(props)["RECURRENCE-ID"]
    return params.get("RANGE", "").upper() == "THISANDFUTURE"


def later_by(instant, days, exact, clock):
    """An instant `days` days on the clock and then `exact` later."""
    return clock.instant(clock.wall(instant) + dt.timedelta(days=days)) + exact


def occurrences(props, window, local, replaced=(), ranges=()):
    first = first_values(props)
    summary = first.get("SUMMARY", ({}, ""))[1]
    params, value = first["DTSTART"]
    start, all_day, utc = parse_time(value)
    clock = Clock(params, utc, local)
    local_clock = Clock({}, False, local)

    def instant_of(wall, is_date):
        # A date alone is local midnight.
        return local_clock.instant(wall) if is_date else clock.instant(wall)

    begin = instant_of(start, all_day)
    nominal = None
    if "DTEND" in first:
        end_params, end_value = first["DTEND"]
        end_wall, end_is_date, end_utc = parse_time(end_value)
        if all_day:
            span_days, span = (end_wall - start).days, None
        else:
            end_clock = Clock(end_params, end_utc, local)
            span = end_clock.instant(end_wall) - clock.instant(start)
            if clock.unmoved(start) != clock.instant(start):
                # A start the change skips is moved on, its end with it: both
                # measured from where they would have been.
                span = end_clock.unmoved(end_wall) - clock.unmoved(start)
    elif "DURATION" in first:
        span, span_days = parse_duration(first["DURATION"][1]), None
        if all_day:
            span_days, span = duration_parts(first["DURATION"][1])[0], None
        else:
            nominal = duration_parts(first["DURATION"][1])
    else:
        span, span_days = dt.timedelta(0), 1

    def with_end(instant_or_date, wall=None):
        if all_day:
            return (local_clock.instant(instant_or_date), local_clock.instant(instant_or_date + dt.timedelta(days=span_days)))
        if nominal is not None:
            # Days on the occurrence's own clock, from its wall time as the rule gave it.
            days, exact = nominal
            wall = clock.wall(instant_or_date) if wall is None else wall
            return (instant_or_date, max(instant_or_date, clock.instant(wall + dt.timedelta(days=days)) + exact))
        return (instant_or_date, instant_or_date + span)

    # Keys: dates for all-day events, instants for the others.
    def key(wall, is_date, zone_clock):
        return wall.date() if is_date else zone_clock.instant(wall)

    # Each occurrence's key: its end when given, and its wall time when a rule gave it.
    found = {}
    found[key(start, all_day, clock)] = (None, start)
    # Days either side, and those a range moves its occurrences by.
    margin = dt.timedelta(days=3 + 8 * len(ranges))
    low_wall = (clock.wall(window[0]) if not all_day else window[0].replace(tzinfo=None)) - margin
    high_wall = (clock.wall(window[1]) if not all_day else window[1].replace(tzinfo=None)) + margin
    if span is not None:
        low_wall -= abs(span)
    for name, rparams, rvalue in props:
        if name != "RRULE":
            continue
        parts = []
        for part in rvalue.split(";"):
            k, _, v = part.partition("=")
            if k.upper() == "UNTIL":
                until, until_is_date, until_utc = parse_time(v)
                if until_is_date and not all_day:
                    until += dt.timedelta(seconds=86399)
                elif until_utc and not all_day:
                    until = clock.wall(until.replace(tzinfo=UTC))
                v = until.strftime("%Y%m%dT%H%M%S")
            parts.append(k + "=" + v)
        rule = rrule.rrulestr(";".join(parts), dtstart=start)
        for wall in rule.between(low_wall, high_wall, inc=True):
            found.setdefault(key(wall, all_day, clock), (None, wall))
    for name, rparams, rvalue in props:
        if name != "RDATE":
            continue
        for item in rvalue.split(","):
            if "/" in item:
                first_part, _, second = item.partition("/")
                s_wall, _, s_utc = parse_time(first_part)
                s_clock = Clock(rparams, s_utc, local)
                s = s_clock.instant(s_wall)
                if second.upper().startswith(("P", "+P", "-P")):
                    days, exact = duration_parts(second)
                    e = later_by(s, days, exact, s_clock)
                else:
                    e_wall, _, e_utc = parse_time(second)
                    e = Clock(rparams, e_utc, local).instant(e_wall)
                found[s] = (e, None)
            else:
                wall, is_date, r_utc = parse_time(item)
                found.setdefault(key(wall, is_date, Clock(rparams, r_utc, local)), (None, None))
    for name, xparams, xvalue in props:
        if name != "EXDATE":
            continue
        for item in xvalue.split(","):
            wall, is_date, x_utc = parse_time(item)
            found.pop(key(wall, is_date, Clock(xparams, x_utc, local)), None)
    for k in replaced:
        found.pop(k, None)

    # Each range's move and shape, on this series' clock: wall times for a
    # timed series, dates for an all-day one.
    moves = []
    for rprops in ranges:
        rkey = recurrence_key(rprops, local)
        rfirst = first_values(rprops)
        o_params, o_value = rfirst["DTSTART"]
        o_wall, o_is_date, o_utc = parse_time(o_value)
        o_clock = Clock(o_params, o_utc, local)
        if all_day:
            if "DTEND" in rfirst:
                o_days = (parse_time(rfirst["DTEND"][1])[0] - o_wall).days
            elif "DURATION" in rfirst:
                o_days = duration_parts(rfirst["DURATION"][1])[0]
            else:
                o_days = 1
            moves.append((rkey, o_wall.date() - rkey, o_days, rfirst, is_cancelled(rprops)))
        else:
            o_start = o_clock.instant(o_wall)
            if "DTEND" in rfirst:
                e_params, e_value = rfirst["DTEND"]
                e_wall, _, e_utc = parse_time(e_value)
                o_shape = (0, Clock(e_params, e_utc, local).instant(e_wall) - o_start)
            elif "DURATION" in rfirst:
                o_shape = duration_parts(rfirst["DURATION"][1])
            else:
                o_shape = (0, dt.timedelta(0))
            moves.append((rkey, clock.wall(o_start) - clock.wall(rkey), o_shape, rfirst, is_cancelled(rprops)))
    moves.sort(key=lambda m: m[0])

    for k, (explicit_end, wall) in found.items():
        title = summary
        move = None
        for m in moves:
            if m[0] <= k:
                move = m
        if move is not None:
            _, offset, shape, rfirst, cancelled = move
            if cancelled:
                continue
            title = rfirst.get("SUMMARY", ({}, ""))[1]
            if isinstance(k, dt.datetime):
                wall = clock.wall(k) if wall is None else wall
                s = clock.instant(wall + offset)
                e = max(s, later_by(s, shape[0], shape[1], clock))
            else:
                s = local_clock.instant(dt.datetime.combine(k + offset, dt.time()))
                e = local_clock.instant(dt.datetime.combine(k + offset + dt.timedelta(days=shape), dt.time()))
        elif isinstance(k, dt.datetime):
            s, e = (k, explicit_end) if explicit_end is not None else with_end(k, wall)
        else:
            s, e = with_end(dt.datetime.combine(k, dt.time()))
        overlaps = window[0] <= s < window[1] if s == e else (s < window[1] and e > window[0])
        if overlaps:
            yield s, e, title


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--from", dest="start", required=True)
    parser.add_argument("--to", dest="end", required=True)
    parser.add_argument("--local", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    window = tuple(dt.datetime.strptime(t, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=UTC) for t in (args.start, args.end))
    local = ZoneInfo(args.local)
    lines = []
    for path in args.files:
        found = events(path)
        # The occurrences each UID's overriding events stand for, and those
        # that stand for the later ones too.
        replaced, ranges = {}, {}
        for props in found:
            if "RECURRENCE-ID" in first_values(props):
                uid = first_values(props)["UID"][1]
                replaced.setdefault(uid, set()).add(recurrence_key(props, local))
                if is_range(props):
                    ranges.setdefault(uid, []).append(props)
        for props in found:
            if is_cancelled(props):
                continue
            first = first_values(props)
            uid = first.get("UID", ({}, ""))[1]
            series = "RECURRENCE-ID" not in first
            mine = replaced.get(uid, ()) if series else ()
            for s, e, summary in occurrences(props, window, local, mine, ranges.get(uid, ()) if series else ()):
                fmt = "%Y-%m-%dT%H:%M:%SZ"
                lines.append(f"{s.strftime(fmt)}|{e.strftime(fmt)}|{summary}")
    sys.stdout.write("".join(line + "\n" for line in sorted(lines)))


if __name__ == "__main__":
    main()
