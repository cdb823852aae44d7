#!/usr/bin/env python3
"""Makes hidden_screen.bin: the 80x25 text screen shown behind F10.

It is the editors' everyday DOS working screen: a two-panel file manager
listing the magazine's own source disk, a help window open over the panels,
the command prompt and the function-key line. 4,000 bytes of character and
attribute pairs (code page 437), row by row. Deterministic; Python 3 standard
library only.

Usage: hidden_screen.py [OUTPUT]   (default: ../hidden_screen.bin)
"""
import os
import sys

COLS, ROWS = 80, 25

# Attributes: background in the high nibble, foreground in the low one.
PANEL = 0x1B        # bright cyan on blue: frames and files
PANEL_DIR = 0x1F    # white on blue: directories
PANEL_HEAD = 0x1E   # yellow on blue: column titles
BAR = 0x30          # black on cyan: the cursor bar, the active path
HELP = 0x30         # black on cyan: the help window
HELP_FRAME = 0x3F   # white on cyan
HELP_KEY = 0x31     # blue on cyan
SHADOW = 0x08       # dark grey on black: the help window's shadow
PROMPT = 0x07       # grey on black
KEY_NUM = 0x07
KEY_LABEL = 0x30

PANEL_ROWS = range(0, 23)   # rows 0..22: top frame to bottom frame
FILE_ROWS = 18              # rows 2..19 list files
LEFT_PATH = "C:\\VEXMOR"
RIGHT_PATH = "D:\\GRAFIKA"

SUBDIR = "\x10SUB-DIR\x11"
UPDIR = "\x10UP--DIR\x11"

LEFT_FILES = [
    ("..", "", UPDIR, "02-09-94", "19:02"),
    ("ASM", "", SUBDIR, "02-09-94", "19:05"),
    ("CIKKEK", "", SUBDIR, "28-11-94", "21:17"),
    ("GRAFIKA", "", SUBDIR, "03-12-94", "02:40"),
    ("MODULOK", "", SUBDIR, "11-10-94", "16:22"),
    ("TOOLS", "", SUBDIR, "14-06-94", "10:08"),
    ("MAKEFILE", "", "1284", "14-12-94", "23:41"),
    ("MAGREAD", "ASM", "48213", "15-12-94", "01:12"),
    ("MENU", "ASM", "21907", "15-12-94", "00:58"),
    ("BANKS", "ASM", "14560", "09-12-94", "22:30"),
    ("PCXDEC", "ASM", "9835", "30-11-94", "20:11"),
    ("CELDRAW", "ASM", "6114", "30-11-94", "19:47"),
    ("UNPACK", "ASM", "11390", "07-12-94", "23:05"),
    ("VGA", "INC", "3201", "21-10-94", "18:33"),
    ("XMS", "INC", "2770", "21-10-94", "18:35"),
    ("FONT", "BIN", "4096", "05-11-94", "15:20"),
    ("MAGREAD", "OBJ", "17422", "15-12-94", "01:13"),
    ("TODO", "TXT", "2049", "15-12-94", "01:20"),
]
LEFT_CURSOR = 7   # the bar stands on MAGREAD.ASM

RIGHT_FILES = [
    ("..", "", UPDIR, "01-03-94", "12:00"),
    ("CEL", "", SUBDIR, "20-11-94", "17:45"),
    ("BALATON", "PCX", "187532", "12-11-94", "22:10"),
    ("VARHEGY", "PCX", "201877", "13-11-94", "23:58"),
    ("EJSZAKA", "PCX", "143090", "19-11-94", "02:31"),
    ("URALLOMA", "PCX", "165224", "24-11-94", "20:04"),
    ("ERDO", "PCX", "211346", "26-11-94", "18:19"),
    ("GEPTEREM", "PCX", "178651", "01-12-94", "21:47"),
    ("PARTY", "PCX", "196402", "04-12-94", "03:12"),
    ("PIXEL320", "PCX", "38118", "06-12-94", "19:55"),
    ("HATTER", "PCX", "154009", "08-12-94", "00:26"),
    ("INTRO1", "PCX", "98330", "10-12-94", "17:03"),
    ("INTRO2", "PCX", "87215", "10-12-94", "18:41"),
    ("CIM16", "PCX", "25871", "11-12-94", "13:30"),
    ("GOMBOK", "PCX", "12480", "12-12-94", "20:20"),
    ("PALETTA", "PAL", "768", "08-12-94", "00:27"),
    ("KONVERT", "BAT", "311", "12-12-94", "20:52"),
]

HELP_TOP, HELP_LEFT, HELP_WIDTH = 4, 13, 54
HELP_TITLE = " Help "
HELP_LINES = [
    "",
    ("Tab", "move to the other panel"),
    ("Ins", "mark the file under the bar"),
    ("Gray +  -", "mark or unmark a group of files"),
    ("Ctrl-O", "hide the panels, show the user screen"),
    ("Ctrl-P", "hide or show the other panel"),
    ("Alt-F1", "choose the drive of the left panel"),
    ("Alt-F7", "find a file on the disk"),
    ("F3  F4", "view or edit the file under the bar"),
    ("F5  F6", "copy, rename or move the marked files"),
    "",
]
HELP_BUTTONS = "[ Next ]  [ Previous ]  [ Index ]  [ Cancel ]"

