/*
 * Builds the buffer record by record: each chained call appends one setting to m_data and counts
 * it in m_count. The header needs the final count, so data() writes it last, into a second object
 * of the same byte order, and copies the records behind it. Being const, it can be called again
 * after more settings are added.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// XSETTINGS property data as a settings manager writes it, in either byte
// order, for the tests of the GNOME desktop's font.
class XSettingsData
{
public:
    explicit XSettingsData(bool bigEndian)
        : m_big(bigEndian)
    {
    }

    XSettingsData &integer(const std::string &name, std::uint32_t value)
    {
        head(0, name);
        card32(value);
        ++m_count;
        return *this;
    }
    XSettingsData &string(const std::string &name, const std::string &value)
    {
        head(1, name);
        // The length is that of the text alone; bytes() adds the padding uncounted.
        card32(static_cast<std::uint32_t>(value.size()));
        bytes(value);
        ++m_count;
        return *this;
    }
    XSettingsData &colour(const std::string &name)
    {
        head(2, name);
        card32(0x11112222);
        card32(0x3333ffff);
        ++m_count;
        return *this;
    }

    std::vector<std::uint8_t> data() const
    {
        XSettingsData whole(m_big);
        whole.m_data = {static_cast<std::uint8_t>(m_big ? 1 : 0), 0, 0, 0};
        whole.card32(7); // serial
        whole.card32(m_count);
        whole.m_data.insert(whole.m_data.end(), m_data.begin(), m_data.end());
        return whole.m_data;
    }

private:
    void head(std::uint8_t type, const std::string &name)
    {
        m_data.push_back(type);
        m_data.push_back(0);
        card16(static_cast<std::uint16_t>(name.size()));
        bytes(name);
        card32(3); // last-change serial
    }
    void bytes(const std::string &s)
    {
        m_data.insert(m_data.end(), s.begin(), s.end());
        // Padding goes by the whole buffer's size, which works because each record starts on a
        // multiple of four: "abc" gets one zero, "abcd" none.
        while (m_data.size() % 4)
            m_data.push_back(0);
    }
    void card16(std::uint16_t v)
    {
        const std::uint8_t hi = static_cast<std::uint8_t>(v >> 8), lo = static_cast<std::uint8_t>(v & 0xFF);
        m_data.push_back(m_big ? hi : lo);
        m_data.push_back(m_big ? lo : hi);
    }
    void card32(std::uint32_t v)
    {
        // The halves swap as well as their bytes: 7 becomes 00 00 00 07 big-endian, 07 00 00 00
        // little-endian.
        const auto hi = static_cast<std::uint16_t>(v >> 16), lo = static_cast<std::uint16_t>(v & 0xFFFF);
        card16(m_big ? hi : lo);
        card16(m_big ? lo : hi);
    }

    bool m_big;
    std::uint32_t m_count = 0;
    std::vector<std::uint8_t> m_data;
};
