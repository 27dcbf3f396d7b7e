#!/bin/sh
# Verifies the watch's user unit as a file, without a user manager: a copy whose ExecStart names
# the built CLI (the installed one need not exist here) goes through `systemd-analyze verify`,
# and any complaint (it only warns about an unknown key or value) fails the check.
# Usage: verify-user-unit.sh UNIT-TEMPLATE CLI
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unit="$dir/deal-harvester-watch@example.service"
sed "s|/usr/bin/deal-harvester-cli|$2|" "$1" >"$unit"
grep -q "^ExecStart=$2 watch " "$unit" || { echo "verify-user-unit: no ExecStart of $2 watch" >&2; exit 1; }
out=$(systemd-analyze verify --man=no "$unit" 2>&1) || { echo "$out" >&2; exit 1; }
[ -z "$out" ] || { echo "$out" >&2; exit 1; }
