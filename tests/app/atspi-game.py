#!/usr/bin/python3
# Plays a short game of Zintaro through the accessibility tree alone, as a
# screen reader or a switch user would: the menu's action starts a game, press
# actions pick a colour, fill row 1 and submit it, the row's marks and the
# message box are read, and after giving up the code cells name the secret.
# Started by atspi-game.sh, with the game already running; argument: the
# window id for xdotool (give up is a menu item whose action would wait for
# the box it opens, so that one step uses the key).
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

WINDOW_ID = sys.argv[1]
COLOURS = ["pink", "violet", "blue", "pale cyan", "green", "lime", "yellow", "olive gold",
           "orange", "dark orange", "red", "near black", "empty", "black"]
failures = []
name_events = []
# How long a wait for the game may take before it counts as failed: the
# waits end as soon as what they wait for is there, so this is only reached
# when something is wrong (as in tests/support/wait.sh).
WAIT = float(os.environ.get("ZINTARO_WAIT_SECONDS", "30"))


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds=0.0):
    """Runs the GLib loop for events, at least once and for about `seconds`."""
    end = time.monotonic() + seconds
    ctx = GLib.MainContext.default()
    while True:
        while ctx.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def poll(probe, timeout):
    """Runs the event loop until `probe` returns something true, or the timeout passes; its last value."""
    end = time.monotonic() + timeout
    while True:
        pump()
        value = probe()
        if value or time.monotonic() >= end:
            return value
        time.sleep(0.05)


def wait_for(what, probe, timeout=WAIT):
    value = poll(probe, timeout)
    if not value:
        raise SystemExit(f"FAIL: timed out waiting for {what}")
    return value


def check_soon(probe, what):
    """Checks that `probe` comes to hold, waiting for it: what an action changes reaches the client later.
    `what` may be a function, to describe the state last seen."""
    ok = bool(poll(probe, WAIT))
    check(ok, what() if callable(what) else what)


def fresh(acc):
    acc.clear_cache()
    return acc


def walk(acc, depth=0):
    if acc is None or depth > 8:
        return
    yield acc
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in desktop:
        if a is not None and a.name.lower() == "zintaro":
            return a
    return None


def find(root, name=None, prefix=None, role=None):
    for acc in walk(root):
        try:
            n = acc.name
            if name is not None and n != name:
                continue
            if prefix is not None and not n.startswith(prefix):
                continue
            if role is not None and acc.getRole() != role:
                continue
            return acc
        except Exception:
            continue
    return None


def name_of(acc):
    return fresh(acc).name


def press(acc, action="Press"):
    act = acc.queryAction()
    names = [act.getName(i) for i in range(act.nActions)]
    check(action in names, f"'{acc.name}' offers {action} (it offers {names})")
    act.doAction(names.index(action))
    pump()


def dialog(application):
    for acc in walk(application, 0):
        try:
            if acc.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and acc.getState().contains(
                    pyatspi.STATE_SHOWING):
                return acc
        except Exception:
            continue
    return None


def dialog_text(box):
    texts = []
    for acc in walk(box):
        try:
            if acc.getRole() == pyatspi.ROLE_LABEL and acc.name:
                texts.append(acc.name)
        except Exception:
            pass
    return " | ".join(texts)


def close_dialog(application):
    box = wait_for("a message box", lambda: dialog(application))
    text = dialog_text(box)
    ok = find(box, name="OK", role=pyatspi.ROLE_PUSH_BUTTON)
    check(ok is not None, f"the box '{text}' has an OK button")
    press(ok)
    wait_for("the box to close", lambda: dialog(application) is None)
    return text


def on_name_change(event):
    # The bridge sends no name with the event: the listener reads it as it hears it.
    try:
        name_events.append(name_of(event.source))
    except Exception:
        pass


