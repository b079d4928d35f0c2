#!/usr/bin/env bash
# Makes the Debian package of a finished build, installs it with apt into a
# fresh Debian 12 root (its dependencies come from the archive, as on a user's
# machine) and starts the installed app there on Xvfb until its tray icon
# shows in a tray on that display.
#   fresh_root.sh <build dir>
# The bootstrapped root, apt's downloads and the root with the package's
# dependencies installed (one per dependency list, made by apt from the
# archive the first time it is asked for) are kept in QUORENT_FRESH_ROOT_CACHE,
# else under <build dir>/tests/package/cache: a later run needs no network
# and installs only the package itself. A bootstrapped root older than a week
# is made again, as the archive moves on.
# Exit 77 (skipped) where root or a tool is missing, except with CI=true.
set -euo pipefail

fail_or_skip() {
  if [[ "${CI:-}" == "true" ]]; then
    echo "FAIL: $*" >&2
    exit 1
  fi
  echo "SKIP: $*"
  exit 77
}

# Whether a tray panel shows on display $1. xwininfo's own status is not
# asked: it fails when a window goes while it walks the tree, as windows do
# while a window manager and a tray start.
tray_shown() {
  local tree
  tree=$(DISPLAY=$1 xwininfo -root -tree 2>/dev/null || true)
  [[ $tree == *'"panel"'* ]]
}

# The root made ready for apt: what is mounted in it goes when the mount
# namespace of the part that calls this ends, before the root is kept or deleted.
prepare_root() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount -t tmpfs tmpfs "$root/dev/shm"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # A root thrown away after the test need not survive a power cut: dpkg
  # skips its fsync calls, the most of an install's time.
  echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/quorent-test-unsafe-io"
  # Nothing the packages bring starts a service in the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
}

# The package's dependencies installed by apt from the archive into the
# bootstrapped root, in a mount namespace of its own, with apt's downloads kept.
if [[ "${1:-}" == "--dependencies-in-root" ]]; then
  root=$2 archives=$3 depends=$4 out=$5
  prepare_root "$root"
  mount --bind "$archives" "$root/var/cache/apt/archives"
  if [[ -z "$(ls "$root/var/lib/apt/lists" | grep -v -e '^partial$' -e '^lock$' || true)" ]]; then
    chroot "$root" apt-get update -qq
  fi
  DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get satisfy -y -qq --no-install-recommends "$depends" \
    >"$out/apt-dependencies.log" 2>&1 ||
    { cat "$out/apt-dependencies.log"; echo "FAIL: the package's dependencies do not install" >&2; exit 1; }
  exit 0
fi

# The part that runs in a mount namespace of its own: whatever it mounts in
# the root goes when it ends, before the root is deleted.
if [[ "${1:-}" == "--in-root" ]]; then
  root=$2 display=$3 out=$4
  began=$SECONDS
  prepare_root "$root"
  echo "root: installing the package"
  # apt finds the dependencies in the root, installed there from the archive
  # for this very list.
  DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq --no-install-recommends /tmp/quorent.deb \
    >"$out/apt.log" 2>&1 || { cat "$out/apt.log"; echo "FAIL: the package does not install" >&2; exit 1; }
  # Every library the program and its module load is there.
  if chroot "$root" sh -c 'ldd $(dpkg -L quorent | grep -E "/bin/quorent$|/quorent-speech\.so$")' | grep 'not found'; then
    echo "FAIL: a library of the installed program is missing" >&2
    exit 1
  fi
  # And every library it opens at first use instead.
  # Read once: grep -q ends at its first match, and under pipefail the
  # writer's broken pipe would count as a miss.
  cache=$(chroot "$root" /sbin/ldconfig -p)
  for lib in libsecret-1.so.0 libcrypto.so.3 libical.so.3 libavahi-client.so.3 libxcb-keysyms.so.1 libxcb-xinput.so.0; do
    if ! grep -qF "$lib (" <<<"$cache"; then
      echo "FAIL: $lib, which the installed program opens at first use, is missing" >&2
      exit 1
    fi
  done

  echo "root: installed after $((SECONDS - began)) s; starting the app"
  # The tray came up before the install: a tray gone since is the desktop's
  # fault, not the app's.
  tray_shown "$display" || { cat "$out/trayer.log"; echo "FAIL: the tray panel went away during the install" >&2; exit 1; }
  # A user of the root, without a session bus: the classic tray it is.
  mkdir -p "$root/home/tester" "$root/run/user/1000"
  chown 1000:1000 "$root/home/tester" "$root/run/user/1000"
  chmod 700 "$root/run/user/1000"
  chroot --userspec=1000:1000 "$root" env -i HOME=/home/tester PATH=/usr/bin:/bin DISPLAY="$display" \
    XDG_RUNTIME_DIR=/run/user/1000 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus \
    QT_LOGGING_RULES="quorent.tray.info=true" QUORENT_TEST_TRAY_ICON_PNG=/home/tester/tray-icon.png \
    quorent >"$out/app.log" 2>&1 &
  app=$!
  shown=false
  for _ in $(seq 600); do
    if grep -q '\[Tray\] icon shown' "$out/app.log"; then
      shown=true
      echo "root: tray icon shown after $((SECONDS - began)) s"
      break
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if $shown; then
    # The icon and the screen, for a look (the icon file is written once
    # the tick draws a countdown, so it may be missing).
    sleep 1
    cp "$root/home/tester/tray-icon.png" "$out/" 2>/dev/null || true
    if command -v import >/dev/null; then DISPLAY=$display import -window root "$out/screen.png" || true; fi
  fi
  kill -TERM "$app" 2>/dev/null || true
  # An app that does not quit on SIGTERM is a fault, not a hung test. The
  # watchdog takes its sleep along when it goes: a sleep left behind would
  # hold the test's output open, and ctest waits for that.
  (
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep 20 &
    sleeper=$!
    wait "$sleeper" && kill -KILL "$app" 2>/dev/null
  ) &
  watchdog=$!
  status=0
  wait "$app" || status=$?
  kill "$watchdog" 2>/dev/null || true
  cat "$out/app.log"
  $shown || { echo "FAIL: the installed app showed no tray icon" >&2; exit 1; }
  ((status == 0)) || { echo "FAIL: the installed app exited with $status after SIGTERM" >&2; exit 1; }
  exit 0
