#!/usr/bin/env bash
# The .zip of a Windows build tree: cpack makes it, and it holds one folder with the
# program, its settings file and the Windows read-me, and nothing else.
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
for file in vantrel.exe vantrel.conf README-Windows.txt; do
  grep -qxF "$top/$file" "$work/files" || fail "missing $top/$file"
done
while IFS= read -r file; do
  case "$file" in
    "$top"/vantrel.exe | "$top"/vantrel-cli.exe | "$top"/vantrel.conf | "$top"/README-Windows.txt) ;;
    *) fail "unexpected file $file" ;;
  esac
done <"$work/files"

cmp -s "$work/x/$top/vantrel.conf" "$source_dir/app/vantrel.conf" || fail "packed settings differ"
readme="$work/x/$top/README-Windows.txt"
head -n1 "$readme" | grep -qF "Vantrel $version" || fail "the read-me does not name the version"
grep -q 'UDP port 8911' "$readme" || fail "the read-me has no firewall note"
[ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] || fail "the read-me has lines without CRLF"
[ "$(head -c2 "$work/x/$top/vantrel.exe")" = MZ ] || fail "vantrel.exe is no Windows program"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "package checks passed"
