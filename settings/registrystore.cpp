#include "settings/registrystore.h"

#include "settings/storeerror.h"

#include <climits>
#include <vector>

namespace settings {

namespace {

std::wstring wide(std::string_view utf8)
{
    if (utf8.empty() || utf8.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), length);
    return result;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty() || utf16.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), length, nullptr, nullptr);
    return result;
}

// Closes a registry key when it goes out of scope.
class KeyGuard
{
public:
    explicit KeyGuard(HKEY key)
        : m_key(key)
    {
    }
    ~KeyGuard() { RegCloseKey(m_key); }
    KeyGuard(const KeyGuard &) = delete;
    KeyGuard &operator=(const KeyGuard &) = delete;

private:
    HKEY m_key;
};

// Holds a named mutex for as long as it lives, once acquire() said so.
class NamedMutex
{
public:
    explicit NamedMutex(const std::wstring &name)
        : m_handle(CreateMutexW(nullptr, FALSE, name.c_str()))
    {
    }
    ~NamedMutex()
    {
        if (m_owned) {
            ReleaseMutex(m_handle);
        }
        if (m_handle) {
            CloseHandle(m_handle);
        }
    }
    NamedMutex(const NamedMutex &) = delete;
    NamedMutex &operator=(const NamedMutex &) = delete;

    // Busy when another instance holds the mutex for longer than wait,
    // Failed when it cannot be made. One left behind by a process that died
    // is taken over: each value it wrote was written whole.
    LockResult acquire(std::chrono::milliseconds wait)
    {
        if (!m_handle) {
            return LockResult::Failed;
        }
        const DWORD result = WaitForSingleObject(m_handle, static_cast<DWORD>(wait.count()));
        m_owned = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        return m_owned ? LockResult::Locked : result == WAIT_TIMEOUT ? LockResult::Busy : LockResult::Failed;
    }

private:
    HANDLE m_handle;
    bool m_owned = false;
};

// A mutex name may hold no backslash after its namespace.
std::wstring mutexNameFor(std::wstring rootPath)
{
    for (wchar_t &c : rootPath) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    return L"Local\\ZintaroStore:" + rootPath;
}

} // namespace

RegistryStore::RegistryStore(const std::wstring &rootPath, std::chrono::milliseconds lockWait)
    : m_mutexName(mutexNameFor(rootPath))
    , m_lockWait(lockWait)
{
    HKEY root = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER,
            rootPath.c_str(),
            0,
            nullptr,
            REG_OPTION_NON_VOLATILE,
            KEY_ALL_ACCESS,
            nullptr,
            &root,
            nullptr)
        == ERROR_SUCCESS) {
        m_root = root;
    }
}

RegistryStore::~RegistryStore()
{
    if (m_root) {
        RegCloseKey(m_root);
    }
}

std::optional<std::string> RegistryStore::readText(std::string_view section, std::string_view name)
{
    HKEY key = nullptr;
    if (!m_root || RegOpenKeyExW(m_root, wide(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const KeyGuard guard(key);
    const std::wstring valueName = wide(name);

    DWORD type = REG_NONE;
    DWORD size = 0;
    const LSTATUS probe = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
    if (probe == ERROR_FILE_NOT_FOUND) {
        return std::nullopt;
    }
    if (probe != ERROR_SUCCESS) {
        throw StoreError::getDataFailed(name);
    }
    if (size == 0) {
        return std::string();
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw StoreError::invalidDataType(name);
    }

    // Room for a terminating zero the data may lack; an odd last byte is
    // not a whole character and is dropped.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = size;
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE *>(data.data()), &got)
            != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        throw StoreError::getDataFailed(name);
    }
    std::wstring_view text(data.data(), got / sizeof(wchar_t));
    if (const size_t zero = text.find(L'\0'); zero != std::wstring_view::npos) {
        text = text.substr(0, zero);
    }
    return narrow(text);
}

void RegistryStore::writeText(std::string_view section, std::string_view name, std::string_view text)
{
    HKEY key = nullptr;
    if (!m_root
        || RegCreateKeyExW(m_root,
               wide(section).c_str(),
               0,
               nullptr,
               REG_OPTION_NON_VOLATILE,
               KEY_ALL_ACCESS,
               nullptr,
               &key,
               nullptr)
            != ERROR_SUCCESS) {
        throw StoreError::createKeyFailed(section);
    }
    const KeyGuard guard(key);
    // The characters only, without a terminating zero. RegSetValueExW counts
    // a zero in by itself when one follows the data in memory, as it always
    // does after a wstring's characters, so a non-zero character follows them
    // here instead; it is not part of what is stored.
    std::wstring data = wide(text);
    const DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    data.push_back(L'.');
    if (RegSetValueExW(
            key, wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(data.c_str()), bytes)
        != ERROR_SUCCESS) {
        throw StoreError::setDataFailed(name);
    }
}

std::optional<std::string> RegistryStore::updateText(
    std::string_view section, std::string_view name, const TextChange &change)
{
    NamedMutex mutex(m_mutexName);
    requireLock(mutex.acquire(m_lockWait), name);
    const std::optional<std::string> before = readText(section, name);
    if (const std::optional<std::string> text = change(before)) {
        writeText(section, name, *text);
    }
    return before;
}

Texts RegistryStore::updateTexts(
    std::string_view section, const std::vector<std::string> &names, const TextsChange &change)
{
    if (names.empty()) {
        return {};
    }
    NamedMutex mutex(m_mutexName);
    requireLock(mutex.acquire(m_lockWait), names.front());
    Texts before;
    for (const std::string &name : names) {
        try {
            before[name] = readText(section, name);
        } catch (const StoreError &) {
            // Left out, and left as it is.
        }
    }
    // The registry stores each value by itself: one that cannot be stored
    // keeps the others from nothing.
    std::optional<StoreError> failed;
    for (const auto &[name, text] : change(before)) {
        try {
            if (!before.count(name)) {
                throw StoreError::setDataFailed(name);
            }
            writeText(section, name, text);
        } catch (const StoreError &error) {
            if (!failed) {
                failed = error;
            }
        }
    }
    if (failed) {
        throw *failed;
    }
    return before;
}

} // namespace settings
