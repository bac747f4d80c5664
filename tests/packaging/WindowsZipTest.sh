#!/usr/bin/env bash
# The .zip of a Windows build tree: cpack makes it, and it holds one folder with the
# two programs, their settings file and the Windows read-me, and nothing else; each
# program has its version resource and the image's hardening marks.
#   WindowsZipTest.sh CPACK BUILD_DIR VERSION
set -uo pipefail
cpack="$1" build="$2" version="$3"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
zip="$work/out/vantrel-$version-windows-x64.zip"
[ -f "$zip" ] || { echo "FAIL: no $zip; made: $(ls "$work/out")" >&2; exit 1; }
echo "package: $(basename "$zip"), $(stat -c %s "$zip") bytes"

mkdir "$work/x"
(cd "$work/x" && cmake -E tar xf "$zip") || { echo "FAIL: cannot unpack" >&2; exit 1; }
top="vantrel-$version-windows-x64"
(cd "$work/x" && find . -type f | sed 's|^\./||' | sort) >"$work/files"
cat "$work/files"
for file in vantrel.exe vantrel-cli.exe vantrel.conf README-Windows.txt; do
  grep -qxF "$top/$file" "$work/files" || fail "missing $top/$file"
done
while IFS= read -r file; do
  case "$file" in
    "$top"/vantrel.exe | "$top"/vantrel-cli.exe | "$top"/vantrel.conf | "$top"/README-Windows.txt) ;;
    *) fail "unexpected file $file" ;;
  esac
done <"$work/files"

cmp -s "$work/x/$top/vantrel.conf" "$source_dir/settings/vantrel.conf" || fail "packed settings differ"
readme="$work/x/$top/README-Windows.txt"
head -n1 "$readme" | grep -qF "Vantrel $version" || fail "the read-me does not name the version"
grep -q 'UDP port 8911' "$readme" || fail "the read-me has no firewall note"
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "the read-me has lines without CRLF"
grep -qF 'vantrel-cli.exe --help' "$readme" || fail "the read-me does not cover vantrel-cli.exe"
grep -qi 'not signed' "$readme" || fail "the read-me does not say that the programs are not signed"

# Each program: a Windows program with its own version resource (its name in UTF-16, as
# the resource holds it) and the image marks of address-space randomisation and no-execute.
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
[ -n "$objdump" ] || fail "x86_64-w64-mingw32-objdump is missing (scripts/setup installs the toolchain)"
for exe in vantrel.exe vantrel-cli.exe; do
  file="$work/x/$top/$exe"
  [ "$(head -c2 "$file")" = MZ ] || fail "$exe is no Windows program"
  strings -el "$file" | grep -qxF "$exe" || fail "$exe has no version resource naming it"
  strings -el "$file" | grep -qxF "$version.0.0" || fail "$exe has no file version $version.0.0"
  if [ -n "$objdump" ]; then
    marks=$("$objdump" -p "$file" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
    for mark in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
      grep -q "$mark" <<<"$marks" || fail "$exe lacks $mark"
    done
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package checks passed"
