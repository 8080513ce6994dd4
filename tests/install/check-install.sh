#!/usr/bin/env bash
# Installs the built program into a temporary DESTDIR and checks what a desktop expects: the command,
# the program with its modules in one folder, the desktop entry, icons and AppStream data (valid
# when the validators are there), and that the installed program, whose folder it may not write, keeps
# its data in the per-user location.
# Usage: check-install.sh BUILD_DIR PREFIX APP_ID BINDIR PRIVATE_DIR DATADIR
set -euo pipefail
build=$1 prefix=$2 appid=$3 bindir=$4 privdir=$5 datadir=$6

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$work/dest cmake --install "$build" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
root=$work/dest$prefix

for f in "$bindir/html-pelvo" "$privdir/html-pelvo" "$privdir/libpelvo_gui.so" "$privdir/libpelvo_preview.so" \
  "$privdir/libpelvo_mail.so" \
  "$datadir/applications/$appid.desktop" "$datadir/metainfo/$appid.metainfo.xml" \
  "$datadir/icons/hicolor/scalable/apps/html-pelvo.svg" \
  "$datadir/icons/hicolor/48x48/apps/html-pelvo.png" "$datadir/icons/hicolor/128x128/apps/html-pelvo.png" \
  "$datadir/icons/hicolor/256x256/apps/html-pelvo.png"; do
  [ -e "$root/$f" ] || fail "not installed: $prefix/$f"
done
# The command is a relative link, so the installed tree can be moved (and DESTDIR taken away).
[ -L "$root/$bindir/html-pelvo" ] || fail "$bindir/html-pelvo is not a link"
[[ "$(readlink "$root/$bindir/html-pelvo")" != /* ]] || fail "$bindir/html-pelvo links to an absolute path"
# The modules lie beside the program the link reaches, where the program looks for it.
[ "$(dirname "$(readlink -f "$root/$bindir/html-pelvo")")" = "$(readlink -f "$root/$privdir")" ] ||
  fail "the command does not reach $privdir/html-pelvo"

# The command answers without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/$bindir/html-pelvo" --version)
[ "$version" = "HTML-pelvó 1.5" ] || fail "--version printed: $version"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/$datadir/applications/$appid.desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/$datadir/metainfo/$appid.metainfo.xml" || fail "appstreamcli validate"
else
  echo "appstreamcli not installed: AppStream data not validated"
fi
grep -q '^Exec=html-pelvo %F$' "$root/$datadir/applications/$appid.desktop" || fail "Exec line"
for type in text/html application/x-php text/css text/javascript application/xml text/plain; do
  grep -q "^MimeType=.*$type;" "$root/$datadir/applications/$appid.desktop" || fail "MIME type $type missing"
done

# The installed program started by a user who may not write its folder: the data goes to the user's
# data location. Root writes anywhere, so root checks this as "nobody".
home=$work/home
mkdir -p "$home/runtime"
chmod -R 777 "$home"
chmod 700 "$home/runtime"
run=()
if [ "$(id -u)" -eq 0 ]; then
  if ! command -v setpriv >/dev/null || ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    echo "SKIPPED the data location check: no way to run as another user"
    exit 0
  fi
  chown 65534:65534 "$home/runtime"
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod a-w "$root/$privdir"
fi
output=$(env -u PELVO_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/share" \
  XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home" QT_QPA_PLATFORM=offscreen \
  PELVO_EXIT_WHEN_IDLE=1 timeout 120 "${run[@]}" "$root/$bindir/html-pelvo" 2>&1) || fail "the installed program: $output"
[[ "$output" == *"idle after"* ]] || fail "the installed program did not start up: $output"
[ -f "$home/share/html-pelvo/Adatok/beallitasok.cfg" ] || fail "no settings in the user's data location: $(find "$home" | head -20)"
for sub in Adatok Sablonok Webhelyek JavaScript; do
  [ -d "$home/share/html-pelvo/$sub" ] || fail "no $sub in the user's data location"
  [ ! -e "$root/$privdir/$sub" ] || fail "$sub written beside the installed program"
done
echo "installed and checked under $prefix"
