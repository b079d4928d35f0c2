#!/usr/bin/env python3
"""Reads stored to-do lists as an outside program would and prints, per item,
its title and its completion time as an ISO UTC date (or "open"), then for
each list whether it has "items" and "groupID". Fails on any UUID that is not
upper-case 36-character text."""
import datetime
import json
import re
import sys

UUID = re.compile(r"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
REFERENCE = datetime.datetime(2001, 1, 1, tzinfo=datetime.timezone.utc)


def check_uuid(text):
    if not UUID.match(text):
        sys.exit(f"not an upper-case UUID: {text!r}")


with open(sys.argv[1], "rb") as f:
    lists = json.loads(f.read().decode("utf-8"))
for lst in lists:
    check_uuid(lst["id"])
    print(f"list {lst['name']} items={len(lst['items'])} groupID={'groupID' in lst}")
    for item in lst["items"]:
        check_uuid(item["id"])
        check_uuid(item["listID"])
        if "completedAt" in item:
            when = REFERENCE + datetime.timedelta(seconds=item["completedAt"])
            print(f"item {item['title']} {when.isoformat(timespec='milliseconds')}")
        else:
            print(f"item {item['title']} open")
