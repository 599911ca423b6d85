#pragma once

#include "settings/storeerror.h"
#include "settings/storeprovider.h"
#include "tests/support/oneatatime.h"

#include <map>
#include <memory>
#include <set>
#include <string>

// A settings store in memory that can be told to fail: reads of the names in
// `failReads` throw as a value of a wrong type does, writes of the names in
// `failWrites` throw as a store that cannot be written does. Counts the
// sessions so tests can see that each one was closed.
class MemoryStoreProvider : public settings::StoreProvider
{
public:
    std::map<std::string, std::string> values; // "Section/Name" -> text
    std::set<std::string> failReads;
    std::set<std::string> failWrites;
    int opened = 0;
    int batches = 0; // batch updates made
    int open = 0;

    std::unique_ptr<settings::Store> OpenSettings() override
    {
        ++opened;
        ++open;
        return std::make_unique<Session>(*this);
    }

    std::string value(const std::string &key) const
    {
        const auto at = values.find(key);
        return at == values.end() ? std::string("<none>") : at->second;
    }

private:
    class Session : public settings::Store
    {
    public:
        explicit Session(MemoryStoreProvider &owner)
            : m_owner(owner)
        {
        }
        ~Session() override { --m_owner.open; }

    protected:
        std::optional<std::string> readText(std::string_view section, std::string_view name) override
        {
            if (m_owner.failReads.count(std::string(name)))
                throw settings::StoreError::invalidDataType(name);
            const auto at = m_owner.values.find(key(section, name));
            if (at == m_owner.values.end())
                return std::nullopt;
            return at->second;
        }
        void writeText(std::string_view section, std::string_view name, std::string_view text) override
        {
            if (m_owner.failWrites.count(std::string(name)))
                throw settings::StoreError::setDataFailed(name);
            m_owner.values[key(section, name)] = std::string(text);
        }
        // One process, one thread: a read and a write are one step already.
        std::optional<std::string> updateText(
            std::string_view section, std::string_view name, const TextChange &change) override
        {
            const std::optional<std::string> before = readText(section, name);
            if (const std::optional<std::string> text = change(before))
                writeText(section, name, *text);
            return before;
        }
        settings::Texts updateTexts(std::string_view section,
            const std::vector<std::string> &names,
            const settings::TextsChange &change) override
        {
            ++m_owner.batches;
            return updateOneAtATime(
                names,
                change,
                [&](const std::string &name) { return readText(section, name); },
                [&](const std::string &name, const std::string &text) { writeText(section, name, text); });
        }

    private:
        static std::string key(std::string_view section, std::string_view name)
        {
            return std::string(section) + "/" + std::string(name);
        }
        MemoryStoreProvider &m_owner;
    };
};
