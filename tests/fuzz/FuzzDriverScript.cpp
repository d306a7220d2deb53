#include <string>

#include "app/DriverScript.h"
#include "fuzz/FuzzTarget.h"

// Every line of a script must parse to a command or a reason, never crash or hang.
VX_FUZZ_TARGET(driver_script) {
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        const app::ParsedLine parsed = app::ParseDriverLine(line);
        if (parsed.command && parsed.error.size()) __builtin_trap();
        (void)app::ParseViewAddress(line);
        start = end + 1;
    }
}
