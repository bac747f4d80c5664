#!/usr/bin/env bash
# The Windows installer, installed and removed under Wine in a prefix of its own, as a
# user with earlier settings and a change log of their own would: an older package first,
# then this tree's, which replaces it, then the older one again, which must not; then the
# uninstall.
#   WindowsInstallerTest.sh CMAKE BUILD_DIR VERSION
# After each install: the four files in Program Files\Vantrel (the shipped settings file
# as it is in the source), the Start-menu shortcut to vantrel.exe, one entry in Installed
# apps with its version, publisher and folder, vantrel-cli.exe's folder once on the
# system PATH, and vantrel-cli found through it by a new Command Prompt. After the
# uninstall: none of these left, the user's own files untouched.
set -uo pipefail
cmake="$1" build="$2" version="$3"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
package_version="$version.0"
older_version=0.9.0

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-msi.XXXXXX")
export WINEPREFIX="$work/prefix"
cleanup() {
  wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own, and no desktop entries made from the shortcut (Wine's menu builder
# would write them into the Linux home).
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"

# This tree's package, as its target makes it, and an older one of the same programs.
msi="$build/vantrel-$version-windows-x64.msi"
"$cmake" --build "$build" --target msi >"$work/msi.log" 2>&1 || { cat "$work/msi.log" >&2; echo "FAIL: target msi" >&2; exit 1; }
[ -f "$msi" ] || { echo "FAIL: the target msi made no $msi" >&2; exit 1; }
echo "package: $(basename "$msi"), $(stat -c %s "$msi") bytes"
older="$work/vantrel-$older_version.msi"
"$cmake" -DVERSION=$older_version -DOUTPUT="$older" -DSTAGE="$work/older" -P "$build/packaging/make-msi.cmake" \
  >"$work/older.log" 2>&1 || { cat "$work/older.log" >&2; echo "FAIL: older package" >&2; exit 1; }

wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; echo "FAIL: wineboot" >&2; exit 1; }

# Windows texts come back with CRLF.
windows() { wine "$@" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/Vantrel"
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The user's own files, where the programs keep them: they must outlive every step.
app_data=$(unix_path "$(windows cmd /c echo %APPDATA%)")
local_app_data=$(unix_path "$(windows cmd /c echo %LOCALAPPDATA%)")
[ -d "$app_data" ] && [ -d "$local_app_data" ] || { echo "FAIL: no user folders ($app_data, $local_app_data)" >&2; exit 1; }
user_files=("$app_data/Vantrel/vantrel.conf" "$app_data/Vantrel/window.conf" "$local_app_data/Vantrel/changes.csv")
mkdir -p "$app_data/Vantrel" "$local_app_data/Vantrel"
printf 'language = en\r\ntimeout = 7\r\n' >"${user_files[0]}"
printf 'interface = lan0\r\n' >"${user_files[1]}"
printf 'time,mac,result\r\n2026-12-30T10:00:00,02:56:44:00:00:01,OK\r\n' >"${user_files[2]}"
mkdir "$work/user-copy"
for file in "${user_files[@]}"; do cp "$file" "$work/user-copy/$(basename "$file")"; done
check_user_files() {
  for file in "${user_files[@]}"; do
    cmp -s "$file" "$work/user-copy/$(basename "$file")" || fail "$1: the user's $(basename "$file") is gone or changed"
  done
}

# Installed apps: the values of each entry whose DisplayName is Vantrel, one
# "KEY|NAME|VALUE" line each.
vantrel_entries() {
  windows reg query "$uninstall_key" /s | awk '
    /^HKEY_/ { key = $0; next }
    /^    / { sub(/^    /, ""); name = $1; value = $0
              sub(/^[^ ]+ +[^ ]+ */, "", value); values[key, name] = value; keys[key] = 1 }
    END { for (k in keys) if (values[k, "DisplayName"] == "Vantrel")
            for (pair in values) { split(pair, part, SUBSEP); if (part[1] == k) print k "|" part[2] "|" values[pair] } }'
}
# One value of the entries that vantrel_entries wrote to $work/entries.
entry_value() { grep -F "|$1|" "$work/entries" | head -n1 | cut -d'|' -f3-; }
system_path() { windows reg query "$environment_key" /v PATH | sed -n 's/^ *PATH *REG_[A-Z_]* *//p'; }
# Where the shortcut may be: the all-users Start menu, which Windows gives a per-machine
# package; Wine 8 puts it in the user's own (its ProgramMenuFolder is always the user's).
shortcuts=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantrel.lnk"
           "$app_data/Microsoft/Windows/Start Menu/Programs/Vantrel.lnk")

# The files each package packs: stripping stamps a program with the time it ran, so the
# two packages' programs differ by that stamp.
packed_files() {   # VERSION
  if [ "$1" = "$older_version" ]; then echo "$work/older/files"; else echo "$build/packaging/msi-files/files"; fi
}

check_installed() {   # STEP VERSION
  local step="$1" want="$2"
  (cd "$installed" 2>/dev/null && find . -type f | sed 's|^\./||' | sort) >"$work/files"
  printf '%s\n' README-Windows.txt vantrel-cli.exe vantrel.conf vantrel.exe >"$work/files-wanted"
  cmp -s "$work/files" "$work/files-wanted" || fail "$step: Program Files\\Vantrel holds [$(tr '\n' ' ' <"$work/files")]"
  cmp -s "$installed/vantrel.conf" "$source_dir/settings/vantrel.conf" || fail "$step: the installed vantrel.conf is not the shipped one"
  for exe in vantrel.exe vantrel-cli.exe; do
    cmp -s "$installed/$exe" "$(packed_files "$want")/$exe" || fail "$step: $exe is not the packed one"
  done

  local found=() shortcut
  for shortcut in "${shortcuts[@]}"; do [ -f "$shortcut" ] && found+=("$shortcut"); done
  if [ ${#found[@]} -ne 1 ]; then
    fail "$step: ${#found[@]} Start-menu shortcuts"
  elif ! strings -a "${found[0]}" | grep -qiF 'C:\Program Files\Vantrel\vantrel.exe' \
       && ! strings -a -el "${found[0]}" | grep -qiF 'C:\Program Files\Vantrel\vantrel.exe'; then
    fail "$step: the shortcut does not lead to C:\\Program Files\\Vantrel\\vantrel.exe"
  fi

  vantrel_entries >"$work/entries"
  local entries
  entries=$(cut -d'|' -f1 "$work/entries" | sort -u | wc -l)
  [ "$entries" -eq 1 ] || fail "$step: $entries entries in Installed apps"
  [ "$(entry_value DisplayVersion)" = "$want" ] || fail "$step: Installed apps shows version '$(entry_value DisplayVersion)', not $want"
  [ "$(entry_value Publisher)" = Vantrel ] || fail "$step: Installed apps shows publisher '$(entry_value Publisher)'"
  [ "$(entry_value InstallLocation)" = 'C:\Program Files\Vantrel\' ] || fail "$step: Installed apps shows folder '$(entry_value InstallLocation)'"
  entry_value UninstallString | grep -qi '^MsiExec.exe /X{' || fail "$step: no uninstall command in Installed apps"

  local on_path
  on_path=$(system_path | tr ';' '\n' | grep -cixF 'C:\Program Files\Vantrel\')
  [ "$on_path" -eq 1 ] || fail "$step: C:\\Program Files\\Vantrel\\ is $on_path times on the system PATH: $(system_path)"
  # A Command Prompt started now finds the program by its name alone (from a folder of
  # the test's, not the program's). Only on a PATH without empty entries under Wine 8:
  # its msiexec leaves the separator behind when it takes our entry out (so the upgrade
  # gives "...;;C:\Program Files\Vantrel\"), and its cmd stops searching at an empty
  # entry. Windows' cmd goes on past one.
  if system_path | grep -qF ';;'; then
    echo "note: $step: the system PATH has an empty entry (Wine's uninstall): not asking cmd" >&2
  else
    local answer
    answer=$(cd "$work" && windows cmd /c vantrel-cli --version)
    [ "$answer" = "vantrel-cli $version" ] || fail "$step: 'vantrel-cli --version' from the PATH answered '$answer'"
  fi
  check_user_files "$step"
}

if windows msiexec /i "$older" /qn; then
  check_installed "install $older_version" "$older_version"
else
  fail "msiexec /i of the $older_version package"
fi
if windows msiexec /i "$msi" /qn; then
  check_installed "upgrade to $package_version" "$package_version"
else
  fail "msiexec /i of $(basename "$msi") over $older_version"
fi

# An older package refuses to replace a newer one, and leaves it as it was.
if windows msiexec /i "$older" /qn; then
  fail "msiexec /i of the $older_version package over $package_version succeeded"
fi
check_installed "refused downgrade to $older_version" "$package_version"

if windows msiexec /x "$msi" /qn; then
  [ ! -e "$installed" ] || fail "uninstall: Program Files\\Vantrel is still there: $(ls -A "$installed" | tr '\n' ' ')"
  for shortcut in "${shortcuts[@]}"; do [ ! -e "$shortcut" ] || fail "uninstall: $shortcut is still there"; done
  [ -z "$(vantrel_entries)" ] || fail "uninstall: Installed apps still lists Vantrel"
  system_path | grep -qiF 'Vantrel' && fail "uninstall: the system PATH still names Vantrel: $(system_path)"
  system_path | grep -qiF 'system32' || fail "uninstall: the system PATH lost what it had: $(system_path)"
  check_user_files uninstall
else
  fail "msiexec /x"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "installer checks passed"
