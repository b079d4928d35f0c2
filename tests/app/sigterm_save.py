#!/usr/bin/env python3
"""SIGTERM shortly after a change: the running app must save before it exits.

Starts the real binary with a temporary HOME, has it add a task through its
test hook, sends SIGTERM 0.2 s later (before the 0.4 s save delay runs out) and
reads the settings file back with the json module.
"""
import base64
import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import uuid

binary = sys.argv[1]
task_id = str(uuid.uuid4()).upper()
task = {"id": task_id, "title": "Saved on SIGTERM", "emoji": "", "colorIndex": 0,
        "durationIndex": 1, "timeIndex": 0, "createdAt": 788918400.5}

with tempfile.TemporaryDirectory() as home:
    # Nothing at launch may reach the internet: the update check goes to a closed local port.
    os.makedirs(os.path.join(home, ".config", "Quorent"))
    with open(os.path.join(home, ".config", "Quorent", "defaults.json"), "w", encoding="utf-8") as f:
        json.dump({"format": "quorent-defaults", "version": 1, "values": {
            "updateChecker_apiBase": {"type": "string", "value": "http://127.0.0.1:9"},
            "analyticsConsentShown": {"type": "bool", "value": True},
        }}, f)
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_RUNTIME_DIR": home,
        "QT_QPA_PLATFORM": "offscreen",
        "QT_LOGGING_RULES": "quorent.*=true",
        "QUORENT_TEST_ADD_TASK": json.dumps(task),
    })
    proc = subprocess.Popen([binary], env=env, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 30
    seen = []
    for line in proc.stderr:
        seen.append(line)
        if "[Test] task added" in line:
            break
        if time.monotonic() > deadline:
            break
    else:
        sys.exit("app ended before adding the task:\n" + "".join(seen))
    time.sleep(0.2)
    proc.send_signal(signal.SIGTERM)
    try:
        rest, _ = proc.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        sys.exit("app did not quit on SIGTERM")
    if proc.returncode != 0:
        sys.exit(f"app exited with {proc.returncode}:\n" + "".join(seen) + rest)

    path = os.path.join(home, ".config", "Quorent", "defaults.json")
    with open(path, encoding="utf-8") as f:
        values = json.load(f)["values"]
    stored = values["LocalTasksStorage"]
    assert stored["type"] == "data", stored["type"]
    tasks = json.loads(base64.b64decode(stored["value"]))
    ids = [t["id"] for t in tasks]
    assert task_id in ids, f"task not saved: {ids}"
    saved = next(t for t in tasks if t["id"] == task_id)
    assert saved["title"] == task["title"] and saved["createdAt"] == task["createdAt"], saved
    mode = os.stat(path).st_mode & 0o777
    assert mode == 0o600, oct(mode)
    print("saved on SIGTERM:", task_id)
