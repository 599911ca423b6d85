#!/usr/bin/python3
# Runs the Orca screen reader for a test, on whatever display, session bus and
# accessibility bus the caller has set up:
#   orca-launch.py PREFS_DIR SPEECH_LOG
# PREFS_DIR holds the user-settings.conf the test wrote (nothing of the
# user's own settings is read or written); every line Orca speaks is written
# to SPEECH_LOG as "SPEECH OUTPUT: '...'", one line at a time as it is said.
#
# /usr/bin/orca is not used: it refuses to start while any other process
# called orca runs under the same user (another test, the user's own screen
# reader), and it opens its debug file block-buffered, so a test waiting for
# a line would see it only when several kilobytes have gathered. This starts
# Orca's module the way that script does, without either.
import sys

from orca import debug

prefs_dir, speech_log = sys.argv[1], sys.argv[2]
# Information and above: the speech lines and Orca's warnings, not its
# event-by-event tracing.
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(speech_log, "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
if not manager:
    sys.exit("orca-launch: Orca has no settings manager")
manager.activate(prefs_dir, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
