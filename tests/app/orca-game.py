#!/usr/bin/python3
# Plays whole games of Zintaro from the keyboard alone under the Orca screen
# reader, then walks the review of the last game, the statistics and the
# About dialogs, and checks what Orca says: after each key, the lines that
# must be said, in order, and the lines that must not; over each game, that
# no line names the secret's colours before the cover opens on them.
# Started by atspi-game.sh with the game already running; argument: the
# window id for xdotool, which sends the keys. Orca runs through
# tests/support/orca-launch.py with settings written here and its speech
# written to a log this script reads as it grows.
# ORCA_GAME_LOG=1 prints every line Orca said (as a failure does),
# ORCA_GAME_ONLY=game_won,about_dialog,... runs only those parts, and
# ORCA_GAME_KEEP=FILE copies Orca's whole log there when a check fails.
import importlib.util
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from itertools import product

WINDOW_ID = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(HERE, "..", "support", "orca-launch.py")
# The palette's first six colours, the ones a six-colour game plays with, by digit.
# The first line of the postal address the About dialog's address button shows.
ADDRESS = os.environ.get("ORCA_GAME_ADDRESS", "Zintaro (placeholder address)")
COLOURS = ["pink", "violet", "blue", "pale cyan", "green", "lime"]
failures = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


class Orca:
    """Orca on the test's buses, with settings of its own: speech through no
    synthesizer (each line is only logged), no braille, no sounds."""

    def __init__(self):
        # In the run's own folder, which atspi-game.sh removes however the run ends.
        self.dir = tempfile.mkdtemp(prefix="orca-", dir=os.environ.get("ATSPI_GAME_INNER"))
        prefs = {
            "general": {"speechServerFactory": "", "enableBraille": False, "enableSound": False,
                        "enableTutorialMessages": False, "enableMouseReview": False},
            "profiles": {"default": {"profile": ["Default", "default"]}},
            "pronunciations": {},
            "keybindings": {},
        }
        with open(os.path.join(self.dir, "user-settings.conf"), "w") as f:
            json.dump(prefs, f)
        self.log = os.path.join(self.dir, "speech.log")
        env = dict(os.environ, XDG_DATA_HOME=self.dir, XDG_CACHE_HOME=self.dir)
        self.process = subprocess.Popen(["/usr/bin/python3", "-u", LAUNCHER, self.dir, self.log], env=env,
                                        stdout=open(os.path.join(self.dir, "orca.out"), "w"),
                                        stderr=subprocess.STDOUT)

    def lines(self):
        """Every line spoken so far, in order; a line may span several lines of the log."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        spoken = re.findall(r"SPEECH OUTPUT: '(.*?)' ?(?:\{|voice=|$)", text, re.S | re.M)
        return [re.sub(r"\s+", " ", s).strip() for s in spoken]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(3)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


orca = None
# Where the lines of the step being checked begin.
mark = 0


def keys(*names):
    # To whichever window has the focus, as a player's keys go: a box that
    # is up has it, not the main window.
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True, timeout=20)


def said_in_order(lines, patterns):
    """The index after the last of `patterns` matched in order in `lines`, or None."""
    at = 0
    for pattern in patterns:
        while at < len(lines) and not re.search(pattern, lines[at]):
            at += 1
        if at == len(lines):
            return None
        at += 1
    return at


# How long a step waits for what it must hear before it counts as failed:
# ZINTARO_WAIT_SECONDS, 30 s unless it is set, as for the other tests that
# drive the program from outside (tests/support/wait.sh); a step ends as
# soon as its lines are heard, so only a failing one waits so long.
WAIT = float(os.environ.get("ZINTARO_WAIT_SECONDS", "30"))


def step(what, key_names, must=(), never=(), settle=0.25, timeout=WAIT, since=None, record=True):
    """Presses the keys, then waits until the lines of `must` have been said
    in this order and checks that none of `never` was. Returns the lines
    said, from the key on, or from line `since` on when it is given (to
    wait for more of what an earlier key brought)."""
    global mark
    start = len(orca.lines()) if since is None else since
    if key_names:
        keys(*key_names)
    end = time.monotonic() + timeout
    while True:
        new = orca.lines()[start:]
        if said_in_order(new, must) is not None or time.monotonic() > end:
            break
        time.sleep(0.05)
    # What comes right after the awaited lines belongs to the same step.
    time.sleep(settle)
    new = orca.lines()[start:]
    ok = said_in_order(new, must) is not None
    if not record:
        return new if ok else None
    check(ok, f"{what}: said {list(must)}" + ("" if ok else f" (heard {new})"))
    for pattern in never:
        bad = [line for line in new if re.search(pattern, line)]
        check(not bad, f"{what}: never said '{pattern}'" + (f" (heard {bad})" if bad else ""))
    mark = len(orca.lines())
    return new


# The clock's name, told only when the player asks where they are.
CLOCK = r"Time \d\d:\d\d"

# A box at a game's end closed: the main window again, where no cell has the focus.
BACK_TO_THE_WINDOW = [r"^return$", r"^Zintaro Version 1\.03 frame\.$"]

# What a row's result says, and what the counts are.
RESULT = re.compile(r"^notification Row (\d+): (.*)\.$")


def parse_result(text):
    if text == "no right colours":
        return 0, 0
    exact = near = 0
    m = re.match(r"(\d+) right colours? in (?:the )?right places?(?:, (\d+) in (?:a )?wrong places?)?$", text)
    if m:
        exact = int(m.group(1))
        near = int(m.group(2) or 0)
        return exact, near
    m = re.match(r"(\d+) right colours? in (?:a )?wrong places?$", text)
    if m:
        return 0, int(m.group(1))
    raise ValueError(text)


def score(guess, secret):
    exact = sum(g == s for g, s in zip(guess, secret))
    common = sum(min(guess.count(c), secret.count(c)) for c in set(guess))
    return exact, common - exact


def play_row(row, guess, game_ends=False):
    """Types a row of digits and submits it; returns (exact, near) as said."""
    # Key by key: Orca drops the lines of keys typed faster than it speaks.
    for column, digit in enumerate(guess, start=1):
        step(f"row {row}, cell {column}: {digit}", [str(digit)],
             must=[rf"^notification Row {row}, cell {column}: {COLOURS[digit - 1]}\.$"], settle=0)
    # A won or twelfth row ends the game with the same key.
    since = len(orca.lines())
    new = step(f"row {row} submitted", ["Return"], must=[rf"^notification Row {row}: "], settle=0.3)
    results = [RESULT.match(line) for line in new if RESULT.match(line)]
    if not results:
        raise SystemExit(f"FAIL: row {row}: no result heard")
    exact, near = parse_result(results[0].group(2))
    if exact == 5 or row == 12:
        new = step(f"row {row} ends the game", [], must=[r"^alert Zintaro\.$", r"^OK push button\.$", r"Congratulation!|Oh! You Have not Got"], since=since)
        return exact, near
    # A row with a right colour tells its counts in a box too (its text
    # read with its button); the next
    # row's first cell has the focus once it is closed.
    if exact + near > 0:
        step(f"row {row}: the box tells the counts", [],
             must=[r"^alert Zintaro\.$", r"^OK push button\.$", r"Right (c|C)olor"], since=since)
        step(f"row {row}, the box closed", ["Return"], must=[rf"^Row {row + 1}, cell 1: empty push button\.$"])
    else:
        # The focus line may come after the result on a loaded machine: waited for.
        new = step(f"row {row}: the next row's first cell has the focus", [],
                   must=[rf"^Row {row + 1}, cell 1: empty push button\.$"], since=since)
        check(not any("alert" in line for line in new), f"row {row}: no box when nothing is right")
    return exact, near


def menu(what, moves, first=r"^Game\.$"):
    """Alt opens the menu bar on its first menu, the Game menu (which says
    nothing while the game is paused and the menu disabled); each move is a
    key and what it makes Orca say. On a loaded machine a tap of Alt now and
    then opens nothing: the menus are closed and it is tried again."""
    for attempt in range(3):
        last = attempt == 2
        if step(what + ": Alt", ["alt"], must=[first], timeout=3, record=last) is None:
            keys("Escape", "Escape")
            continue
        if all(step(f"{what}: {key}", [key], must=[said], timeout=3, record=last) is not None
               for key, said in moves):
            return
        keys("Escape", "Escape")
        time.sleep(0.3)


def new_game(what):
    # F6: six colours and a new game at once; the cover closes before the keys act.
    step(what, ["F6"], must=[r"^Row 1, cell 1: empty push button\.$"], settle=0.3)


def end_of_game(new, won):
    """The lines of a game's end: the figures, the secret and the box."""
    box = "Congratulation!" if won else "Oh! You Have not Got"
    ok = said_in_order(new, [r"^notification Score: \d+, last score: \S+, record: \S+\.$",
                             r"^notification Secret: [a-z ,]+\.$", r"^alert Zintaro\.$", re.escape(box)])
    check(ok is not None, f"the end of the game: figures, secret, box '{box}' (heard {new})")
    secret = [line for line in new if line.startswith("notification Secret: ")]
    return secret[0][len("notification Secret: "):-1].split(", ") if secret else []


