#!/usr/bin/env bash
# Measures the reader in one run and prints one Markdown table: the DCL codec
# against StormLib (speed, instructions per byte, compressed sizes), the menu,
# article and picture draw times, the CPU and memory of the SDL window in the
# menu (music off and on),
# the peak memory of a headless run through the sample issue and the start-up
# time. Needs a built tree ($BUILD_DIR, default build), valgrind, GNU time and
# xvfb-run. Not part of the tests or CI: the figures depend on the machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/${BUILD_DIR:-build}"
bench="$build/bench/zo63_bench"
zo63="$build/src/app/zo63"
for tool in "$bench" "$zo63"; do
    [[ -x "$tool" ]] || { echo "measure.sh: $tool is missing; build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log() { echo "measure.sh: $*" >&2; }

# A config that skips the first-run questions: VESA card, music off.
write_config() { printf '\x01\x00\x02\x4f' >"$1/ZO#63.CFG"; }

# 1. Benchmarks: median of 3 repetitions, as JSON.
log "benchmarks"
filter='BM_Explode(Ours|StormLib)/|BM_Implode(Ours|StormLib)/|BM_MenuPageTurn$|BM_ArticlePageTurn$|BM_DecodePcx640x480/'
"$bench" --benchmark_filter="$filter" --benchmark_repetitions=3 --benchmark_min_time=0.2 \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$work/bench.json" 2>"$work/bench.err" || { cat "$work/bench.err" >&2; exit 1; }

# 2. Instructions per output byte (callgrind, collected inside the decoder
# only). A tiny minimum time makes the benchmark run its loop exactly once.
# Skipped, decoder by decoder, once two minutes are used up.
log "callgrind"
: >"$work/ir.txt"
deadline=$((SECONDS + 120))
for kind in 0 1 2 3; do
    for who in Ours StormLib; do
        left=$((deadline - SECONDS))
        (( left > 0 )) || break 2
        if [[ $who == Ours ]]; then toggle='zo63::Exploder::explode(*'; else toggle='explode'; fi
        out="$work/cg.$who.$kind"
        if timeout "$left" valgrind --tool=callgrind --callgrind-out-file="$out" \
            --toggle-collect="$toggle" "$bench" --benchmark_filter="BM_Explode$who/$kind\$" \
            --benchmark_min_time=0.000001 --benchmark_format=json >"$out.json" 2>/dev/null; then
            ir=$(awk '/^(summary|totals):/ {print $2; exit}' "$out")
            echo "$who $kind $ir" >>"$work/ir.txt"
        fi
    done
done

# 3. The SDL window in the menu under Xvfb, music off and on: CPU over 10 s
# and resident memory (scripts/measure_window.sh says how).
log "window, music off (22 s)"
read -r idle_pct idle_rss < <("$root/scripts/measure_window.sh" "$zo63" off)
log "window, music on (22 s)"
read -r music_pct music_rss < <("$root/scripts/measure_window.sh" "$zo63" on)

# 4. Peak memory of a headless first run through the sample issue.
log "peak memory"
mkdir "$work/gallery"
rss_kb=
if (cd "$work/gallery" && /usr/bin/time -v "$zo63" --headless \
    --script "$root/docs/gallery/gallery.script" --frames "$work/gallery/frames" \
    >/dev/null 2>"$work/gallery.time"); then
    rss_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/gallery.time")
else
    log "the headless run failed:"; tail -3 "$work/gallery.time" >&2
fi

# 5. Start-up: wall time of a headless run that shoots the first intro frame
# and ends (process start, issue opening, one frame, PNG, exit); best of 5.
log "start-up"
mkdir "$work/start"
write_config "$work/start"
printf 'wait 1\nshot x\n' >"$work/start/first.script"
best=
for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    (cd "$work/start" && "$zo63" --headless --script first.script --frames frames >/dev/null 2>&1) || true
    t=$(( ($(date +%s%N) - t0) / 1000 ))
    [[ -z $best || $t -lt $best ]] && best=$t
done
[[ -s "$work/start/frames/x.png" ]] || best=

# The table, under a line saying when and where it was measured.
model=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
build_type=$(awk -F= '/^CMAKE_BUILD_TYPE:/ {print $2}' "$build/CMakeCache.txt" 2>/dev/null || true)
echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) x ${model:-unknown CPU}" \
    "(load average $(cut -d' ' -f1-3 /proc/loadavg) at the end), ${build_type:-unknown} build."
