#!/usr/bin/env bash
# Builds the Debian package from the existing build (cpack installs, it compiles nothing) and checks it: its
# files are the stripped install tree's plus the package's own documents, its control fields, that it
# depends on the packages owning what the program loads at run time and on nothing only the tests use, and
# lintian's errors. Where CI is set (a throwaway machine, as root) it also installs the package with apt-get,
# starts the installed program as an ordinary user, purges the package and checks that nothing of it remains.
# Usage: check-package.sh BUILD_DIR VERSION DEB_VERSION PRIVATE_DIR (the program's folder, under /usr)
set -euo pipefail
build=$1 version=$2 debversion=$3 privdir=/usr/$4
package=html-pelvo

work=$(mktemp -d)
installed=0 user=""
cleanup() {
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >/dev/null 2>&1 ||
      dpkg --purge "$package" >/dev/null 2>&1 || echo "could not purge $package: remove it by hand" >&2
  fi
  if [ -n "$user" ]; then userdel -f "$user" 2>/dev/null || echo "could not remove the user $user" >&2; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

arch=$(dpkg --print-architecture)
deb=$work/cpack/${package}_${debversion}_${arch}.deb
(cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$work/cpack")"

# The files: the install tree under the package's prefix, plus the copyright file and the changelog.
DESTDIR=$work/tree cmake --install "$build" --prefix /usr --strip >"$work/install.log" ||
  { cat "$work/install.log"; fail "install"; }
dpkg-deb -x "$deb" "$work/pkg"
# Type, mode (not of folders: those follow the umask of whoever installs) and link target of every entry.
listing() { (cd "$1" && find . -mindepth 1 \( -type d -printf 'd %p\n' -o -printf '%y %m %p %l\n' \) | sort); }
docs=./usr/share/doc/$package
listing "$work/tree" >"$work/tree.list"
listing "$work/pkg" | grep -v -x -F -e "d ./usr/share/doc" -e "d $docs" -e "f 644 $docs/copyright " \
  -e "f 644 $docs/changelog.Debian.gz " >"$work/pkg.list" || true
diff -u "$work/tree.list" "$work/pkg.list" ||
  fail "the package's files differ from the install tree (- tree, + package)"
diff -r --no-dereference "$work/tree" "$work/pkg" -x doc >/dev/null ||
  fail "a file's bytes differ from the install tree"
[ "$(listing "$work/pkg" | grep -c " $docs/")" = 2 ] ||
  fail "the copyright file or changelog is missing: $(ls -l "$work/pkg/$docs")"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$work/pkg/$docs/copyright" ||
  fail "the copyright file is not in the machine-readable format"
changelog_head=$(gzip -dc "$work/pkg/$docs/changelog.Debian.gz" | head -1)
[[ "$changelog_head" == "$package ($debversion) "* ]] ||
  fail "the changelog's last entry is not $debversion: $changelog_head"
# Every entry belongs to root, and every program and module is stripped.
if dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | grep -v ' root/root '; then fail "entries not owned by root/root"; fi
while IFS= read -r -d '' f; do
  [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  if readelf -S --wide "$f" | grep -E '\.symtab|\.debug_'; then fail "not stripped: ${f#"$work/pkg"}"; fi
done < <(find "$work/pkg" -type f -print0)

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$debversion" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
for f in Section Priority Maintainer Description; do [ -n "$(field $f)" ] || fail "no $f field"; done
# The long description holds an English and a Hungarian paragraph.
description=$(field Description)
[[ "$description" == *" edits HTML"* && "$description" == *"szerkesztő kézzel írt weblapokhoz"* ]] ||
  fail "the description lacks its English or Hungarian paragraph: $description"

# The dependencies. A package that owns something the program loads without linking it must be a dependency
# (or one of a dependency's own); the libraries it links come from dpkg-shlibdeps.
depends=$(field Depends) recommends=$(field Recommends)
names() { tr ',|' '\n\n' | sed -E 's/^ *//; s/[ :(].*//' | grep -v '^$' | sort -u; }
direct=$(names <<<"$depends")
indirect=$( (dpkg-query -W -f='${Depends},${Pre-Depends}\n' $direct 2>/dev/null || true) | names)
plugins=$(dirname "$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)")")
# path | why the program needs it | in Depends, or only in Recommends
needs="/usr/share/qt6/translations/qtbase_hu.qm|Qt's own dialogs and buttons in Hungarian|depends
/usr/share/wine/fonts/wingding.ttf|the character table's symbol grid|depends
/usr/lib/qt6/libexec/QtWebEngineProcess|the preview's browser process|depends
$plugins/platforms/libqxcb.so|the window on X11|depends
$plugins/imageformats/libqgif.so|GIF pictures in the image dialog|depends
$plugins/imageformats/libqjpeg.so|JPEG pictures in the image dialog|depends
$plugins/imageformats/libqwebp.so|WebP pictures in the image dialog|recommends
/usr/share/hunspell/hu_HU.dic|the Hungarian spelling check|recommends"
# One dpkg -S for all: each call reads the whole file database.
declare -A owner
while IFS= read -r line; do
  owner[${line#*: }]=${line%%[:,]*}
done < <(cut -d'|' -f1 <<<"$needs" | xargs dpkg -S 2>/dev/null | grep -v '^diversion' || true)
while IFS='|' read -r path why kind; do
  [ -e "$path" ] || fail "$path ($why) is not on this machine: the table above needs updating"
  p=${owner[$path]:-}
  [ -n "$p" ] || fail "no package owns $path ($why)"
  if [ "$kind" = recommends ]; then
    grep -qx "$p" < <(names <<<"$recommends, $depends") || fail "$p ($why) is not recommended"
  else
    grep -qx "$p" < <(printf '%s\n%s\n' "$direct" "$indirect") || fail "$p ($why) is not a dependency"
  fi
done <<<"$needs"
for p in $direct $(names <<<"$recommends"); do
  case $p in
    *-dev | python3* | xvfb | xauth | imagemagick | poppler-utils | clang* | cmake | ninja-build | g++)
      fail "$p is needed only to build or test, not to run" ;;
  esac
done

if command -v lintian >/dev/null; then
  # lintian leaves files in its temporary folder.
  TMPDIR=$work lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports an error"; }
  grep -v '^running with root privileges' "$work/lintian.log" || true
else
  echo "lintian not installed: the package was not checked by it"
fi

if [ -z "${CI:-}" ]; then
  echo "package checked (set CI to also install it into this machine)"
  exit 0
fi

# Installing into this machine. A developer's own install is never touched: the test goes on only when
# the package is not installed and none of its files lies where it would go.
[ "$(id -u)" -eq 0 ] || fail "CI is set: the install check needs root"
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
  echo "SKIPPED the install check: $package is already on this machine ($status)"
  exit 0
fi
while read -r type path; do
  if [ "$type" != d ] && { [ -e "${path#.}" ] || [ -L "${path#.}" ]; }; then
    echo "SKIPPED the install check: ${path#.} is already there"
    exit 0
  fi
done < <(listing "$work/pkg" | cut -d' ' -f1,3)

chmod 755 "$work" "$work/cpack" # apt fetches the file as its own user
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
[ "$(dpkg-query -W -f='${Status}' "$package")" = "install ok installed" ] || fail "not installed after apt-get"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY html-pelvo --version)
[ "$answer" = "HTML-pelvó $version" ] || fail "html-pelvo --version printed: $answer"

# A start by an ordinary user of its own, in a clean environment with its own home and runtime folder: the
# program may not write its folder, so its data goes to the user's data location.
home=$work/home
mkdir -p "$home/runtime"
useradd --no-create-home --home-dir "$home" --shell /bin/sh --user-group "pelvo-pkgtest-$$"
user=pelvo-pkgtest-$$
chown -R "$user:" "$home"
chmod 700 "$home/runtime"
output=$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen PELVO_EXIT_WHEN_IDLE=1 \
  timeout 120 setpriv --reuid="$user" --regid="$user" --init-groups /usr/bin/html-pelvo 2>&1) ||
  fail "the installed program: $output"
[[ "$output" == *"idle after"* ]] || fail "the installed program did not start up: $output"
[ -f "$home/.local/share/$package/Adatok/beallitasok.cfg" ] ||
  fail "no settings in ~/.local/share/$package: $(find "$home" | head -20)"
extra=$(comm -13 <(dpkg -L "$package" | sort) <(find "$privdir" | sort))
[ -z "$extra" ] || fail "written beside the installed program: $extra"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "$package" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get purge"; }
installed=0
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "still known to dpkg after the purge: $status"
# Every file and link of the package is gone, and its own folders; the folders it shares stay.
left=$(listing "$work/pkg" | awk '$1 != "d" { print substr($3, 2) }' | while read -r p; do
  if [ -e "$p" ] || [ -L "$p" ]; then echo "$p"; fi
done)
for d in "$privdir" /usr/share/doc/$package; do
  if [ -e "$d" ]; then left+=" $d"; fi
done
[ -z "$left" ] || fail "left behind by the purge: $left"
echo "package built, installed as $(basename "$deb"), started and purged"
