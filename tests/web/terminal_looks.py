"""How the terminal shows the screen model's cells, for comparing a tmux pane with a screen:
the PC colours as xterm-256 colours; a full block may go out as a blank in its colour, and a
character in its own background colour as a blank."""

import re

import game_scripts

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def xterm_rgb(index):
    if index >= 232:
        grey = 8 + 10 * (index - 232)
        return (grey, grey, grey)
    levels = (0, 95, 135, 175, 215, 255)
    cube = index - 16
    return (levels[cube // 36], levels[cube // 6 % 6], levels[cube % 6])


def nearest_xterm(rgb):
    """The xterm-256 colour (16 to 255) nearest to `rgb`, the first of equals."""
    return min(range(16, 256),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(xterm_rgb(i), rgb)))


XTERM = [nearest_xterm(rgb) for rgb in game_scripts.PC_PALETTE]


def expected_looks(screen):
    """What each cell of the scripted console's screen looks like in the terminal."""
    looks = []
    for row, cells in zip(screen["rows"], screen["cells"]):
        line = []
        for ch, (fg, bg, blink) in zip(row, cells):
            if ch == "█" and not blink:
                ch, bg = " ", fg
            if ch == " " or (fg == bg and not blink):
                line.append(("blank", XTERM[bg]))
            else:
                line.append((ch, XTERM[fg], XTERM[bg], bool(blink)))
        looks.append(line)
    return looks


def pane_looks(capture):
    """Each cell of a `capture-pane -e -N` dump, as expected_looks gives it."""
    looks = []
    # An attribute holds on from one row to the next until an escape changes it.
    fg = bg = "default"
    blink = False
    for text in capture.split("\n")[:25]:
        line = []
        at = 0
        while at < len(text):
            match = SGR.match(text, at)
            if match:
                codes = [int(c) if c else 0 for c in match.group(1).split(";")]
                i = 0
                while i < len(codes):
                    code = codes[i]
                    if code == 0:
                        fg = bg = "default"
                        blink = False
                    elif code == 5:
                        blink = True
                    elif code == 25:
                        blink = False
                    elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                        if code == 38:
                            fg = codes[i + 2]
                        else:
                            bg = codes[i + 2]
                        i += 2
                    elif code == 39:
                        fg = "default"
                    elif code == 49:
                        bg = "default"
                    i += 1
                at = match.end()
                continue
            ch = text[at]
            at += 1
            if ch == " " or (fg == bg and not blink):
                line.append(("blank", bg))
            else:
                line.append((ch, fg, bg, blink))
        line += [("blank", "default")] * (80 - len(line))
        looks.append(line)
    looks += [[("blank", "default")] * 80] * (25 - len(looks))
    return looks