def main():
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    application = wait_for("the game in the accessibility tree", app, 30)
    frame = wait_for("the main window", lambda: find(application, name="Zintaro Version 1.03"))
    board = wait_for("the board's cells", lambda: find(frame, prefix="Row 1, cell 1:"))
    check(board.getRole() == pyatspi.ROLE_PUSH_BUTTON, "a guess cell is a button")
    # The row numbers and the clock have their text from birth; they too carry
    # the board's own names, not their bare captions.
    check(find(frame, name="Row 12") is not None, "the row numbers are named as rows")
    check(find(frame, name="Time 00:00") is not None, "the clock is named as the time")

    new_game = find(frame, name="New Game")
    if new_game is None:
        new_game = find(frame, name="&New Game")
    check(new_game is not None, "the menu's New Game item is in the tree")
    press(new_game, "Press" if "Press" in [new_game.queryAction().getName(i)
                                           for i in range(new_game.queryAction().nActions)] else "Toggle")
    cover = find(frame, prefix="Cover:")
    wait_for("the cover to close", lambda: name_of(cover) == "Cover: closed")

    codes = [find(frame, prefix=f"Code cell {c}:") for c in range(1, 6)]
    names = [name_of(c) for c in codes]
    check(names == [f"Code cell {c}: hidden" for c in range(1, 6)], f"code cells are silent: {names}")
    check(not any(w in " ".join(names) for w in COLOURS), "no colour word on a code cell")

    palette = {i: find(frame, prefix=f"Palette colour {i}:") for i in range(1, 9)}
    move = find(frame, prefix="Check row")
    row_marks = None
    message = None
    # Row 1 with five colours; if none of them is in the secret, the secret
    # holds only the other three, and row 2 made of them must hit.
    for row, colours in ((1, [1, 2, 3, 4, 5]), (2, [6, 7, 8, 6, 7])):
        for column, colour in enumerate(colours, start=1):
            press(palette[colour])
            check_soon(lambda: name_of(palette[colour]).endswith(", picked"), f"palette colour {colour} is picked")
            cell = find(frame, prefix=f"Row {row}, cell {column}:")
            press(cell)
            want = f"Row {row}, cell {column}: {COLOURS[colour - 1]}"
            check_soon(lambda: name_of(cell) == want, f"the cell says '{want}'")
        # A cell of the next row is not in play and takes no press.
        above = find(frame, prefix=f"Row {row + 1}, cell 1:")
        check(not fresh(above).getState().contains(pyatspi.STATE_ENABLED), "the next row is disabled")
        press(move)
        marks = find(frame, prefix=f"Row {row} marks:")
        row_marks = wait_for("the row's marks", lambda: (lambda n: n if "not checked" not in n else None)(
            name_of(marks)))
        print(f"row {row}: {row_marks}", flush=True)
        if row_marks.endswith(": none"):
            # The pause shows that no box comes: there is no state to wait for.
            pump(0.3)
            check(dialog(application) is None, "no box when nothing is right")
            continue
        message = close_dialog(application)
        print(f"message: {message}", flush=True)
        black = re.search(r"(\d) black", row_marks)
        white = re.search(r"(\d) white", row_marks)
        if black:
            check(re.search(rf"{black.group(1)} Right colors? in Right Place", message, re.I) is not None,
                  "the message tells the black count")
        if white:
            check(re.search(rf"{white.group(1)} Right colors? in Wrong Place", message, re.I) is not None,
                  "the message tells the white count")
        break
    check(message is not None, "a row got marks and a message")

    check_soon(lambda: "Row 1, cell 1: pink" in name_events, "painting a cell was announced")
    check_soon(lambda: any(n.startswith("Row 1 marks: ") and "not checked" not in n for n in name_events),
               "the row's marks were announced")
    # Heard after the cells' and the marks' names, which came later.
    leaked = [n for n in name_events if n.startswith("Code cell") and not n.endswith("hidden")]
    check(not leaked, f"no code cell told a colour while the game ran: {leaked}")

    events_before_the_end = len(name_events)
    if message is None or "Congratulation" not in message:
        subprocess.run(["xdotool", "windowfocus", "--sync", WINDOW_ID, "key", "ctrl+g"], check=True, timeout=20)
        end_text = close_dialog(application)
        check("Oh! You Have not Got all the Right Colors" in end_text, f"the game-over box: '{end_text}'")
    wait_for("the cover to open", lambda: name_of(cover) == "Cover: open")
    # Once the game is over the code cells speak, and say so.
    told = lambda: [n for n in name_events[events_before_the_end:] if n.startswith("Code cell 1:")]  # noqa: E731
    check_soon(lambda: any(not n.endswith("hidden") for n in told()),
               lambda: f"the end of the game announced the code cells: {told()}")
    names = [name_of(c) for c in codes]
    check(all(re.fullmatch(rf"Code cell {i}: ({'|'.join(COLOURS[:8])})", n) for i, n in enumerate(names, 1)),
          f"the code cells name the secret: {names}")
    check(not fresh(palette[1]).getState().contains(pyatspi.STATE_ENABLED), "the palette is off after the game")

    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
