#!/usr/bin/env bash
# Installs a finished build into a temporary prefix and checks what a desktop
# reads there: the desktop entry and the AppStream data pass their
# validators, the entry's program and icon are installed (the icon in every
# size its folder names), and so are the module, the catalogues and the
# connector script.
#   installed_files.sh <build dir> <source dir>
# Exit 77 (skipped) where a validator is missing, except with CI=true.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

for tool in desktop-file-validate appstreamcli python3; do
  if ! command -v "$tool" >/dev/null; then
    if [[ "${CI:-}" == "true" ]]; then
      echo "FAIL: $tool is not installed (scripts/install-deps.sh --test installs it)" >&2
      exit 1
    fi
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

prefix=$(mktemp -d /tmp/quorent-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null
cd "$prefix/usr"
faults=0
fault() {
  echo "FAIL: $*" >&2
  faults=$((faults + 1))
}

mapfile -t entries < <(ls share/applications/*.desktop 2>/dev/null)
((${#entries[@]} == 1)) || fault "one desktop entry expected in share/applications, found ${#entries[@]}"
mapfile -t metainfo < <(ls share/metainfo/*.metainfo.xml 2>/dev/null)
((${#metainfo[@]} == 1)) || fault "one AppStream file expected in share/metainfo, found ${#metainfo[@]}"
((faults == 0)) || exit 1
entry=${entries[0]}

desktop-file-validate "$entry" || fault "desktop-file-validate refuses $entry"
appstreamcli validate --no-net "${metainfo[0]}" || fault "appstreamcli refuses ${metainfo[0]}"

# The entry, the AppStream data and the program agree on names.
id=$(basename "$entry" .desktop)
grep -q "<id>$id</id>" "${metainfo[0]}" || fault "the AppStream id is not the entry's name $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
  fault "the AppStream data does not launch $id.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
program=${exec_line%% *}
[[ -x "bin/$program" ]] || fault "the entry starts $program, which is not installed in bin/"
# The program names its entry (Wayland finds its windows' icon by it).
python3 - "bin/$program" "$id" <<'EOF' || fault "bin/$program does not name its desktop entry $id"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if sys.argv[2].encode("utf-16-le") in data else 1)
EOF
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -s "share/icons/hicolor/scalable/apps/$icon.svg" ]] || fault "no scalable icon $icon.svg"

# Every PNG has the size its folder names.
python3 - "$icon" <<'EOF' || faults=$((faults + 1))
import glob, struct, sys
icon = sys.argv[1]
pngs = sorted(glob.glob(f"share/icons/hicolor/*x*/apps/{icon}.png"))
bad = []
for path in pngs:
    folder = path.split("/")[3]
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        bad.append(f"{path}: not a PNG")
        continue
    width, height = struct.unpack(">II", head[16:24])
    if f"{width}x{height}" != folder:
        bad.append(f"{path}: {width}x{height}")
sizes = {p.split("/")[3] for p in pngs}
for wanted in ("16x16", "32x32", "48x48", "128x128", "256x256"):
    if wanted not in sizes:
        bad.append(f"no {wanted} icon")
for line in bad:
    print("FAIL:", line, file=sys.stderr)
sys.exit(1 if bad else 0)
EOF

# What the program reads at run time, where it looks for it.
[[ -n "$(find lib -name quorent-speech.so -path '*/quorent/*')" ]] || fault "no speech module in lib/…/quorent/"
[[ -s share/quorent/quorent-mcp.js ]] || fault "no connector script in share/quorent/"
for ts in "$source"/translations/quorent_*.ts; do
  qm=share/quorent/translations/$(basename "$ts" .ts).qm
  [[ -s "$qm" ]] || fault "no catalogue $qm"
done

((faults == 0)) || exit 1
echo "installed files: all present and valid"
