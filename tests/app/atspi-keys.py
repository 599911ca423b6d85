#!/usr/bin/python3
# Plays the start of a game of Zintaro from the keyboard while listening as a
# screen reader does: the accessible focus must follow the cell the keys act
# on, each focused cell must say its live name ("Row 1, cell 2: blue") and
# the colour picked, and the focus must come back to the board's cell after a
# message box.
# Started by atspi-game.sh with the game already running; argument: the
# window id for xdotool, which sends the keys.
import importlib.util
import os
import subprocess
import sys

import pyatspi

# The helpers of the game-through-the-tree client: pumping events, finding
# objects, reading names and closing boxes.
_spec = importlib.util.spec_from_file_location(
    "atspi_game", os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi-game.py"))
client = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(client)

WINDOW_ID = sys.argv[1]
focused = []
descriptions = []


def on_focus(event):
    if event.detail1 != 1:
        return
    try:
        focused.append(client.name_of(event.source))
    except Exception:
        pass


def on_description(event):
    try:
        descriptions.append(client.fresh(event.source).description)
    except Exception:
        pass


def keys(*names):
    subprocess.run(["xdotool", "windowfocus", "--sync", WINDOW_ID, "key", "--delay", "60", *names],
                   check=True, timeout=20)
    client.pump()


def focus_is(name):
    """Waits until the last focus event names `name`."""
    client.check_soon(lambda: focused and focused[-1] == name,
                      lambda: f"the focus is on '{name}' (last heard: {focused[-1] if focused else 'nothing'})")


def main():
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    application = client.wait_for("the game in the accessibility tree", client.app, 30)
    frame = client.wait_for("the main window", lambda: client.find(application, name="Zintaro Version 1.03"))
    cells = {c: client.wait_for(f"cell {c}", lambda c=c: client.find(frame, prefix=f"Row 1, cell {c}:"))
             for c in range(1, 6)}
    client.check(client.fresh(cells[1]).getState().contains(pyatspi.STATE_FOCUSABLE), "a guess cell is focusable")

    keys("F2")
    cover = client.find(frame, prefix="Cover:")
    client.wait_for("the cover to close", lambda: client.name_of(cover) == "Cover: closed")
    focus_is("Row 1, cell 1: empty")
    client.check(client.fresh(cells[1]).getState().contains(pyatspi.STATE_FOCUSED), "cell 1 is the focused one")

    keys("Right")
    focus_is("Row 1, cell 2: empty")
    client.check(not client.fresh(cells[1]).getState().contains(pyatspi.STATE_FOCUSED), "cell 1 lost the focus")
    client.check(client.fresh(cells[2]).getState().contains(pyatspi.STATE_FOCUSED), "cell 2 has it")

    # The colour key paints the focused cell and moves on: the cell left
    # behind says its new colour, the next one takes the focus.
    keys("3")
    client.check_soon(lambda: client.name_of(cells[2]) == "Row 1, cell 2: blue", "cell 2 says 'Row 1, cell 2: blue'")
    focus_is("Row 1, cell 3: empty")
    # Up picks the colour above blue; the focused cell, which keeps the
    # focus, says so.
    keys("Up")
    client.check_soon(lambda: client.fresh(cells[3]).description == "Picked: violet",
                      lambda: f"cell 3 tells the pick: '{client.fresh(cells[3]).description}'")
    client.check_soon(lambda: "Picked: violet" in descriptions,
                      lambda: f"the new pick was told: {descriptions}")
    keys("space")
    client.check_soon(lambda: client.name_of(cells[3]) == "Row 1, cell 3: violet",
                      "Up from blue and space painted cell 3 violet")
    client.check(client.fresh(cells[3]).getState().contains(pyatspi.STATE_FOCUSED), "cell 3 keeps the focus")

    # Enter on the short row: "Not complete" takes the focus, and once it is
    # closed the board's cell has it again.
    keys("Return")
    text = client.close_dialog(application)
    client.check(text == "Not complete", f"the box says 'Not complete' ({text})")
    focus_is("Row 1, cell 3: violet")

    print(f"{0 if client.failures else 1} passed, {1 if client.failures else 0} failed", flush=True)
    return 1 if client.failures else 0


if __name__ == "__main__":
    sys.exit(main())