def secret_kept(lines_before_end, what):
    bad = [line for line in lines_before_end
           if re.search(r"Secret: (?!hidden)|Code cell \d: (?!hidden)", line)]
    check(not bad, f"{what}: nothing told the secret before the cover opened" + (f" ({bad})" if bad else ""))


def game_won():
    """Plays by what is heard alone: each row's said result rules out the
    codes that would have given another, and the first code left is played
    next, until the row is all right."""
    start = len(orca.lines())
    new_game("a new game of six colours")
    codes = list(product(range(1, 7), repeat=5))
    guess = (1, 1, 2, 2, 3)
    for row in range(1, 13):
        exact, near = play_row(row, guess)
        if exact == 5:
            break
        codes = [c for c in codes if score(guess, c) == (exact, near)]
        check(bool(codes), f"row {row}: the results heard leave a code")
        if not codes:
            return
        guess = codes[0]
    check(exact == 5, "the game was won from what was heard")
    all_lines = orca.lines()[start:]
    # The win's lines came with the last row's Enter.
    end_at = max(i for i, line in enumerate(all_lines) if line.startswith(f"notification Row {row}: "))
    secret_kept(all_lines[:end_at], "a won game")
    unasked = [line for line in all_lines if re.search(CLOCK, line)]
    check(not unasked, f"a won game: the clock was not told unasked (heard {unasked})")
    secret = end_of_game(all_lines[end_at:], True)
    check(secret == [COLOURS[d - 1] for d in guess], f"the secret said is the winning row ({secret})")
    step("the win's box closed", ["Return"], must=BACK_TO_THE_WINDOW)
    # The winning row's marks blink twice a second; nothing of it is said.
    time.sleep(1.6)
    blink = orca.lines()[mark:]
    check(not blink, f"the blink says nothing (heard {blink})")


