#pragma once

#include "settings/filesystem.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

// The system's file calls, with one of them made to fail: the call numbered
// failAt (counted from 1 since the last reset) returns -1 with failErrno and
// does nothing. Every call is logged by name (and path, where it has one),
// so a test can tell which step it broke. Writes hand at most writeLimit
// bytes to the system at a time, so that a failure can come after a part
// of the text was written.
class FaultyFileSystem : public settings::FileSystem
{
public:
    int failAt = 0; // 0: none fails
    int failErrno = EIO;
    size_t writeLimit = 7;
    std::vector<std::string> calls;

    void reset(int at, int error)
    {
        failAt = at;
        failErrno = error;
        calls.clear();
    }
    bool failed() const { return failAt > 0 && static_cast<int>(calls.size()) >= failAt; }
    std::string failedCall() const
    {
        return failed() ? calls[static_cast<size_t>(failAt - 1)] : std::string();
    }
    // The number of the first call whose log starts with what, or 0.
    int numberOf(const std::string &what) const
    {
        const auto found = std::find_if(
            calls.begin(), calls.end(), [&](const std::string &call) { return call.rfind(what, 0) == 0; });
        return found == calls.end() ? 0 : static_cast<int>(found - calls.begin()) + 1;
    }

    int open(const char *path, int flags, mode_t mode) override
    {
        return fault("open", path) ? -1 : FileSystem::open(path, flags, mode);
    }
    int close(int fd) override
    {
        if (fault("close")) {
            FileSystem::close(fd); // a failed close still frees the descriptor
            return -1;
        }
        return FileSystem::close(fd);
    }
    int stat(const char *path, struct ::stat *info) override
    {
        return fault("stat", path) ? -1 : FileSystem::stat(path, info);
    }
    int lstat(const char *path, struct ::stat *info) override
    {
        return fault("lstat", path) ? -1 : FileSystem::lstat(path, info);
    }
    int fstat(int fd, struct ::stat *info) override
    {
        return fault("fstat") ? -1 : FileSystem::fstat(fd, info);
    }
    int access(const char *path, int mode) override
    {
        return fault("access", path) ? -1 : FileSystem::access(path, mode);
    }
    ssize_t read(int fd, void *buffer, size_t size) override
    {
        return fault("read") ? -1 : FileSystem::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void *buffer, size_t size) override
    {
        return fault("write") ? -1 : FileSystem::write(fd, buffer, std::min(size, writeLimit));
    }
    int fchmod(int fd, mode_t mode) override { return fault("fchmod") ? -1 : FileSystem::fchmod(fd, mode); }
    int fsync(int fd) override { return fault("fsync") ? -1 : FileSystem::fsync(fd); }
    int flock(int fd, int operation) override
    {
        return fault("flock") ? -1 : FileSystem::flock(fd, operation);
    }
    int rename(const char *from, const char *to) override
    {
        return fault("rename", to) ? -1 : FileSystem::rename(from, to);
    }
    int unlink(const char *path) override { return fault("unlink", path) ? -1 : FileSystem::unlink(path); }
    int mkdir(const char *path, mode_t mode) override
    {
        return fault("mkdir", path) ? -1 : FileSystem::mkdir(path, mode);
    }
    int realpath(const char *path, std::string &resolved) override
    {
        return fault("realpath", path) ? -1 : FileSystem::realpath(path, resolved);
    }
    int listFolder(const char *path, std::vector<std::string> &names) override
    {
        return fault("listFolder", path) ? -1 : FileSystem::listFolder(path, names);
    }

private:
    bool fault(const char *name, const char *path = nullptr)
    {
        calls.push_back(path ? std::string(name) + ' ' + path : std::string(name));
        if (static_cast<int>(calls.size()) == failAt) {
            errno = failErrno;
            return true;
        }
        return false;
    }
};
