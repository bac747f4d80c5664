#!/usr/bin/env bash
# The two .debs of a Linux build tree: cpack makes vantrel (the window) and vantrel-cli
# (the console program); each holds its part of the installation and nothing else, its
# control data asks for what it needs (the console's no Qt), lintian finds no error or
# warning in it (when lintian is installed: scripts/setup installs it), the desktop
# entry, metainfo and man pages pass their validators, and both programs answer
# --version and --help without a display after being unpacked into a throw-away root.
# BUILD is how the tree was built: "hardened" (every flag of cmake/Hardening.cmake: its
# programs must pass hardening-check), "sanitized" (its programs also need the
# sanitizers' runtimes) or "plain".
#   DebPackageTest.sh CPACK BUILD_DIR VERSION BUILD
set -uo pipefail
cpack="$1" build="$2" version="$3" kind="${4:-plain}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The programs run only in the test LAN, even for --version.
if [ "${VANTREL_TESTLAN:-}" != 1 ]; then
  [ "${VANTREL_REQUIRE_LAN:-}" = 1 ] && { echo "FAIL: not in the test LAN (scripts/testlan)" >&2; exit 1; }
  echo "skipped: runs the programs, so only inside scripts/testlan"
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
arch=$(dpkg --print-architecture)
made=$(cd "$work/out" && ls *.deb 2>/dev/null | sort | tr '\n' ' ')
[ "$made" = "vantrel-cli_${version}_$arch.deb vantrel_${version}_$arch.deb " ] \
  || { echo "FAIL: expected the two .debs, got: $made" >&2; exit 1; }
window="$work/out/vantrel_${version}_$arch.deb"
cli="$work/out/vantrel-cli_${version}_$arch.deb"

# --- what each holds: exactly these files ---------------------------------------------
app_id=org.vantrel.Vantrel
window_files=(/usr/bin/vantrel /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml
              /usr/share/man/man1/vantrel.1.gz /usr/share/doc/vantrel/copyright /usr/share/doc/vantrel/changelog.gz)
for size in 16 24 32 48 64 128 256; do window_files+=("/usr/share/icons/hicolor/${size}x$size/apps/vantrel.png"); done
[ -f "$build/res/hicolor/scalable/apps/vantrel.svg" ] && window_files+=(/usr/share/icons/hicolor/scalable/apps/vantrel.svg)
cli_files=(/usr/bin/vantrel-cli /usr/share/man/man1/vantrel-cli.1.gz /etc/xdg/vantrel/vantrel.conf
           /usr/share/doc/vantrel-cli/copyright /usr/share/doc/vantrel-cli/changelog.gz)

check_files() {   # DEB FILE...
  local deb="$1" name; shift
  name=$(basename "$deb")
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/has"
  printf '%s\n' "$@" | sort >"$work/wants"
  comm -13 "$work/has" "$work/wants" | while IFS= read -r file; do echo "FAIL: $name lacks $file" >&2; done
  comm -23 "$work/has" "$work/wants" | while IFS= read -r file; do echo "FAIL: $name has unexpected $file" >&2; done
  cmp -s "$work/has" "$work/wants" || failures=$((failures + 1))
  # Every file root's, none writable by others; the programs executable.
  dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 ~ /^.{8}w/ {print "FAIL: '"$name"': " $1, $2, $6; bad = 1}
                            END {exit bad}' >&2 || failures=$((failures + 1))
}
check_files "$window" "${window_files[@]}"
check_files "$cli" "${cli_files[@]}"

# --- control data ----------------------------------------------------------------------
field() { dpkg-deb -f "$1" "$2"; }
relations() { echo ",$(field "$1" "$2" | tr -d ' '),"; }
for deb in "$window" "$cli"; do
  name=$(basename "$deb" "_${version}_$arch.deb")
  echo "$name: Depends: $(field "$deb" Depends)"
  [ "$(field "$deb" Package)" = "$name" ] || fail "$name: Package is '$(field "$deb" Package)'"
  [ "$(field "$deb" Version)" = "$version" ] || fail "$name: Version is '$(field "$deb" Version)', not $version"
  [ "$(field "$deb" Architecture)" = "$arch" ] || fail "$name: Architecture is '$(field "$deb" Architecture)'"
  [ -n "$(field "$deb" Maintainer)" ] && [ "$(field "$deb" Section)" = net ] || fail "$name: Maintainer or Section"
  # A synopsis and an extended description, no line of it longer than 80.
  description=$(field "$deb" Description)
  [ "$(wc -l <<<"$description")" -ge 2 ] || fail "$name: no extended description"
  long=$(awk 'length > 80' <<<"$description")
  [ -z "$long" ] || fail "$name: description lines over 80 characters: $long"
  [[ "$(relations "$deb" Depends)" == *,libc6\ \(* || "$(relations "$deb" Depends)" == *,libc6\(* ]] \
    || fail "$name: Depends lacks libc6"
done
window_depends=$(relations "$window" Depends) cli_depends=$(relations "$cli" Depends)
[[ "$window_depends" == *",vantrel-cli(=$version),"* ]] || fail "vantrel does not depend on this vantrel-cli"
[[ "$window_depends" == *",fonts-nanum|fonts-noto-cjk|fonts-unfonts-core,"* ]] || fail "vantrel lacks the Hangul fonts"
[[ "$window_depends" == *,libqt6widgets6* ]] || fail "vantrel lacks the Qt libraries dpkg-shlibdeps finds"
[[ "$(relations "$window" Recommends)" == *,xdg-utils,* ]] || fail "vantrel does not recommend xdg-utils"
# The console program: the C and C++ runtimes, nothing of Qt or of the window.
for package in $(tr ',|' '\n\n' <<<"$cli_depends" | sed 's/(.*//' | grep .); do
  case "$package" in
    libc6 | libgcc-s1 | libstdc++6) ;;
    libasan[0-9]* | libubsan[0-9]* | libtsan[0-9]*) [ "$kind" = sanitized ] || fail "vantrel-cli depends on $package" ;;
    *) fail "vantrel-cli depends on $package" ;;
  esac
