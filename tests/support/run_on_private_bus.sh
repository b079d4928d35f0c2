#!/usr/bin/env bash
# Runs a test binary ($1, further arguments passed on) on a private D-Bus
# session bus of its own, so nothing it exports reaches the user's desktop.
# Exits 77 (skipped) when dbus-run-session is missing, except under CI=true,
# where that is a failure.
set -euo pipefail

if ! command -v dbus-run-session >/dev/null 2>&1; then
  if [[ "${CI:-}" == "true" ]]; then
    echo "required tool missing in CI: dbus-run-session" >&2
    exit 1
  fi
  echo "SKIP: tool not installed: dbus-run-session"
  exit 77
fi
exec env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- "$@"
