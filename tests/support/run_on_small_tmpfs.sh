#!/usr/bin/env bash
# Runs a test binary ($1, further arguments passed on) in a mount namespace of
# its own, with a small tmpfs (1 MiB) mounted at a fresh folder named to it in
# QUORENT_TEST_TMPFS, so the test can fill a real file system. Root makes the
# namespace directly; anyone else through a user namespace. Where neither can
# mount, the test runs without QUORENT_TEST_TMPFS: it skips, or fails under
# CI=true.
set -euo pipefail

if [[ "${1:-}" == "--inside" ]]; then
  shift
  mount -t tmpfs -o size=1m,mode=0700 tmpfs "$QUORENT_TEST_TMPFS"
  exec "$@"
fi

# shellcheck source=require_tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/require_tools.sh"
require_tools unshare mount

folder=$(mktemp -d "${TMPDIR:-/tmp}/quorent-full-disk.XXXXXX")
trap 'rmdir "$folder" 2>/dev/null || true' EXIT
for flags in "--mount --propagation private" "--user --map-root-user --mount --propagation private"; do
  # shellcheck disable=SC2086 # the flags are words
  if unshare $flags mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null; then
    status=0
    # shellcheck disable=SC2086
    QUORENT_TEST_TMPFS="$folder" unshare $flags "$0" --inside "$@" || status=$?
    exit "$status"
  fi
done
echo "cannot mount a tmpfs here (no mount namespace)"
status=0
"$@" || status=$?
exit "$status"
