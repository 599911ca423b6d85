#include "settings/inistoreprovider.h"

#include "settings/inistore.h"
#include "settings/storelayout.h"

#include <QDir>
#include <QtGlobal>

#include <utility>

namespace settings {

QString IniStoreProvider::defaultFilePath()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative paths in the variable are to be ignored, as unset ones are.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        folder = QDir::homePath() + QStringLiteral("/.config");
    }
    return folder + QLatin1Char('/') + QString::fromLatin1(RootName.data(), RootName.size())
        + QStringLiteral(".ini");
}

IniStoreProvider::IniStoreProvider(QString filePath)
    : m_filePath(std::move(filePath))
{
}

std::unique_ptr<Store> IniStoreProvider::OpenSettings()
{
    return std::make_unique<IniStore>(m_filePath);
}

} // namespace settings
