#!/usr/bin/env bash
# The browser tests: the built page (build-web/site, from scripts/web.sh) in
# Debian's headless Chromium, driven through playwright-core and compared with
# the native headless reader (build/src/app/zo63). Installs Chromium and Node.js
# from Debian and the test's npm packages from its lockfile when missing.
# Extra arguments go to `node --test` (e.g. --test-name-pattern=music).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || missing+=(chromium)
# Node with npm may come from elsewhere (its own nodejs package carries npm).
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

cd "$root/tests/web"
# playwright-core brings no browser; this keeps any later playwright package
# from fetching one.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
exec node --test --test-concurrency=1 "$@"
