#pragma once

#include <QObject>

#include <array>
#include <functional>

class QSessionManager;
class QSocketNotifier;

// Ends the program as a confirmed close would, without asking and without
// the roll, when it is told to stop (SIGTERM, SIGHUP or SIGINT, unless it was
// started with the signal ignored) or the desktop session ends: `end` runs once (it writes the options and
// lets the window close unasked), then `leave` leaves every event loop, open boxes' too, so that nothing can
// hold up a logout.
//
// When the session manager asks the program to save before a logout,
// `commit` writes the options and nothing else: the logout may still be
// cancelled, and then the game goes on.
class ProgramEnd : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

    ProgramEnd(Action commit, Action end, Action leave = defaultLeave(), QObject *parent = nullptr);
    ~ProgramEnd() override;

    ProgramEnd(const ProgramEnd &) = delete;
    ProgramEnd &operator=(const ProgramEnd &) = delete;

    void commitData(QSessionManager *manager);
    void endProgram();

    static Action defaultLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readSignal();

    Action m_commit;
    Action m_end;
    Action m_leave;
    QSocketNotifier *m_notifier = nullptr;
    // Which of SIGTERM, SIGHUP and SIGINT this object handles.
    std::array<bool, 3> m_handled{};
    bool m_ended = false;
};