fi

build=$(realpath "${1:?usage: fresh_root.sh <build dir>}")
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    exec sudo -n --preserve-env=CI,QUORENT_FRESH_ROOT_CACHE "$0" "$@"
  fi
  fail_or_skip "making a root needs root (or sudo without a password)"
fi
for tool in mmdebstrap cpack dpkg-shlibdeps Xvfb trayer xwininfo unshare chroot flock; do
  command -v "$tool" >/dev/null || fail_or_skip "$tool is not installed (scripts/install-deps.sh --test installs it)"
done

work=$build/tests/package
out=$work/artifacts
cache=${QUORENT_FRESH_ROOT_CACHE:-$work/cache}
mkdir -p "$out" "$cache/archives/partial"
rm -f "$out"/*.log "$out"/*.png
tmp=$(mktemp -d /tmp/quorent-root.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf --one-file-system "$tmp"
}
trap cleanup EXIT
start=$SECONDS

# The package, from what the build made (cpack asks the build tool whether
# the build is current: a shared build's lock, where there is one, is held).
lock=()
if [[ -e "$build/.build.lock" ]] && command -v flock >/dev/null; then lock=(flock "$build/.build.lock"); fi
(cd "$tmp" && "${lock[@]}" cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg") >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "FAIL: cpack" >&2; exit 1; }
deb=$(ls "$tmp"/pkg/*.deb)
echo "package: $(basename "$deb") after $((SECONDS - start)) s"

# The same Debian mirror this machine's apt uses.
mirror=$(grep -hs -E '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources |
  grep -o -E 'https?://[^ ]*/debian/?( |$)' | head -n1 | tr -d ' ' || true)
mirror=${mirror:-http://deb.debian.org/debian}
base=$cache/bookworm-$(printf '%s' "$mirror" | md5sum | cut -c1-8).tar
# The root with the dependencies, one per bootstrapped root and dependency list.
depends=$(dpkg-deb -f "$deb" Pre-Depends Depends | sed -E 's/^[A-Za-z-]+: //' | paste -sd, -)
mkdir "$tmp/root"
# One run at a time makes what is missing; the others wait and then find it.
exec {lock}>"$cache/lock"
flock "$lock"
if [[ -s "$base" && -n "$(find "$base" -mtime +6)" ]]; then
  rm -f "$base" "${base%.tar}"-dependencies-*.tar
fi
if [[ ! -s "$base" ]]; then
  mmdebstrap --variant=apt --mode=root --skip=cleanup/apt/lists --quiet bookworm "$base.part.tar" "$mirror" ||
    { echo "FAIL: mmdebstrap could not make a Debian 12 root from $mirror" >&2; exit 1; }
  mv "$base.part.tar" "$base"
fi
withDependencies=${base%.tar}-dependencies-$(printf '%s' "$depends" | md5sum | cut -c1-8).tar
if [[ ! -s "$withDependencies" ]]; then
  echo "root: installing the package's dependencies from the archive"
  tar -C "$tmp/root" -xf "$base"
  unshare --mount --propagation private "$0" --dependencies-in-root "$tmp/root" "$cache/archives" "$depends" "$out"
  rm -f "${base%.tar}"-dependencies-*.tar
  tar -C "$tmp/root" -cf "$withDependencies.part" . && mv "$withDependencies.part" "$withDependencies"
else
  tar -C "$tmp/root" -xf "$withDependencies"
fi
flock -u "$lock"
cp "$deb" "$tmp/root/tmp/quorent.deb"
echo "root: ready after $((SECONDS - start)) s"

# A display with a window manager and a tray, outside the root.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
[[ -s "$tmp/display" ]] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$tmp/display")
if command -v openbox >/dev/null; then
  DISPLAY=$display openbox --sm-disable >"$out/openbox.log" 2>&1 &
  pids+=($!)
fi
# The tray, up once its panel exists. On a busy machine trayer can lose a race
# with the new display and quit at once: then it is started again, a few times.
for attempt in 1 2 3 4 5; do
  ((attempt == 1)) || sleep 0.5
  DISPLAY=$display trayer --edge bottom --align right --widthtype request --height 26 --tint 0x303030 \
    --transparent true --alpha 0 >>"$out/trayer.log" 2>&1 &
  tray=$!
  pids+=($tray)
  for _ in $(seq 300); do
    tray_shown "$display" && break
    kill -0 "$tray" 2>/dev/null || break
    sleep 0.1
  done
  tray_shown "$display" && break
  # One tray at a time: a slow one is not left to race the next for the tray.
  kill "$tray" 2>/dev/null || true
done
tray_shown "$display" || { cat "$out/trayer.log"; echo "FAIL: trayer did not show its panel" >&2; exit 1; }

status=0
unshare --mount --propagation private "$0" --in-root "$tmp/root" "$display" "$out" || status=$?
echo "installed and started in $((SECONDS - start)) s"
exit $status
