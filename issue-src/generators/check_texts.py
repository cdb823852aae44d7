#!/usr/bin/env python3
"""Checks the written content of the issue before it is packed.

Usage: check_texts.py [ISSUE_SRC_DIR]   (default: the folder above this script)

It reports, with file and line, every character the magazine's font cannot
show, over-long lines (31 cells in the menu, 76 in articles), stray braces,
unknown CEL names, CEL pictures without enough blank lines below them or
running off their page, menu pages that are not whole, menu items whose
article or picture file is missing, and a music box or hidden screen of the
wrong shape. Exit code 0 when all is well, 1 otherwise.
Python 3 standard library only.
"""
import math
import os
import re
import struct
import sys

MENU_CELLS = 31
ARTICLE_CELLS = 76
ARTICLE_MIN_LINES = 40
PAGE_LINES = 20            # article lines per page
ARTICLE_PITCH = 15         # pixels from one article line to the next
MENU_PITCH = 16
MENU_COLUMN_ROWS = 20
MUSIC_BOX_CELLS = 54
MUSIC_CHOICE_LINES = (9, 10, 11)
HIDDEN_SCREEN_BYTES = 4000

# Code page 437 places that hold Hungarian letters in the magazine's font.
TAKEN = {0x8A, 0x8B, 0x8F, 0x93, 0x96, 0x99, 0xA7, 0xB5, 0xD6, 0xE0, 0xE9,
         0xEB, 0xFB}
# Bytes the text routines read as control codes: they must come from mark-up.
CONTROL = {0x1A, 0xAB, 0xAC, 0xAD, 0xFD, 0x7F, 0xFF}
HUNGARIAN = set("őűÁŐÍÓÚŰ")

TOKEN = re.compile(r"\{\{|\}\}|\{(H|N|E)\}|\{CEL ([A-Z0-9_]{1,8})\}|[{}]")


def representable():
    chars = set(HUNGARIAN)
    for b in range(0x20, 0x100):
        if b not in TAKEN and b not in CONTROL:
            chars.add(bytes([b]).decode("cp437"))
    return chars


ALLOWED = representable()


class Report:
    def __init__(self):
        self.errors = 0

    def error(self, path, line, msg):
        self.errors += 1
        where = f"{path}:{line}" if line else path
        print(f"{where}: {msg}", file=sys.stderr)


def parse_line(text):
    """Splits a marked-up line: returns (visible cells, [(cel, cell)], [bad])."""
    cells = 0
    cels = []
    bad = []
    pos = 0
    for m in TOKEN.finditer(text):
        cells += m.start() - pos
        tok = m.group(0)
        if tok in ("{{", "}}"):
            cells += 1
        elif m.group(2):
            cels.append((m.group(2), cells))
        elif not m.group(1):
            bad.append(f"stray '{tok}' (write {{{{ or }}}} for a brace)")
        pos = m.end()
    cells += len(text) - pos
    return cells, cels, bad


def check_chars(rep, path, lineno, text):
    for col, ch in enumerate(text, 1):
        if ch not in ALLOWED:
            name = f"U+{ord(ch):04X}"
            rep.error(path, lineno, f"column {col}: '{ch}' ({name}) is not in the font")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


class Cels:
    """The CEL pictures the texts may name, with their sizes."""

    def __init__(self, src):
        self.dir = os.path.join(src, "cels")
        self.present = os.path.isdir(self.dir)

    def height(self, name):
        path = os.path.join(self.dir, name + ".png")
        size = png_size(path) if os.path.isfile(path) else None
        return size[1] if size else None