done
dpkg-deb --ctrl-tarfile "$cli" | tar -xO ./conffiles 2>/dev/null | grep -qxF /etc/xdg/vantrel/vantrel.conf \
  || fail "the settings file is not a conffile of vantrel-cli"

# --- lintian, as pedantic as it gets: no error, no warning -----------------------------
if command -v lintian >/dev/null; then
  # Root is the test's user here; lintian only notes that it would rather not be.
  lintian --pedantic --tag-display-limit 0 "$window" "$cli" >"$work/lintian" 2>"$work/lintian.err"
  cat "$work/lintian"
  grep -E '^[EW]: ' "$work/lintian" >/dev/null && fail "lintian reports errors or warnings"
  grep -v 'running with root privileges' "$work/lintian.err" | grep . >&2 && fail "lintian failed"
else
  echo "lintian is not installed: its checks are left out (scripts/setup installs it)"
fi

# --- unpacked into a throw-away root ---------------------------------------------------
root="$work/root"
for deb in "$window" "$cli"; do
  dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }
done
cmp -s "$root/etc/xdg/vantrel/vantrel.conf" "$source_dir/settings/vantrel.conf" || fail "installed settings differ"
for doc in vantrel vantrel-cli; do
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/$doc/copyright" || fail "$doc: copyright is not machine-readable"
  zcat "$root/usr/share/doc/$doc/changelog.gz" | head -n1 | grep -qxF "$doc ($version) unstable; urgency=medium" \
    || fail "$doc: the change log does not start with this version"
done

# No display of any kind: the options are answered before the window system starts.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for program in vantrel vantrel-cli; do
  out=$("${headless[@]}" "$root/usr/bin/$program" --version 2>"$work/err"); status=$?
  [ "$status" -eq 0 ] || fail "$program --version exit $status: $(cat "$work/err")"
  [ "$out" = "$program $version" ] || fail "$program --version printed '$out'"
  out=$("${headless[@]}" "$root/usr/bin/$program" --help 2>/dev/null); status=$?
  [ "$status" -eq 0 ] && [[ "$out" == [Uu]sage:* ]] || fail "$program --help exit $status, printed '${out:0:60}'"
  "${headless[@]}" "$root/usr/bin/$program" --no-such-option >/dev/null 2>"$work/err"; status=$?
  [ "$status" -eq 2 ] && [ -s "$work/err" ] || fail "$program: an unknown option gave exit $status"
done

# The hardening Debian asks for. Its control-flow check fails Debian's own programs too.
if [ "$kind" = hardened ]; then
  if command -v hardening-check >/dev/null; then
    hardening-check --nocfprotection "$root/usr/bin/vantrel" "$root/usr/bin/vantrel-cli" || fail "hardening-check"
  else
    echo "hardening-check is not installed: left out (scripts/setup installs devscripts)"
  fi
fi

# --- validators ------------------------------------------------------------------------
entry="$root/usr/share/applications/$app_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
# The window's X11 class is its application name (platform/qt/QtMain.cpp): the entry names it.
grep -qxF StartupWMClass=Vantrel "$entry" || fail "the desktop entry's StartupWMClass is not the window's class"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
for page in vantrel vantrel-cli; do
  gz="$root/usr/share/man/man1/$page.1.gz"
  warnings=$(zcat "$gz" | LC_ALL=C groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
  # Made without a name or time in the gzip header, so the same sources give the same bytes.
  [ "$(od -An -tu4 -j4 -N4 "$gz" | tr -d ' ')" = 0 ] || fail "man page $page: gzip header has a time"
done
zcat "$root/usr/share/man/man1/vantrel.1.gz" | grep -q '^\.BR vantrel\\-cli (1)' || fail "vantrel(1) does not point to vantrel-cli(1)"
zcat "$root/usr/share/man/man1/vantrel-cli.1.gz" | grep -q '^\.BR vantrel (1)' || fail "vantrel-cli(1) does not point to vantrel(1)"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package checks passed"
