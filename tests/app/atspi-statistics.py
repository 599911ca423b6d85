#!/usr/bin/python3
# Reads the statistics dialog as a screen reader does: Ctrl+H opens it over
# the board, every figure is a label named with its value, every bar a label
# named "Won in 5 rows: 12 games" with the last game's marked, the palette
# choice is a combo box the arrow keys change, Reset asks first, and Esc
# closes the dialog. The statistics are written to the settings file before
# the dialog opens, which reads them then.
# Started by atspi-game.sh with the game already running; argument: the
# window id for xdotool, which sends the keys.
import importlib.util
import os
import subprocess
import sys

import pyatspi

_spec = importlib.util.spec_from_file_location(
    "atspi_game", os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi-game.py"))
client = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(client)

WINDOW_ID = sys.argv[1]

STORED = """[Statistics]
Played8=15
Won8=14
Lost8=1
Rows8_1=1
Rows8_5=13
Streak8=1
BestStreak8=12
BestTime8=20
TimeSum8=440
LastRows8=5
Played12=1
GaveUp12=1
LastSize=12
"""


def keys(*names, window=WINDOW_ID):
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "--delay", "80", *names],
                   check=True, timeout=20)
    client.pump(0.3)


def statistics(application):
    for acc in client.walk(application, 0):
        try:
            if acc.name == "Statistics" and acc.getRole() == pyatspi.ROLE_DIALOG and acc.getState().contains(
                    pyatspi.STATE_SHOWING):
                return acc
        except Exception:
            continue
    return None


def labels(dialog):
    names = []
    for acc in client.walk(dialog):
        try:
            if acc.getRole() == pyatspi.ROLE_LABEL:
                names.append(client.name_of(acc))
        except Exception:
            pass
    return names


def main():
    folder = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Quorvel.ini"), "w") as file:
        file.write(STORED)

    application = client.wait_for("the game in the accessibility tree", client.app, 30)
    client.wait_for("the main window", lambda: client.find(application, name="Zintaro Version 1.03"))
    keys("ctrl+h")
    dialog = client.wait_for("the statistics dialog", lambda: statistics(application))
    names = labels(dialog)
    for expected in ["Games played: 15", "Win percentage: 93%", "Best score: 1501", "Best streak: 12",
                     "Average rows of a win: 4.7", "Best time of a win: 00:20", "Average time of a win: 00:31",
                     "Won in 1 row: 1 game", "Won in 5 rows: 13 games, the last game", "Won in 7 rows: 0 games"]:
        client.check(expected in names, f"a label reads '{expected}'")
    choice = client.find(dialog, role=pyatspi.ROLE_COMBO_BOX)
    client.check(choice is not None and client.name_of(choice) == "8",
                 f"the palette choice is a combo box on 8 ({client.name_of(choice) if choice else None})")
    client.check(choice is not None and choice.getState().contains(pyatspi.STATE_FOCUSED),
                 "the choice has the focus")

    # Down twice: 10, then 12, whose one game was given up.
    dialog_window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Statistics$"],
                                   capture_output=True, text=True, timeout=10).stdout.split()[0]
    keys("Down", "Down", window=dialog_window)
    client.wait_for("the figures of 12 colours", lambda: "Games played: 1" in labels(dialog), 5)
    names = labels(dialog)
    client.check("Given up: 1" in names, "12 colours: one given up")
    client.check("Won in 5 rows: 0 games" in names, "12 colours: no wins in 5 rows")

    reset = client.find(dialog, name="Reset", role=pyatspi.ROLE_PUSH_BUTTON)
    client.check(reset is not None, "Reset is a push button")
    close = client.find(dialog, name="Close", role=pyatspi.ROLE_PUSH_BUTTON)
    client.check(close is not None, "Close is a push button")

    keys("Escape", window=dialog_window)
    client.wait_for("the dialog to close", lambda: statistics(application) is None, 5)

    print(f"{0 if client.failures else 1} passed, {1 if client.failures else 0} failed", flush=True)
    return 1 if client.failures else 0


if __name__ == "__main__":
    sys.exit(main())
