#!/usr/bin/env bash
# Runs a test binary ($1, further arguments passed on) on a private D-Bus
# session bus of its own, so nothing it exports reaches the user's desktop.
# Exits 77 (skipped) when dbus-run-session is missing, except under CI=true,
# where that is a failure.
set -euo pipefail

# shellcheck source=require_tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/require_tools.sh"
require_tools dbus-run-session
exec env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- "$@"
