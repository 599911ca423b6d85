/*
 * Forwards the file calls to the global POSIX functions, where the leading :: keeps a call from
 * reaching the member of the same name. Short reads and writes, EINTR and errno come back as they
 * are, so retrying is left to the caller. Only realpath() and listFolder() do more, copying C
 * results into standard types.
 */
#include "settings/filesystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace settings {

int FileSystem::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int FileSystem::close(int fd)
{
    return ::close(fd);
}

int FileSystem::stat(const char *path, struct ::stat *info)
{
    return ::stat(path, info);
}

int FileSystem::lstat(const char *path, struct ::stat *info)
{
    return ::lstat(path, info);
}

int FileSystem::fstat(int fd, struct ::stat *info)
{
    return ::fstat(fd, info);
}

int FileSystem::access(const char *path, int mode)
{
    return ::access(path, mode);
}

ssize_t FileSystem::read(int fd, void *buffer, size_t size)
{
    return ::read(fd, buffer, size);
}

ssize_t FileSystem::write(int fd, const void *buffer, size_t size)
{
    return ::write(fd, buffer, size);
}

int FileSystem::fchmod(int fd, mode_t mode)
{
    return ::fchmod(fd, mode);
}

int FileSystem::fsync(int fd)
{
    return ::fsync(fd);
}

int FileSystem::flock(int fd, int operation)
{
    return ::flock(fd, operation);
}

int FileSystem::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FileSystem::unlink(const char *path)
{
    return ::unlink(path);
}

int FileSystem::mkdir(const char *path, mode_t mode)
{
    return ::mkdir(path, mode);
}

int FileSystem::realpath(const char *path, std::string &resolved)
{
    // Given a null buffer, realpath() allocates the result, which must go back through free(). On
    // failure resolved keeps its old value.
    char *found = ::realpath(path, nullptr);
    if (!found) {
        return -1;
    }
    resolved = found;
    std::free(found);
    return 0;
}

int FileSystem::listFolder(const char *path, std::vector<std::string> &names)
{
    DIR *folder = ::opendir(path);
    if (!folder) {
        return -1;
    }
    names.clear();
    // A null from readdir() means either the end or an error, and only errno tells them apart.
    errno = 0;
    while (const dirent *entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    // Saved because closedir() may change errno. When -1 is returned from here, names may hold
    // part of the list.
    const int error = errno;
    ::closedir(folder);
    errno = error;
    return error == 0 ? 0 : -1;
}

FileSystem &FileSystem::system()
{
    static FileSystem calls;
    return calls;
}

} // namespace settings
