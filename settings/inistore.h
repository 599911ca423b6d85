#pragma once

#include "settings/store.h"

#include <QString>

namespace settings {

// The store as a sectioned text file ("[Scores]" lines, then "Record=1501"
// lines), for platforms without a registry.
//
// Values are kept as their raw text: no quoting, escaping or type markers, so
// what a person types after "=" (blanks around it trimmed) is what the read
// rules see. Every write is one locked read-modify-replace of the whole file:
// another process's changes made since our last look are kept, and the file
// is swapped in by rename, so a crash or a full disk mid-save leaves the old
// file whole. Writers take turns through a lock on "<file>.lock", which is
// left in place beside the file. Lines the store does not understand (comments, stray text) are
// kept as they are.
class IniStore : public Store
{
public:
    explicit IniStore(QString filePath);

protected:
    std::optional<std::string> readText(std::string_view section, std::string_view name) override;
    void writeText(std::string_view section, std::string_view name, std::string_view text) override;

private:
    QString m_filePath;
};

} // namespace settings
