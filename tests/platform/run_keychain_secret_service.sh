#!/usr/bin/env bash
# Runs a test binary ($1, further arguments passed on) against a real gnome-keyring-daemon on a
# private session bus, with a throwaway home folder. Exits 77 (skipped) when
# the tools are missing, except under CI=true, where that is a failure.
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
  # shellcheck source=../support/require_tools.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../support/require_tools.sh"
  require_tools dbus-run-session gnome-keyring-daemon secret-tool
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/home" "$work/runtime"
  status=0
  env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION \
      -u GNOME_DESKTOP_SESSION_ID -u GNOME_KEYRING_CONTROL -u SSH_AUTH_SOCK \
      HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
      XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
      dbus-run-session -- bash "$0" --inside "$@" || status=$?
  exit "$status"
fi
shift

# On the private bus: make and unlock the login keyring, then start the
# secrets component and take the variables it prints.
printf '%s' "quorent-test-login" | gnome-keyring-daemon --login >/dev/null
while IFS= read -r line; do
  if [[ "$line" == *=* ]]; then
    export "${line?}"
  fi
done < <(gnome-keyring-daemon --start --components=secrets)

QUORENT_KEYRING_SESSION=1 "$@"