def game_lost():
    """Twelve rows: six one-colour rows, so that at least one has nothing
    right and one has a box, then the same rows again."""
    for attempt in range(3):
        start = len(orca.lines())
        new_game("a new game to lose")
        results = []
        won = False
        for row in range(1, 13):
            digit = (row - 1) % 6 + 1
            exact, near = play_row(row, (digit,) * 5)
            results.append((exact, near))
            if exact == 5:
                won = True
                break
        if won:
            # One colour five times was the secret (one game in 1296): again.
            step("the unlikely win's box closed", ["Return"], must=BACK_TO_THE_WINDOW)
            continue
        check((0, 0) in results, "a row had nothing right")
        all_lines = orca.lines()[start:]
        end_at = max(i for i, line in enumerate(all_lines) if line.startswith("notification Row 12: "))
        secret_kept(all_lines[:end_at], "a lost game")
        secret = end_of_game(all_lines[end_at:], False)
        counts = [sum(c == COLOURS[d - 1] for c in secret) for d in range(1, 7)]
        check([r[0] for r in results[:6]] == counts, f"each one-colour row's count matches the secret {secret}")
        step("the loss's box closed", ["Return"], must=BACK_TO_THE_WINDOW)
        return
    check(False, "a game could be lost")


def board_keys():
    new_game("a new game for the keys")
    step("Left at the row's start", ["Left"], must=[r"^notification Row 1, cell 1: empty, first cell\.$"],
         never=[r"push button"])
    step("a digit paints and moves on", ["2"],
         must=[r"^notification Row 1, cell 1: violet\.$", r"^Row 1, cell 2: empty push button\.$",
               r"^Picked: violet\.$"], never=[CLOCK])
    step("Up picks the colour above", ["Up"], must=[r"^notification Picked: pink\.$"], never=[r"push button"])
    step("Up at the palette's top keeps the pick", ["Up"], must=[r"^notification Picked: pink\.$"])
    step("Down picks the colour below", ["Down", "Down"],
         must=[r"^notification Picked: violet\.$", r"^notification Picked: blue\.$"])
    step("Space paints in place", ["space"], must=[r"^notification Row 1, cell 2: blue\.$"],
         never=[r"push button"])
    step("Right moves on", ["Right"], must=[r"^Row 1, cell 3: empty push button\.$", r"^Picked: blue\.$"],
         never=[CLOCK])
    step("Right to the row's end", ["Right", "Right"], must=[r"^Row 1, cell 5: empty push button\.$"])
    step("Right at the row's end", ["Right"], must=[r"^notification Row 1, cell 5: empty, last cell\.$"],
         never=[r"push button"])
    step("Enter on a row with empty cells", ["Return"],
         must=[r"^alert Zintaro\.$", r"^OK push button\.$", r"^Not complete\.$"],
         never=[r"^notification Row 1: "])
    step("the box closed", ["Return"], must=[r"^Row 1, cell 5: empty push button\.$"], never=[CLOCK, "tool bar"])
    # The clock ticks on and says nothing meanwhile.
    time.sleep(2.2)
    ticking = orca.lines()[mark:]
    check(not ticking, f"the running clock says nothing (heard {ticking})")
    # The clock is told on request only: Orca's "where am I" reads the tool
    # bar round the cell, named by the clock, then the cell.
    step("where am I", ["KP_Enter"],
         must=[r"^Time \d\d:\d\d tool bar Row 1, cell 5: empty push button Picked: blue\.$"])
    # Options > Pause, from the menu bar.
    menu("the menu for the pause", [("Right", r"^Options\.$"), ("Down", r"^Pause\.$")])
    step("the game paused", ["Return"], must=[r"^notification Game paused\.$"])
    step("a key while paused", ["Left"], must=[r"^notification Game paused\.$"], never=[r"push button"])
    menu("the menu for the resume", [("Right", r"^Options\.$"), ("Down", r"^Pause checked\.$")],
         first=r"^left alt$")
    step("the game resumed", ["Return"],
         must=[r"^notification Game resumed\.$", r"^Row 1, cell 5: empty push button\.$"],
         never=[CLOCK, "tool bar"])
    # Give up: the end of the game, told as a loss's.
    new = step("give up", ["ctrl+g"], must=[r"^alert Zintaro\.$", r"^OK push button\.$", r"Oh! You Have not Got"])
    end_of_game(new, False)
    step("the give-up's box closed", ["Return"], must=BACK_TO_THE_WINDOW)


