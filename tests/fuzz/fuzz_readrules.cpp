// Feeds arbitrary text to the rule that turns a stored text into an integer.
// Besides the sanitizers' own checks, every text that parses must name the
// same integer as its canonical decimal form, and integerOr must agree with
// parseInteger.

#include "settings/readrules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<int> value = settings::parseInteger(text);

    constexpr int Fallback = -424242;
    if (settings::integerOr(text, Fallback) != value.value_or(Fallback))
        std::abort();
    if (value) {
        const std::optional<int> again = settings::parseInteger(std::to_string(*value));
        if (again != value)
            std::abort();
    }
    return 0;
}
