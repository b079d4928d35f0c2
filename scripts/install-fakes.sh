#!/usr/bin/env bash
# Installs the pinned npm packages of the fake outside services (tests/fakes)
# with `npm ci`, only when node_modules is missing or the lock file changed.
set -euo pipefail
cd "$(dirname "$0")/../tests/fakes"
stamp=node_modules/.quorent-lock-sha256
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]]; then
  exit 0
fi
echo "Installing the fakes' npm packages"
npm ci --no-audit --no-fund --loglevel=error
echo "$want" >"$stamp"