PROMPT_TEXT = "C:\\VEXMOR>tasm /m2 /zi magread"
KEYS = ["Help", "Menu", "View", "Edit", "Copy", "RenMov", "Mkdir", "Delete",
        "PullDn", "Quit"]


class Screen:
    def __init__(self):
        self.cells = [[(" ", PROMPT) for _ in range(COLS)] for _ in range(ROWS)]

    def put(self, row, col, text, attr):
        for i, ch in enumerate(text):
            if 0 <= col + i < COLS:
                self.cells[row][col + i] = (ch, attr)

    def shade(self, row, col):
        ch, _ = self.cells[row][col]
        self.cells[row][col] = (ch, SHADOW)

    def to_bytes(self):
        out = bytearray()
        for row in self.cells:
            for ch, attr in row:
                out += ch.encode("cp437")
                out.append(attr)
        return bytes(out)


def file_cells(entry):
    name, ext, size, date, time = entry
    shown = f"{name:<8} {ext:<3}" if name != ".." else f"{name:<12}"
    size = size if not size[0].isdigit() else f"{int(size):>9}"
    return f"{shown}│{size:>9}│{date}│{time:>6}", size.startswith("\x10")


def draw_panel(scr, left, path, files, cursor, active):
    width = 40
    inner = width - 2
    scr.put(0, left, "╔" + "═" * inner + "╗", PANEL)
    title = f" {path} "
    scr.put(0, left + (width - len(title)) // 2, title, BAR if active else PANEL)
    head = f"{'Name':^12}│{'Size':^9}│{'Date':^8}│{'Time':^6}"
    scr.put(1, left, "║", PANEL)
    scr.put(1, left + 1, head.replace("│", " "), PANEL_HEAD)
    for k, ch in enumerate(head):
        if ch == "│":
            scr.put(1, left + 1 + k, ch, PANEL)
    scr.put(1, left + width - 1, "║", PANEL)
    for r in range(FILE_ROWS):
        row = 2 + r
        scr.put(row, left, "║", PANEL)
        scr.put(row, left + width - 1, "║", PANEL)
        if r < len(files):
            text, is_dir = file_cells(files[r])
            attr = BAR if (active and r == cursor) else (PANEL_DIR if is_dir else PANEL)
            scr.put(row, left + 1, text, attr)
        else:
            scr.put(row, left + 1, " " * 12 + "│" + " " * 9 + "│" + " " * 8 + "│" + " " * 6, PANEL)
    scr.put(20, left, "╟" + "─" * inner + "╢", PANEL)
    for k, ch in enumerate(head):
        if ch == "│":
            scr.put(20, left + 1 + k, "┴", PANEL)
    name, ext, size, date, time = files[cursor]
    info = f"{name + ('.' + ext if ext else ''):<13}{size:>9} {date} {time}"
    scr.put(21, left, "║", PANEL)
    scr.put(21, left + 1, f"{info:<{inner}}", PANEL)
    scr.put(21, left + width - 1, "║", PANEL)
    scr.put(22, left, "╚" + "═" * inner + "╝", PANEL)


def draw_help(scr):
    top, left, width = HELP_TOP, HELP_LEFT, HELP_WIDTH
    inner = width - 2
    body = HELP_LINES + [HELP_BUTTONS.center(inner - 2)]
    height = len(body) + 2
    scr.put(top, left, "╔" + "═" * inner + "╗", HELP_FRAME)
    scr.put(top, left + (width - len(HELP_TITLE)) // 2, HELP_TITLE, HELP_FRAME)
    for i, line in enumerate(body):
        row = top + 1 + i
        scr.put(row, left, "║" + " " * inner + "║", HELP_FRAME)
        if isinstance(line, tuple):
            key, what = line
            scr.put(row, left + 3, f"{key:<11}", HELP_KEY)
            scr.put(row, left + 14, what, HELP)
        elif line:
            scr.put(row, left + 2, line, HELP)
    scr.put(top + height - 1, left, "╚" + "═" * inner + "╝", HELP_FRAME)
    for row in range(top + 1, top + height + 1):
        for col in (left + width, left + width + 1):
            scr.shade(row, col)
    for col in range(left + 2, left + width + 2):
        scr.shade(top + height, col)


def draw_prompt(scr):
    scr.put(23, 0, PROMPT_TEXT.ljust(COLS), PROMPT)


def draw_keys(scr):
    col = 0
    for i, label in enumerate(KEYS, 1):
        num = str(i)
        slot = 8 if i < 10 else COLS - col
        scr.put(24, col, num, KEY_NUM)
        scr.put(24, col + len(num), label.ljust(slot - len(num) - (1 if i < 10 else 0)), KEY_LABEL)
        col += slot


def build():
    scr = Screen()
    draw_panel(scr, 0, LEFT_PATH, LEFT_FILES, LEFT_CURSOR, True)
    draw_panel(scr, 40, RIGHT_PATH, RIGHT_FILES, 0, False)
    draw_help(scr)
    draw_prompt(scr)
    draw_keys(scr)
    data = scr.to_bytes()
    assert len(data) == COLS * ROWS * 2
    return data


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "hidden_screen.bin")
    data = build()
    tmp = out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