def read_lines(rep, path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        rep.error(path, 0, f"cannot read: {e.strerror}")
        return None
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        rep.error(path, 0, f"not UTF-8 at byte {e.start}")
        return None
    if text and not text.endswith("\n"):
        rep.error(path, 0, "the last line has no line end")
    if "\r" in text or "\t" in text:
        rep.error(path, 0, "carriage return or tab in the text")
    return text.split("\n")[:-1] if text.endswith("\n") else text.split("\n")


def check_picture_room(rep, path, lines, index, cel, height, pitch, rows_per_page):
    """A picture needs blank lines below it, all on its own page."""
    need = max(math.ceil(height / pitch) - 1, 0)
    row = index % rows_per_page
    if row + need >= rows_per_page:
        rep.error(path, index + 1, f"{cel} ({height} px) runs off the page at row {row}")
    for k in range(index + 1, min(index + 1 + need, len(lines))):
        if lines[k].strip():
            rep.error(path, k + 1, f"text over the picture {cel} (leave {need} blank lines)")
            break


def check_article(rep, path, cels):
    lines = read_lines(rep, path)
    if lines is None:
        return 0
    for i, text in enumerate(lines):
        check_chars(rep, path, i + 1, text)
        cells, found, bad = parse_line(text)
        for b in bad:
            rep.error(path, i + 1, b)
        if cells > ARTICLE_CELLS:
            rep.error(path, i + 1, f"{cells} cells (at most {ARTICLE_CELLS})")
        for cel, _ in found:
            check_cel(rep, path, lines, i, cel, cels, ARTICLE_PITCH, PAGE_LINES)
    if len(lines) < ARTICLE_MIN_LINES:
        rep.error(path, 0, f"{len(lines)} lines (at least {ARTICLE_MIN_LINES})")
    return len(lines)


def check_cel(rep, path, lines, index, cel, cels, pitch, rows):
    if not cels.present:
        return
    height = cels.height(cel)
    if height is None:
        rep.error(path, index + 1, f"no picture cels/{cel}.png")
        return
    check_picture_room(rep, path, lines, index, cel, height, pitch, rows)


ITEM = re.compile(r"^(.*?)\s*\|\|\s*(article|picture)\s+(\S+)\s*$")


def check_menu(rep, src, cels):
    path = os.path.join(src, "menu.txt")
    raw = read_lines(rep, path)
    if raw is None:
        return []
    lines = []  # (file line number, text, kind, name)
    for n, text in enumerate(raw, 1):
        if text.startswith("#"):
            continue
        m = ITEM.match(text)
        lines.append((n, m.group(1) if m else text, m and m.group(2), m and m.group(3)))
    if not lines or len(lines) % (2 * MENU_COLUMN_ROWS):
        rep.error(path, 0, f"{len(lines)} menu lines: not a whole number of 40-line pages")
    shown = [t for _, t, _, _ in lines]
    items = []
    for idx, (n, text, kind, name) in enumerate(lines):
        check_menu_line(rep, path, src, cels, shown, idx, n, text, kind, name)
        if kind:
            items.append((kind, name))
    return items


def check_menu_line(rep, path, src, cels, shown, idx, n, text, kind, name):
    check_chars(rep, path, n, text)
    cells, found, bad = parse_line(text)
    for b in bad:
        rep.error(path, n, b)
    if cells > MENU_CELLS:
        rep.error(path, n, f"{cells} cells (at most {MENU_CELLS})")
    for cel, _ in found:
        check_cel(rep, path, shown, idx, cel, cels, MENU_PITCH, MENU_COLUMN_ROWS)
    row = idx % MENU_COLUMN_ROWS
    if kind and (row < 4 or row == MENU_COLUMN_ROWS - 1):
        rep.error(path, n, f"an item on row {row} (items go on rows 4 to 18)")
    if row == MENU_COLUMN_ROWS - 1 and text.strip():
        rep.error(path, n, "the last row of a column is left blank")
    if kind == "article":
        target = os.path.join(src, "articles", name + ".txt")
    elif kind == "picture":
        target = os.path.join(src, "pictures", name + ".png")
    else:
        return
    if not os.path.isfile(target) and (kind == "article" or os.path.isdir(os.path.dirname(target))):
        rep.error(path, n, f"{kind} {name}: no file {os.path.relpath(target, src)}")


def check_music_box(rep, src):
    path = os.path.join(src, "music_box.txt")
    lines = read_lines(rep, path)
    if lines is None:
        return
    if len(lines) > PAGE_LINES:
        rep.error(path, 0, f"{len(lines)} lines (at most {PAGE_LINES})")
    choices = []
    for i, text in enumerate(lines):
        m = re.match(r"^(.*?)\s*\|\|\s*choice\s*$", text)
        shown = m.group(1) if m else text
        if m:
            choices.append(i)
        check_chars(rep, path, i + 1, shown)
        cells, _, bad = parse_line(shown)
        for b in bad:
            rep.error(path, i + 1, b)
        if shown.strip() and cells != MUSIC_BOX_CELLS:
            rep.error(path, i + 1, f"{cells} cells (the box is {MUSIC_BOX_CELLS} wide)")
    if tuple(choices) != MUSIC_CHOICE_LINES:
        rep.error(path, 0, f"choices on lines {choices} (want {list(MUSIC_CHOICE_LINES)})")


def check_hidden_screen(rep, src):
    path = os.path.join(src, "hidden_screen.bin")
    if not os.path.isfile(path):
        rep.error(path, 0, "missing")
    elif os.path.getsize(path) != HIDDEN_SCREEN_BYTES:
        rep.error(path, 0, f"{os.path.getsize(path)} bytes (want {HIDDEN_SCREEN_BYTES})")


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    src = os.path.normpath(src)
    rep = Report()
    cels = Cels(src)
    items = check_menu(rep, src, cels)
    named = {name for kind, name in items if kind == "article"}
    art_dir = os.path.join(src, "articles")
    files = sorted(f[:-4] for f in os.listdir(art_dir) if f.endswith(".txt")) if os.path.isdir(art_dir) else []
    total = 0
    longest = 0
    for name in files:
        count = check_article(rep, os.path.join(art_dir, name + ".txt"), cels)
        total += count
        longest = max(longest, count)
        if name not in named:
            rep.error(os.path.join(art_dir, name + ".txt"), 0, "no menu item opens this article")
    check_music_box(rep, src)
    check_hidden_screen(rep, src)
    print(f"{len(items)} menu items, {len(files)} articles, {total} article lines "
          f"(longest {longest}), {rep.errors} problems")
    return 1 if rep.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