def review_dialog():
    """The review of the game that ended last (Game > Review Last Game): each
    line is heard as the arrows walk the list, and Close ends it."""
    # Down opens the Game menu; R is its item's mnemonic.
    menu("the menu for the review", [("Down", r"^New Game\.$")])
    since = len(orca.lines())
    opened = step("the review opened", ["r"], must=[r"^Review of the Last Game dialog", r"^List with \d+ items?\.$"])
    # The lines come from a worker, which a loaded machine slows down a lot:
    # while the list holds only the working text, Orca says the first line as
    # the list takes it. When the lines were there as Orca came to the list,
    # it may have said none of them, and Down and Up bring the first.
    counts = [int(m.group(1)) for m in (re.match(r"^List with (\d+) items?\.$", line) for line in opened or []) if m]
    working = bool(counts) and counts[-1] == 1
    first = [r"^Row 1: [a-z ,]+; .*Codes left: \d+ before, \d+ after\."]
    heard = step("the first line", [], must=first, since=since, timeout=120 if working else 3, record=working)
    if heard is None and not working:
        step("Down and Up to the first line", ["Down", "Up"], must=first)
    step("Down to row 2", ["Down"], must=[r"^Row 2: [a-z ,]+; .*Codes left: "])
    step("End to the solver's last row", ["End"], must=[r"^Solver row \d+: [a-z ,]+; 5 black\.$"])
    step("Up to the row before", ["Up"], must=[r"^(Solver row \d+|Row \d+): "])
    step("Tab to Close", ["Tab"], must=[r"^Close push button\.$"])
    step("the review closed", ["Return"], must=[r"^Zintaro Version 1\.03 frame\.$"])


