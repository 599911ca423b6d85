#include "resources/pictures.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Each file names its array after the picture, the same at both sizes, so
// every file gets a namespace of its own.
namespace empty_1x {
#include "resources/empty.xpm"
}
namespace rcol_1x {
#include "resources/RCol.xpm"
}
namespace rcolpla_1x {
#include "resources/RColPla.xpm"
}
namespace pointer_1x {
#include "resources/pointer.xpm"
}
namespace pointer_2x {
#include "resources/pointer@2x.xpm"
}
namespace tick_1x {
#include "resources/tick.xpm"
}
namespace tick_2x {
#include "resources/tick@2x.xpm"
}
namespace tickdisabled_1x {
#include "resources/tick-disabled.xpm"
}
namespace tickdisabled_2x {
#include "resources/tick-disabled@2x.xpm"
}

template <std::size_t N> pictures::Picture decode(const char *(&xpm)[N])
{
    return pictures::decodeXpm(xpm, static_cast<int>(N));
}

[[noreturn]] void malformed(const std::string &why)
{
    throw std::invalid_argument("malformed XPM: " + why);
}

std::uint32_t colourOf(std::string_view spec)
{
    // "c #RRGGBB" or "c None", after the pixel's characters.
    std::istringstream in{std::string(spec)};
    std::string key;
    std::string value;
    if (!(in >> key >> value) || key != "c") {
        malformed("colour '" + std::string(spec) + "'");
    }
    if (value == "None") {
        return 0;
    }
    if (value.size() != 7 || value[0] != '#') {
        malformed("colour value '" + value + "'");
    }
    std::size_t used = 0;
    const unsigned long rgb = std::stoul(value.substr(1), &used, 16);
    if (used != 6) {
        malformed("colour value '" + value + "'");
    }
    return 0xFF000000u | static_cast<std::uint32_t>(rgb);
}

} // namespace

namespace pictures {

Picture decodeXpm(const char *const *xpm, int lineCount)
{
    if (lineCount < 1) {
        malformed("no header");
    }
    std::istringstream header(xpm[0]);
    int width = 0;
    int height = 0;
    int colours = 0;
    int perPixel = 0;
    if (!(header >> width >> height >> colours >> perPixel) || width <= 0 || height <= 0 || colours <= 0
        || perPixel <= 0 || lineCount != 1 + colours + height) {
        malformed(std::string("header '") + xpm[0] + "'");
    }
    const auto cpp = static_cast<std::size_t>(perPixel);

    std::map<std::string, std::uint32_t, std::less<>> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string_view line(xpm[i]);
        if (line.size() < cpp + 1) {
            malformed("colour line '" + std::string(line) + "'");
        }
        palette[std::string(line.substr(0, cpp))] = colourOf(line.substr(cpp));
    }

    // With one character a pixel (every picture the programs draw), a table
    // of the 256 characters replaces the search a pixel.
    std::array<std::optional<std::uint32_t>, 256> byChar{};
    if (cpp == 1) {
        for (const auto &[key, colour] : palette)
            byChar[static_cast<unsigned char>(key[0])] = colour;
    }

    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::string_view row(xpm[1 + colours + y]);
        if (row.size() != cpp * static_cast<std::size_t>(width)) {
            malformed("row " + std::to_string(y) + " is not " + std::to_string(width) + " pixels wide");
        }
        for (std::size_t x = 0; x < row.size(); x += cpp) {
            std::optional<std::uint32_t> colour;
            if (cpp == 1) {
                colour = byChar[static_cast<unsigned char>(row[x])];
            } else if (const auto found = palette.find(row.substr(x, cpp)); found != palette.end()) {
                colour = found->second;
            }
            if (!colour) {
                malformed("row " + std::to_string(y) + " uses an undefined colour");
            }
            picture.argb.push_back(*colour);
        }
    }
    return picture;
}

Picture picture(Name name, int scale)
{
    const bool twice = scale >= 2;
    switch (name) {
    case Name::Empty:
        return decode(empty_1x::empty);
    case Name::RColPla:
        return decode(rcolpla_1x::RColPla);
    case Name::RCol:
        return decode(rcol_1x::RCol);
    case Name::Pointer:
        return twice ? decode(pointer_2x::pointer) : decode(pointer_1x::pointer);
    case Name::Tick:
        return twice ? decode(tick_2x::tick) : decode(tick_1x::tick);
    case Name::TickDisabled:
        return twice ? decode(tickdisabled_2x::tick_disabled) : decode(tickdisabled_1x::tick_disabled);
    }
    throw std::invalid_argument("unknown picture");
}

} // namespace pictures
