#pragma once

#include "settings/store.h"
#include "settings/storeerror.h"

#include <optional>
#include <string>
#include <vector>

// A batch update for the stores in memory of the tests, where nothing runs
// between a read and a write: each value is read with read(name) and stored
// with write(name, text). A value whose read throws is left out and left as
// it is; one whose write throws keeps the others from nothing, and the first
// such error is thrown once they are done, as the registry does it.
template <typename Read, typename Write>
settings::Texts updateOneAtATime(
    const std::vector<std::string> &names, const settings::TextsChange &change, Read read, Write write)
{
    settings::Texts before;
    for (const std::string &name : names) {
        try {
            before[name] = read(name);
        } catch (const settings::StoreError &) {
        }
    }
    std::optional<settings::StoreError> failed;
    for (const auto &[name, text] : change(before)) {
        try {
            write(name, text);
        } catch (const settings::StoreError &error) {
            if (!failed)
                failed = error;
        }
    }
    if (failed)
        throw *failed;
    return before;
}
