#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QTest>
#include <QtGlobal>

#include <functional>

// Waiting for a state of the desktop (a window active, a frame placed, an
// event arrived) instead of sleeping a fixed time: on a loaded machine with
// two cores the same step can take many times as long as on an idle one.

// How long a wait may take before the test counts it as failed: 30 seconds,
// or ZINTARO_WAIT_SECONDS, as for the test scripts (tests/support/wait.sh).
// A wait ends as soon as its state is there, so only a failing test waits so long.
inline int waitTimeoutMs()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ZINTARO_WAIT_SECONDS", &ok);
    return (ok && seconds > 0 ? seconds : 30) * 1000;
}

// Runs the event loop until `ready` holds or the timeout has passed; true when it held.
inline bool waitUntil(const std::function<bool()> &ready, int timeoutMs = waitTimeoutMs())
{
    QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}
