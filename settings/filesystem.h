#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace settings {

// The system calls the file store makes, behind one seam so that a test can
// make any one of them fail. Each call has the arguments, the result and the
// errno convention of the POSIX call of that name; this class makes the
// system's own calls, and a test derives from it to step in.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    virtual int open(const char *path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual int stat(const char *path, struct ::stat *info);
    virtual int lstat(const char *path, struct ::stat *info);
    virtual int fstat(int fd, struct ::stat *info);
    virtual int access(const char *path, int mode);
    virtual ssize_t read(int fd, void *buffer, size_t size);
    virtual ssize_t write(int fd, const void *buffer, size_t size);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fsync(int fd);
    virtual int flock(int fd, int operation);
    virtual int rename(const char *from, const char *to);
    virtual int unlink(const char *path);
    virtual int mkdir(const char *path, mode_t mode);
    // realpath(3) into resolved.
    virtual int realpath(const char *path, std::string &resolved);
    // The names in a folder, "." and ".." left out.
    virtual int listFolder(const char *path, std::vector<std::string> &names);

    // The one instance that only makes the system's calls.
    static FileSystem &system();
};

} // namespace settings
