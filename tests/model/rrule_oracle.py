#!/usr/bin/env python3
"""Independent answers for recurrence rules, from dateutil's rrule.

Reads a JSON list of cases from the file named by the first argument and
prints a JSON object: for each case name, the dates on which the rule recurs
within the window, once without and once with the rule's end date.

A case: name, freq (daily|weekly|monthly|yearly), interval, weekdays
(0 = Sunday ... 6 = Saturday), wkst (0 = Sunday or 1 = Monday), seed, today,
days and, optionally, until (ISO date or date-time).
"""

import json
import sys
from datetime import date, datetime, timedelta

from dateutil import rrule

FREQ = {"daily": rrule.DAILY, "weekly": rrule.WEEKLY, "monthly": rrule.MONTHLY, "yearly": rrule.YEARLY}
# Our weekday numbers start on Sunday.
WEEKDAY = [rrule.SU, rrule.MO, rrule.TU, rrule.WE, rrule.TH, rrule.FR, rrule.SA]


def occurrences(case, until):
    seed = datetime.combine(date.fromisoformat(case["seed"]), datetime.min.time())
    first = datetime.combine(date.fromisoformat(case["today"]), datetime.min.time())
    last = first + timedelta(days=case["days"] - 1)
    kwargs = {
        "dtstart": seed,
        "interval": max(1, case["interval"]),
        "wkst": rrule.SU if case["wkst"] == 0 else rrule.MO,
    }
    if case["freq"] == "weekly" and case["weekdays"]:
        days = [WEEKDAY[d] for d in case["weekdays"] if 0 <= d <= 6]
        if not days:
            return []
        kwargs["byweekday"] = days
    if until is not None:
        kwargs["until"] = until
    rule = rrule.rrule(FREQ[case["freq"]], **kwargs)
    return [d.date().isoformat() for d in rule.between(first, last, inc=True) if d > seed]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        cases = json.load(f)
    out = {}
    for case in cases:
        until = datetime.fromisoformat(case["until"]) if case.get("until") else None
        out[case["name"]] = {"all": occurrences(case, None), "bounded": occurrences(case, until)}
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
