#!/usr/bin/env bash
# The window as a person meets it. Two parts, each a ctest of its own:
#   window_manners.sh no-display ZO63
#       without any display the reader says so in one line and ends with 1 at
#       once (the test's own time limit is 2 s);
#   window_manners.sh window ZO63
#       under a 1366x768 X screen with a window manager (run inside xvfb-run):
#       --fullscreen fills at least 1000x740 pixels, --scaling integer keeps
#       640x480; quick clicks (press and release with no delay) on NEXT and the
#       mouse wheel turn pages; F12's notice is on the screen but not in the shot.
# Needs xdotool, openbox and ImageMagick (import, convert, compare).
set -euo pipefail
mode=$1
zo63=$(realpath "$2")
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_manners: $*" >&2; exit 1; }

# A configuration that skips the first-run questions: VESA card, music off.
write_config() { mkdir -p "$1"; printf '\x01\x00\x02\x4f' >"$1/ZO#63.CFG"; }

no_display() {
    local code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 2 "$zo63" --no-sound \
        >"$work/out" 2>"$work/err" || code=$?
    [[ $code -eq 1 ]] || fail "without a display the exit code is $code, not 1"
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "expected one line on stderr, got: $(cat "$work/err")"
    grep -q "no display" "$work/err" || fail "the message does not say why: $(cat "$work/err")"
    echo "no display: exit 1, $(cat "$work/err")"
}

# Starts the reader in folder $1 with options $2...; sets $reader and $wid.
start_reader() {
    local dir=$1
    shift
    write_config "$dir"
    (cd "$dir" && exec "$zo63" --no-sound "$@" >"$dir/out" 2>"$dir/err") &
    reader=$!
    pids+=("$reader")
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$reader" | head -1) ||
        fail "no window for zo63 $*"
}

# Past the two intro pictures into the menu.
to_menu() {
    sleep 1.5
    xdotool key --window "$wid" space
    sleep 1
    xdotool key --window "$wid" space
    sleep 1.5
}

stop_reader() { kill "$reader" 2>/dev/null || true; wait "$reader" 2>/dev/null || true; }

# "W H" of the part of the screen that is not black.
lit_size() {
    import -window root "$work/grab.png"
    convert "$work/grab.png" -fuzz 0 -trim -format '%w %h\n' info:
}

fullscreen() {
    start_reader "$work/full" --fullscreen
    to_menu
    read -r w h < <(lit_size)
    echo "--fullscreen lights ${w}x${h}"
    ((w >= 1000 && h >= 740)) || fail "--fullscreen lights only ${w}x${h}"
    stop_reader
    start_reader "$work/integer" --fullscreen --scaling integer
    to_menu
    read -r w h < <(lit_size)
    echo "--fullscreen --scaling integer lights ${w}x${h}"
    ((w <= 640 && h <= 480 && w >= 600 && h >= 440)) || fail "--scaling integer lights ${w}x${h}"
    stop_reader
}

# The reference: the same article pages drawn by a headless run.
headless_pages() {
    local dir="$work/headless"
    write_config "$dir"
    printf '%s\n' "wait 20" "key Space" "wait 30" "key Space" "wait 30" "move 300 140" "wait 3" "key Enter" \
        "wait 10" "move 150 445" "wait 3" "key Right" "wait 3" "key Right" "wait 3" "key Right" "wait 3" \
        "key Right" "wait 3" "key Right" "wait 3" "key F12" "wait 3" "key Right" "wait 3" "key Right" \
        "wait 3" "key F12" "wait 3" >"$dir/pages.script"
    (cd "$dir" && "$zo63" --headless --script pages.script >/dev/null 2>&1) || true
    [[ -s "$dir/ZO63_001.PNG" ]] || fail "the headless reference run wrote no shots"
}

# The text part of two screenshots is the same.
# crop IN GEOMETRY OUT
crop() { convert "$1" -crop "$2" +repage "$3"; }

same_page() {
    local a=$1 b=$2 diff
    crop "$a" 640x400+0+0 "$work/a.png"
    crop "$b" 640x400+0+0 "$work/b.png"
    diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1) || true
    [[ $diff == 0 ]] || fail "$(basename "$a") differs from the reference page in $diff pixels"
}

clicks_and_wheel() {
    headless_pages
    local dir="$work/clicks"
    start_reader "$dir" --scale 1
    to_menu
    xdotool mousemove --window "$wid" 300 140
    sleep 0.3
    xdotool key --window "$wid" Return
    sleep 1
    xdotool mousemove --window "$wid" 150 445
    sleep 0.3
    # Five quick clicks: each a press and a release with no delay between them.
    xdotool click --repeat 5 --delay 150 1
    sleep 0.5
    xdotool key --window "$wid" F12
    sleep 0.5
    import -window "$wid" "$work/notice.png"
    xdotool click --repeat 2 --delay 150 5  # the wheel, towards the user
    sleep 0.5
    xdotool key --window "$wid" F12
    sleep 0.5
    [[ -s "$dir/ZO63_001.PNG" ]] || fail "F12 wrote no screenshots in the window: $(cat "$dir/err")"
    same_page "$dir/ZO63_000.PNG" "$work/headless/ZO63_000.PNG"
    echo "five quick clicks turned five pages"
    same_page "$dir/ZO63_001.PNG" "$work/headless/ZO63_001.PNG"
    echo "two notches of the wheel turned two pages"
    # The notice band lies over the window's bottom rows, not in the shot.
    local band
    band=$(convert "$work/notice.png" -crop 640x22+0+458 -format '%[fx:maxima.r > 0.8 && minima.r < 0.1]' info:)
    [[ $band == 1 ]] || fail "no notice band at the bottom of the window"
    crop "$work/notice.png" 640x22+0+458 "$work/a.png"
    crop "$dir/ZO63_000.PNG" 640x22+0+458 "$work/b.png"
    if compare -metric AE "$work/a.png" "$work/b.png" null: 2>/dev/null; then
        fail "the window's bottom rows equal the shot's: no notice shown"
    fi
    echo "the notice is shown over the window only"
    stop_reader
}

case $mode in
no-display) no_display ;;
window)
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
    fullscreen
    clicks_and_wheel
    ;;
*) fail "unknown part $mode" ;;
esac
