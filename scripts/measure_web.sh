#!/usr/bin/env bash
# Figures of the browser edition for docs/performance.md: the page's files and
# what a visit transfers (gzip), navigation to the first frames and the menu, a
# menu page turn and the idle tab's CPU, all in Debian's headless Chromium.
# Build the page first (scripts/web.sh). ZO63_MEASURE_JSON=1 prints JSON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/tests/web"
[ -d node_modules/playwright-core ] || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) x $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1), $(chromium --version 2>/dev/null | head -1)"
node measure.js
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
