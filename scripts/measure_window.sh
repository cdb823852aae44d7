#!/usr/bin/env bash
# The SDL window in the menu under Xvfb: CPU and resident memory.
#
#   scripts/measure_window.sh ZO63 off|on [SECONDS]
#
# Starts ZO63 in a fresh folder with a ready configuration (VESA card, music
# off or on) under xvfb-run (1920x1080), waits 12 s for the intro to run
# through to the menu, then measures user + system time from /proc/PID/stat
# over SECONDS (default 10) and VmRSS at the end. With music on, SDL's dummy
# audio driver takes the sound in real time, so the first tune is rendered as
# for a sound card. Prints "CPU_PERCENT_OF_ONE_CORE RSS_KB" (n/a on failure).
# Extra environment (SDL_RENDER_DRIVER=...) reaches the reader.
set -euo pipefail
zo63=$(realpath "$1")
music=$2
seconds=${3:-10}
case $music in off) config='\x01\x00\x02\x4f' ;; on) config='\x01\x01\x02\x4f' ;; *) exit 2 ;; esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf "$config" >"$dir/ZO#63.CFG"
(cd "$dir" && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
    sh -c '"$1" & echo $! >pid; wait' sh "$zo63" >/dev/null 2>&1) &
runner=$!
sleep 12
pid=$(cat "$dir/pid" 2>/dev/null || true)
pct=n/a rss=n/a
clk=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
if [[ -n $pid && -r /proc/$pid/stat ]]; then
    t0=$(cpu_ticks "$pid"); sleep "$seconds"; t1=$(cpu_ticks "$pid")
    pct=$(awk -v d=$((t1 - t0)) -v c="$clk" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / c / s}')
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
fi
wait "$runner" 2>/dev/null || true
echo "$pct $rss"
