// bench_mapwatch [--settle-ms N] [--term] [--callgrind-dump] [--server-pid PID] -- program [arguments...]
//
// Starts the program and prints how long it took from the exec to the first
// map of a new top-level window on the X server in $DISPLAY, then, after
// the window has been up for N ms (default 1000), the process's peak and
// current resident memory. The watcher listens for MapNotify on the root
// window (SubstructureNotify) before it forks, so no map can be missed, and
// times with CLOCK_MONOTONIC. Override-redirect windows (menus, tooltips,
// drag icons) are not top-levels and are skipped. The program is killed at
// the end: with SIGKILL, or with --term by SIGTERM, waiting for it to end,
// so that a program run under valgrind writes its counts on the way out.
// With --callgrind-dump (for a program run under callgrind; implies --term)
// the counts are first dumped with `callgrind_control -d`, so that the first
// dump (<out-file>.1) holds the cost from the exec to that point and nothing
// of what the program does to end: a program that ends in order on SIGTERM
// and one that simply dies of it are counted alike.
//
// The CPU time the program's threads had used when its window was mapped is
// read from /proc/<pid>/task/*/schedstat. A program that works through a
// server process (wine's wineserver) makes that server work for it too:
// --server-pid names it, and the CPU time it used from the fork to the map
// is printed as well (server_cpu_ms; the server must serve no one else).
//
// Prints one line: map_ms=<float> cpu_ms=<float> [server_cpu_ms=<float>]
// hwm_kb=<int> rss_kb=<int>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long statusKb(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

// CPU time of all threads of the process, in ms; -1 when it cannot be read.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (in >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

[[noreturn]] void die(const char *what)
{
    std::fprintf(stderr, "bench_mapwatch: %s\n", what);
    std::exit(2);
}

// Asks callgrind in the process to write out its counts so far and waits
// until it has.
void dumpCallgrindCounts(pid_t pid)
{
    const std::string target = std::to_string(pid);
    const pid_t control = fork();
    if (control < 0)
        die("fork failed");
    if (control == 0) {
        // Its "OK." is of no interest; errors still reach stderr.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(127);
        execlp("callgrind_control", "callgrind_control", "-d", target.c_str(), static_cast<char *>(nullptr));
        std::perror("bench_mapwatch: exec callgrind_control");
        _exit(127);
    }
    int status = 0;
    if (waitpid(control, &status, 0) != control || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        die("callgrind_control -d failed");
    }
}

} // namespace

int main(int argc, char **argv)
{
    int settleMs = 1000;
    bool term = false;
    bool callgrindDump = false;
    pid_t server = 0;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--settle-ms") == 0 && at + 1 < argc)
            settleMs = std::atoi(argv[++at]);
        else if (std::strcmp(argv[at], "--term") == 0)
            term = true;
        else if (std::strcmp(argv[at], "--callgrind-dump") == 0)
            term = callgrindDump = true;
        else if (std::strcmp(argv[at], "--server-pid") == 0 && at + 1 < argc)
            server = static_cast<pid_t>(std::atoi(argv[++at]));
        else
            die("usage: bench_mapwatch [--settle-ms N] [--term] [--callgrind-dump] [--server-pid PID] -- "
                "program [arguments...]");
    }
    if (at + 1 >= argc)
        die("no program given");
    char **program = argv + at + 1;

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        die("cannot connect to the X server in $DISPLAY");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *error
        = xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));
    if (error)
        die("cannot listen on the root window");

    const double serverStart = server > 0 ? cpuMs(server) : -1;
    if (server > 0 && serverStart < 0)
        die("cannot read the server's CPU time");
    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        die("fork failed");
    if (child == 0) {
        execvp(program[0], program);
        std::perror("bench_mapwatch: exec");
        _exit(127);
    }

    double mapped = -1;
    double childCpu = -1;
    double serverCpu = -1;
    const int fd = xcb_get_file_descriptor(x);
    while (mapped < 0) {
        xcb_generic_event_t *event = nullptr;
        while (mapped < 0 && (event = xcb_poll_for_event(x)) != nullptr) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (map->event == root && !map->override_redirect) {
                    mapped = nowMs();
                    childCpu = cpuMs(child);
                    if (server > 0)
                        serverCpu = cpuMs(server) - serverStart;
                }
            }
            std::free(event);
        }
        if (mapped >= 0)
            break;
        if (xcb_connection_has_error(x))
            die("lost the X server");
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            die("the program ended before it showed a window");
        if (nowMs() - start > 30000) {
            kill(child, SIGKILL);
            die("no window within 30 s");
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 100);
    }

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    const long hwm = statusKb(child, "VmHWM");
    const long rss = statusKb(child, "VmRSS");
    if (callgrindDump)
        dumpCallgrindCounts(child);
    if (term) {
        kill(child, SIGTERM);
        const double asked = nowMs();
        while (waitpid(child, nullptr, WNOHANG) != child) {
            if (nowMs() - asked > 60000) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                die("the program did not end within 60 s of SIGTERM");
            }
            usleep(10000);
        }
    } else {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    xcb_disconnect(x);
    std::printf("map_ms=%.2f cpu_ms=%.2f", mapped - start, childCpu);
    if (server > 0)
        std::printf(" server_cpu_ms=%.2f", serverCpu);
    std::printf(" hwm_kb=%ld rss_kb=%ld\n", hwm, rss);
    return 0;
}