echo
python3 - "$work/bench.json" "$work/ir.txt" "$idle_pct" "${rss_kb:-}" "${best:-}" \
    "$idle_rss" "$music_pct" "$music_rss" <<'EOF'
import json, sys
bench = json.load(open(sys.argv[1]))["benchmarks"]
ir = {}
for line in open(sys.argv[2]):
    who, kind, n = line.split()
    ir[(who, int(kind))] = int(n)
idle, rss, start = sys.argv[3], sys.argv[4], sys.argv[5]
idle_rss, music, music_rss = sys.argv[6], sys.argv[7], sys.argv[8]

def kb_mb(v):
    return "n/a" if not v.isdigit() else "%.1f MB" % (int(v) / 1024)
med = {b["run_name"]: b for b in bench if b.get("aggregate_name") == "median"}
KINDS = ["text", "PCX picture", "8-bit samples", "planar bitmap"]
SIZES = [256 * 1024, 256 * 1024, 256 * 1024, 153600]

def mbs(name):
    b = med.get(name)
    return b["bytes_per_second"] / 1e6 if b else None

def ms(name):
    b = med.get(name)
    if not b: return "n/a"
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return "%.3f ms" % (b["cpu_time"] * scale)

def num(v, fmt="%.0f"):
    return "n/a" if v is None else "{:,}".format(float(fmt % v)).rstrip("0").rstrip(".")

rows = []
for k, kind in enumerate(KINDS):
    o, s = mbs("BM_ExplodeOurs/%d" % k), mbs("BM_ExplodeStormLib/%d" % k)
    io, is_ = ir.get(("Ours", k)), ir.get(("StormLib", k))
    ipb = ("%.1f vs %.1f (callgrind)" % (io / SIZES[k], is_ / SIZES[k])) if io and is_ \
        else "callgrind skipped (over 2 min): see the Codec section"
    speed = ("%s vs %s MB/s (%.1fx)" % (num(o), num(s), o / s)) if o and s else "n/a"
    rows.append(("Decompression, %s: ours vs StormLib" % kind, speed + "; instr./byte " + ipb))
for k, kind in enumerate(KINDS):
    b = med.get("BM_ImplodeOurs/%d" % k)
    if not b:
        rows.append(("Compression, %s" % kind, "n/a")); continue
    ours, theirs = int(b["ours_bytes"]), int(b["stormlib_bytes"])
    rows.append(("Compression, %s: ours vs SCompImplode" % kind,
                 "%s vs %s bytes (%+.1f %%); ratio %.3f vs %.3f"
                 % ("{:,}".format(ours), "{:,}".format(theirs), b["ours_vs_stormlib_pct"],
                    ours / SIZES[k], theirs / SIZES[k])))
rows.append(("Menu page turn: restore_menu_area + draw_menu_page (BM_MenuPageTurn)", ms("BM_MenuPageTurn")))
rows.append(("Article page turn: buttons, restore, draw_article_page (BM_ArticlePageTurn)", ms("BM_ArticlePageTurn")))
rows.append(("Picture draw, 640x480 PCX, drawn / photo (BM_DecodePcx640x480)",
             "%s / %s" % (ms("BM_DecodePcx640x480/0"), ms("BM_DecodePcx640x480/1"))))
rows.append(("Idle CPU, SDL window in the menu, music off, 10 s (Xvfb)", idle + " % of one core"))
rows.append(("CPU, SDL window in the menu with music playing, 10 s (Xvfb)", music + " % of one core"))
rows.append(("Resident memory of the window (VmRSS, Xvfb), music off / on",
             "%s / %s" % (kb_mb(idle_rss), kb_mb(music_rss))))
rows.append(("Peak memory, headless run through the gallery script",
             "%.1f MB RSS" % (int(rss) / 1024) if rss else "n/a"))
rows.append(("Start-up to the first intro frame (headless wall time, best of 5)",
             "%.0f ms" % (int(start) / 1000) if start else "n/a"))
print("| measure | result |")
print("|---|---|")
for name, value in rows:
    print("| %s | %s |" % (name, value))
EOF