def about_dialog():
    menu("the menu for About", [("Left", r"^Help\.$"), ("Down", r"^Help on Playing\.$"),
                                ("Down", r"^Scores\.$"), ("Down", r"^About\.$")])
    step("About opened", ["Return"],
         must=[r"^About Zintaro V1\.03 dialog Version 1\.03 March 1999 Zintaro is free\.",
               r"^Zintaro page tab list\.$"], settle=0.5)
    step("Tab to the memo", ["Tab"], must=[r"^read only text\.$", r"^Zintaro hides a row of five colours"])
    step("Tab to Ok", ["Tab"], must=[r"^Ok push button\.$"])
    step("Tab round to the pages", ["Tab"], must=[r"^Zintaro page tab list\.$"])
    step("the Contact page", ["Right"], must=[r"^Contact page tab\.$"])
    step("Tab to the e-mail button and its hint", ["Tab"],
         must=[r"^E-mail panel\.$", r"click here to e-mail me push button\.$", r"^\S+@\S+\.$"])
    step("Tab to the address button and its hint", ["Tab"],
         must=[r"^Adress panel\.$", r"^Click here to get my Current Address .* push button\.$",
               r"^Address untill 24 August 1999\.$"])
    step("Tab to the address page button", ["Tab"],
         must=[r"^Check an update of my address in the web push button\.$", r"^https://"])
    step("Tab to the home page button", ["Tab"],
         must=[r"^My Page panel\.$", r"^Vist my page in the web push button\.$", r"^https://"])
    step("Shift+Tab back", ["shift+Tab", "shift+Tab"],
         must=[r"^Check an update of my address in the web push button\.$",
               r"^Click here to get my Current Address .* push button\.$"])
    # The hover buttons take no key of their own (Enter is the dialog's Ok):
    # Orca's click on the focused object presses it. The box that opens is
    # told with its text, the address's first line among it: the text is the
    # OK button's description, which Orca reads as the button takes the focus
    # however it took the box's window.
    # Orca checks that the pointer moved right after it sends its click, and
    # on a loaded machine it has not yet: the click goes through, the box
    # opens, but Orca says it could not find the location, and that line
    # takes the place of the box's "alert" line. The button and the text
    # are heard either way.
    step("the address box", ["KP_Divide"],
         must=[r"^(alert Zintaro|Could not find current location)\.$", r"^OK push button\.$",
               re.escape(ADDRESS)], settle=0.4)
    step("the address box closed", ["Return"],
         must=[r"^Click here to get my Current Address .* push button\.$"])
    step("About closed", ["Return"], must=[r"^Zintaro Version 1\.03 frame\.$"])


def statistics_dialog():
    # After the games above: the dialog reads its figures as it opens.
    # The palette size chosen is told after the combo box's label: the six
    # colours of the games above, when they were played.
    choices = ["6", "8", "10", "12", "All"]
    new = step("Statistics opened", ["ctrl+h"],
               must=[r"^Statistics dialog Games played: [1-9]\d* ", r"^Palette size: combo box\.$",
                     r"^(6|8|10|12|All)\.$"], settle=0.4)
    said = [line[:-1] for line in new if line[:-1] in choices]
    shown = said[0] if said else "6"
    check(shown == "6" or os.environ.get("ORCA_GAME_ONLY"), f"the palette size of the games played ({shown})")
    below = choices[choices.index(shown) + 1]
    step("Down chooses the next palette size", ["Down"], must=[rf"^notification Palette size: {below}\.$"])
    step("Up chooses the first again", ["Up"], must=[rf"^notification Palette size: {shown}\.$"])
    step("Tab to Reset", ["Tab"], must=[r"^Reset push button\.$"])
    step("Tab to Close", ["Tab"], must=[r"^Close push button\.$"])
    step("Shift+Tab back", ["shift+Tab"], must=[r"^Reset push button\.$"])
    step("Shift+Tab to the palette size", ["shift+Tab"],
         must=[r"^Palette size: combo box\.$", rf"^{shown}\.$"])
    step("Tab to Reset again", ["Tab"], must=[r"^Reset push button\.$"])
    step("Tab to Close again", ["Tab"], must=[r"^Close push button\.$"])
    step("Statistics closed", ["space"], must=[r"^Zintaro Version 1\.03 frame\.$"])


def main():
    global orca
    if importlib.util.find_spec("orca") is None:
        print("SKIP: the orca screen reader is not installed")
        return 77
    orca = Orca()
    try:
        end = time.monotonic() + 30
        while "Screen reader on." not in orca.lines():
            if time.monotonic() > end or orca.process.poll() is not None:
                print("FAIL: Orca did not start")
                print(open(os.path.join(orca.dir, "orca.out")).read())
                return 1
            time.sleep(0.05)
        subprocess.run(["xdotool", "windowfocus", "--sync", WINDOW_ID], check=True, timeout=20)
        # Orca reads the window it finds focused first.
        time.sleep(0.5)
        parts = [game_won, board_keys, game_lost, review_dialog, statistics_dialog, about_dialog]
        only = os.environ.get("ORCA_GAME_ONLY")
        for part in parts:
            if not only or part.__name__ in only.split(","):
                part()
    finally:
        orca.stop()
        if failures or os.environ.get("ORCA_GAME_LOG"):
            print("--- what Orca said")
            for line in orca.lines():
                print("  " + line)
        if failures and os.environ.get("ORCA_GAME_KEEP"):
            # Orca's whole log, for a look at why a line was not said.
            shutil.copy(orca.log, os.environ["ORCA_GAME_KEEP"])
        shutil.rmtree(orca.dir, ignore_errors=True)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
