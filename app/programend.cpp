#include "app/programend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWindow>

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler may do next to nothing: it writes the signal's number
// into a socket, and the event loop reads it from the other end.
std::array<int, 2> signalPipe{-1, -1};

constexpr std::array<int, 3> EndSignals{SIGTERM, SIGHUP, SIGINT};
std::array<struct sigaction, EndSignals.size()> previousActions{};

extern "C" void onEndSignal(int number)
{
    const char byte = static_cast<char>(number);
    // Nothing to do if it fails: the socket holds a byte already.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

ProgramEnd::ProgramEnd(Action commit, Action end, Action leave, QObject *parent)
    : QObject(parent)
    , m_commit(std::move(commit))
    , m_end(std::move(end))
    , m_leave(std::move(leave))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe.data()) == 0) {
        ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &ProgramEnd::readSignal);
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // A signal the program was started with ignored stays ignored: that
        // is how `nohup` and a script's background jobs ask it to live on.
        for (std::size_t i = 0; i < EndSignals.size(); ++i) {
            ::sigaction(EndSignals[i], nullptr, &previousActions[i]);
            m_handled[i] = previousActions[i].sa_handler != SIG_IGN;
            if (m_handled[i])
                ::sigaction(EndSignals[i], &action, nullptr);
        }
    }
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            commitData(&manager);
        });
    }
    // The desktop asks a program to quit (at the end of a session, say) with
    // a quit event; Qt would then close the window, which asks first.
    QCoreApplication::instance()->installEventFilter(this);
}

ProgramEnd::~ProgramEnd()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_notifier == nullptr)
        return;
    for (std::size_t i = 0; i < EndSignals.size(); ++i) {
        if (m_handled[i])
            ::sigaction(EndSignals[i], &previousActions[i], nullptr);
    }
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe = {-1, -1};
}

ProgramEnd::Action ProgramEnd::defaultLeave()
{
    return [] { QCoreApplication::exit(0); };
}

void ProgramEnd::commitData(QSessionManager *manager)
{
    // Nothing is asked, so the session's end is never held up; the program
    // is not one the session can start again with its state.
    if (manager != nullptr)
        manager->setRestartHint(QSessionManager::RestartNever);
    if (m_commit)
        m_commit();
}

void ProgramEnd::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_end)
        m_end();
    if (m_leave)
        m_leave();
}

void ProgramEnd::readSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
    endProgram();
}

bool ProgramEnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        // Once every window has closed, quitting is what is left of a close
        // that has already run its course.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        if (std::none_of(windows.cbegin(), windows.cend(), [](const QWindow *w) { return w->isVisible(); }))
            return false;
        endProgram();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
