#!/usr/bin/env bash
# Checks a built package the way a player gets it: lintian, then an install
# with apt on this machine, the installed tarnel-cli on a demo installation,
# the menu entry's command until the editor's window shows, and a removal
# that leaves no file of the package behind.
#   check_package.sh PACKAGE.deb DEMO_WRITER
# Needs root (it installs into /usr) and what `tools/deps.sh package` installs.
set -euo pipefail
deb=$(realpath "$1")
demo_writer=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
installed=0
cleanup() {
  [ -n "${editor:-}" ] && kill "$editor" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  [ "$installed" = 1 ] && dpkg -r tarnel >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "tarnel_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "$(basename "$deb") is not named tarnel_<version>_<arch>.deb"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

# The check installs and removes: it never replaces a Tarnel already there.
if dpkg-query -W -f='${db:Status-Status}' tarnel 2>/dev/null | grep -qvx not-installed; then
  fail "tarnel is installed on this machine; the check would replace and then remove it (apt-get remove tarnel first)"
fi
for path in /usr/bin/tarnel /usr/bin/tarnel-cli /usr/share/tarnel; do
  [ -e "$path" ] && fail "$path is there already (an earlier cmake --install?); the check would replace and then remove it"
done

# Errors and warnings fail; what is accepted is in the package's overrides
# file (data/package/lintian-overrides), each with its reason.
lintian --fail-on error,warning --tag-display-limit 0 "$deb"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
installed=1
dpkg-query -L tarnel | sort >"$work/files"

# The installed programs, with a home of their own: nothing of this machine's
# user is read or written.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
[ "$(/usr/bin/tarnel-cli --version)" = "tarnel-cli $version" ] || fail "tarnel-cli --version does not say $version"
[ "$(/usr/bin/tarnel --version)" = "tarnel $version" ] || fail "tarnel --version does not say $version"
grep -q "<release version=\"$version\"" /usr/share/metainfo/org.tarnel.Tarnel.metainfo.xml ||
  fail "the AppStream metadata names another release"
for page in tarnel tarnel-cli; do
  zcat "/usr/share/man/man1/$page.1.gz" | head -n 1 | grep -qF "\"Tarnel $version\"" ||
    fail "the manual page $page(1) names another version"
done
"$demo_writer" "$work/game" >/dev/null
/usr/bin/tarnel-cli slots "$work/game" | grep -q "^SLOT01"$'\t' || fail "tarnel-cli slots lists no SLOT01"

# The menu entry's command, as a desktop starts it, until its window shows.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.tarnel.Tarnel.desktop)
[ "$command" = tarnel ] || fail "the menu entry runs '$command'"
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 & xvfb=$!
sleep 0.5
(cd "$work" && DISPLAY=$display PATH=/usr/bin:/bin exec "$command") >"$work/editor.log" 2>&1 & editor=$!
window=
for _ in $(seq 150); do
  window=$(DISPLAY=$display xdotool search --pid "$editor" --onlyvisible --name Tarnel 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$editor" 2>/dev/null || break
  sleep 0.2
done
[ -n "$window" ] || { cat "$work/editor.log" >&2; fail "the installed editor showed no window"; }
echo "the installed editor shows: $(DISPLAY=$display xdotool getwindowname "$window")"
kill "$editor"; wait "$editor" 2>/dev/null || true; editor=
kill "$xvfb"; xvfb=

dpkg -r tarnel >/dev/null
installed=0
status=$(dpkg-query -W -f='${db:Status-Status}' tarnel 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after dpkg -r the package is still $status"
left=0
while read -r path; do
  case "$path" in
    /usr/share/tarnel*|/usr/share/doc/tarnel*) [ -e "$path" ] && { echo "left behind: $path" >&2; left=1; } ;;
    *) [ -e "$path" ] && [ ! -d "$path" ] && { echo "left behind: $path" >&2; left=1; } ;;
  esac
done <"$work/files"
[ "$left" = 0 ] || fail "the removal left files behind"
echo "package $(basename "$deb") ok"
