#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR with prefix /usr and checks the
# tree: exactly the expected files, a desktop entry and AppStream metadata
# that pass their validators, and an installed tarnel-cli that runs.
#   check_install.sh BUILD_DIR
# The validators (desktop-file-utils, appstream) are used when installed;
# with TARNEL_REQUIRE_VALIDATORS=1, as in CI, their absence is a failure.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$root.files"
if ! diff -u "$here/expected-files.txt" "$root.files"; then
  echo "the installed files differ from tests/install/expected-files.txt" >&2
  rm -f "$root.files"
  exit 1
fi
rm -f "$root.files"

validate() {
  local tool=$1; shift
  if command -v "$tool" >/dev/null; then
    "$tool" "$@"
  elif [ "${TARNEL_REQUIRE_VALIDATORS:-0}" = 1 ]; then
    echo "$tool is missing (bash tools/deps.sh installs it)" >&2
    exit 1
  else
    echo "skipped: $tool is not installed"
  fi
}
validate desktop-file-validate "$root/usr/share/applications/org.tarnel.Tarnel.desktop"
validate appstreamcli validate --no-net "$root/usr/share/metainfo/org.tarnel.Tarnel.metainfo.xml"

# grep reads the whole text: with -q it would stop at the first line, and the
# rest of the text would meet a closed pipe.
"$root/usr/bin/tarnel-cli" --help | grep '^Usage: tarnel-cli' >/dev/null
"$root/usr/bin/tarnel-cli" --version
echo "install tree ok"
