// A second process for the file store's tests; it writes to the store the
// tests point it at and tells by its exit code whether it saw a fault.
//
//   zintaro_settings_writer FILE loop
//       forever: Scores/Record = n, then Scores/Last = n, for n = 1, 2, ...
//       (counting on from the stored Record), until it is killed.
//   zintaro_settings_writer FILE race NAME OTHER COUNT
//       COUNT times: checks Race/NAME still holds its own last write, writes
//       the next number, reads it back, and checks Race/OTHER, written by
//       another process, never goes back. Exits 0 when all held.
//   zintaro_settings_writer FILE higher|add NAME N [pause]
//       one KeepHigher(Scores/NAME, N) or AddTo(Scores/NAME, N), then prints
//       "read V", V being the value it found. Says "waiting" on its standard
//       output when it first finds the store locked by another process. With
//       "pause" it says "paused" once its temporary file is made, the store
//       locked, and goes on only when a line comes on its standard input.
//   zintaro_settings_writer FILE batch NAME N [pause]
//       as add, in one batch that adds N to Scores/NAME and to Scores/Last.
//   zintaro_settings_writer FILE hold [MS]
//       takes the store's lock as another instance's save would, says "held",
//       and lets go when a line comes on its standard input, or after MS
//       milliseconds.

#include "settings/inistore.h"
#include "settings/storeerror.h"

#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Usage = 64;
constexpr int Fault = 1;

int loop(settings::IniStore &store)
{
    for (int n = store.ReadInteger("Scores", "Record", 0) + 1;; ++n) {
        store.WriteInteger("Scores", "Record", n);
        store.WriteInteger("Scores", "Last", n);
    }
}

int race(settings::IniStore &store, const std::string &name, const std::string &other, int count)
{
    int otherSeen = 0;
    for (int n = 1; n <= count; ++n) {
        if (store.ReadInteger("Race", name, 0) != n - 1) {
            std::fprintf(stderr, "%s lost its write of %d\n", name.c_str(), n - 1);
            return Fault;
        }
        store.WriteInteger("Race", name, n);
        if (store.ReadInteger("Race", name, 0) != n) {
            std::fprintf(stderr, "%s did not read back %d\n", name.c_str(), n);
            return Fault;
        }
        const int otherNow = store.ReadInteger("Race", other, 0);
        if (otherNow < otherSeen) {
            std::fprintf(stderr, "%s went back from %d to %d\n", other.c_str(), otherSeen, otherNow);
            return Fault;
        }
        otherSeen = otherNow;
    }
    return 0;
}

// The system's calls, with a word on the standard output at the two moments
// a test of two processes needs to know of.
class TellingFileSystem : public settings::FileSystem
{
public:
    bool pause = false;

    int open(const char *path, int flags, mode_t mode) override
    {
        const int fd = FileSystem::open(path, flags, mode);
        if (pause && fd >= 0 && std::string(path).find(".new-") != std::string::npos) {
            pause = false;
            say("paused");
            std::string line;
            std::getline(std::cin, line);
        }
        return fd;
    }
    int flock(int fd, int operation) override
    {
        const int result = FileSystem::flock(fd, operation);
        if (result != 0 && errno == EWOULDBLOCK && !m_waited) {
            m_waited = true;
            say("waiting");
            errno = EWOULDBLOCK;
        }
        return result;
    }

private:
    static void say(const char *word)
    {
        std::printf("%s\n", word);
        std::fflush(stdout);
    }
    bool m_waited = false;
};

int update(const std::string &file, const std::string &mode, const std::string &name, int value, bool pause)
{
    TellingFileSystem fs;
    fs.pause = pause;
    settings::IniStore store(file, fs);
    int before = 0;
    if (mode == "batch") {
        before = store
                     .UpdateIntegers("Scores",
                         {name, "Last"},
                         0,
                         [value](settings::Store::Integers &values) {
                             for (auto &[valueName, stored] : values) {
                                 stored += value;
                             }
                         })
                     .at(name);
    } else {
        before = mode == "higher" ? store.KeepHigher("Scores", name, 0, value)
                                  : store.AddTo("Scores", name, value);
    }
    std::printf("read %d\n", before);
    return 0;
}

int hold(const std::string &file, int milliseconds)
{
    const int fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
        return Fault;
    }
    std::printf("held\n");
    std::fflush(stdout);
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    } else {
        std::string line;
        std::getline(std::cin, line);
    }
    ::close(fd);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        return Usage;
    }
    settings::IniStore store{std::string(argv[1])};
    const std::string mode = argv[2];
    try {
        if (mode == "loop") {
            return loop(store);
        }
        if (mode == "race" && argc == 6) {
            return race(store, argv[3], argv[4], std::atoi(argv[5]));
        }
        if (mode == "hold" && (argc == 3 || argc == 4)) {
            return hold(argv[1], argc == 4 ? std::atoi(argv[3]) : 0);
        }
        if ((mode == "higher" || mode == "add" || mode == "batch") && (argc == 5 || argc == 6)) {
            return update(argv[1], mode, argv[3], std::atoi(argv[4]), argc == 6);
        }
    } catch (const settings::StoreError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return Fault;
    }
    return Usage;
}
