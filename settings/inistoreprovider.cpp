/*
 * Works out where the settings file lies and opens IniStore sessions on it. Both ways of opening
 * use the same path, kept as raw bytes, and differ in how long a save waits for the lock.
 */
#include "settings/inistoreprovider.h"

#include "settings/inistore.h"
#include "settings/storelayout.h"

#include <QFile>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace settings {

namespace {

std::string homeFolder()
{
    // An unset or empty HOME falls back to the password database, then to "/".
    const char *home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    const passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir && *user->pw_dir ? std::string(user->pw_dir) : std::string("/");
}

} // namespace

std::string IniStoreProvider::defaultFilePath()
{
    // Relative paths in the variable are to be ignored, as unset ones are.
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    std::string folder
        = configHome && configHome[0] == '/' ? std::string(configHome) : homeFolder() + "/.config";
    // "/cfg//" becomes "/cfg", giving "/cfg/Quorvel.ini"; the size check keeps a lone "/" from
    // being emptied.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + '/' + std::string(RootName) + ".ini";
}

IniStoreProvider::IniStoreProvider(std::string filePath)
    : m_filePath(std::move(filePath))
{
}

IniStoreProvider::IniStoreProvider(const QString &filePath)
    : IniStoreProvider(QFile::encodeName(filePath).toStdString())
{
}

IniStoreProvider::~IniStoreProvider()
{
    // Must run here: once the base destructor runs, openWaiting no longer reaches this override
    // and m_filePath is gone.
    FinishWaitingSaves();
}

std::unique_ptr<Store> IniStoreProvider::OpenSettings()
{
    std::unique_ptr<Store> store = std::make_unique<IniStore>(m_filePath, FileSystem::system(), FrameWait);
    keepWaitingSaves(*store);
    return store;
}

std::unique_ptr<Store> IniStoreProvider::openWaiting(std::chrono::milliseconds lockWait)
{
    return std::make_unique<IniStore>(m_filePath, FileSystem::system(), lockWait);
}

} // namespace settings
