#!/usr/bin/env bash
# The .deb of a Linux build tree: cpack makes it, it holds the installation and nothing
# else, its control data asks for the libraries and the Hangul font, the desktop entry
# and metainfo pass their validators, and its program answers --version and --help
# without a display after being unpacked into a throw-away root.
#   DebPackageTest.sh CPACK BUILD_DIR VERSION
set -uo pipefail
cpack="$1" build="$2" version="$3"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The program runs only in the test LAN, even for --version.
if [ "${VANTREL_TESTLAN:-}" != 1 ]; then
  [ "${VANTREL_REQUIRE_LAN:-}" = 1 ] && { echo "FAIL: not in the test LAN (scripts/testlan)" >&2; exit 1; }
  echo "skipped: runs the program, so only inside scripts/testlan"
  exit 77
fi
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli groff; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got: ${debs[*]}" >&2; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- what it holds -------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
app_id=org.vantrel.Vantrel
expected=(/usr/bin/vantrel /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml
          /usr/share/man/man1/vantrel.1 /etc/xdg/vantrel/vantrel.conf)
for size in 16 24 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x$size/apps/vantrel.png"); done
[ -f "$build/res/hicolor/scalable/apps/vantrel.svg" ] && expected+=(/usr/share/icons/hicolor/scalable/apps/vantrel.svg)
for file in "${expected[@]}"; do
  grep -qxF "$file" "$work/files" || fail "missing $file"
done
# Nothing else: no test program, library or header of the build tree slipped in.
while IFS= read -r file; do
  case "$file" in
    /usr/bin/vantrel | /usr/bin/vantrel-cli | /usr/share/icons/hicolor/*/apps/vantrel.* | \
    /usr/share/applications/$app_id.desktop | /usr/share/metainfo/$app_id.metainfo.xml | \
    /usr/share/man/man1/vantrel.1 | /etc/xdg/vantrel/vantrel.conf) ;;
    *) fail "unexpected file $file" ;;
  esac
done <"$work/files"

# --- control data --------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
echo "Depends: $(field Depends)"
[ "$(field Package)" = vantrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] && [ -n "$(field Section)" ] \
  || fail "Maintainer, Description or Section missing"
depends=",$(field Depends | tr -d ' '),"
[[ "$depends" == *,fonts-nanum,* ]] || fail "Depends lacks the Hangul font"
[[ "$depends" == *,libqt6widgets6* ]] || fail "Depends lacks the Qt libraries dpkg-shlibdeps finds"
[[ "$depends" == *,libc6* ]] || fail "Depends lacks libc6"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles 2>/dev/null | grep -qxF /etc/xdg/vantrel/vantrel.conf \
  || fail "the settings file is not a conffile"

# --- unpacked into a throw-away root -------------------------------------------------
root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x" >&2; exit 1; }
cmp -s "$root/etc/xdg/vantrel/vantrel.conf" "$source_dir/app/vantrel.conf" || fail "installed settings differ"

# No display of any kind: the options are answered before the window system starts.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out=$("${headless[@]}" "$root/usr/bin/vantrel" --version 2>"$work/err"); status=$?
[ "$status" -eq 0 ] || fail "--version exit $status: $(cat "$work/err")"
[ "$out" = "vantrel $version" ] || fail "--version printed '$out'"
out=$("${headless[@]}" "$root/usr/bin/vantrel" --help 2>/dev/null); status=$?
[ "$status" -eq 0 ] && [[ "$out" == Usage:* ]] || fail "--help exit $status, printed '${out:0:60}'"
"${headless[@]}" "$root/usr/bin/vantrel" --no-such-option >/dev/null 2>"$work/err"; status=$?
[ "$status" -eq 2 ] && [ -s "$work/err" ] || fail "an unknown option gave exit $status"

# --- validators ----------------------------------------------------------------------
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
warnings=$(LC_ALL=C groff -man -ww -z "$root/usr/share/man/man1/vantrel.1" 2>&1)
[ -z "$warnings" ] || fail "man page: $warnings"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package checks passed"
