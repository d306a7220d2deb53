#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A fuzz target is one function over an input's bytes. Built with libFuzzer (the `fuzz` preset) each target
// is its own executable; in the ordinary test build every target is linked into one replay test that runs the
// committed corpus of each, so an input that once crashed stays a regression test.
namespace vxfuzz {

using TargetFunction = void (*)(std::string_view input);

struct Target {
    const char* name;
    TargetFunction run;
};

// Every target linked into this executable.
inline std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, TargetFunction run) { Targets().push_back({name, run}); }
};

// Process-wide state every target needs: resources from the source tree, the log off, a fixed clock and seed.
void SetUpOnce();

}  // namespace vxfuzz

#ifdef VX_FUZZ_ENTRY
#define VX_FUZZ_EXPORT(name, fn)                                                      \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        vxfuzz::SetUpOnce();                                                          \
        fn(std::string_view(reinterpret_cast<const char*>(data), size));              \
        return 0;                                                                     \
    }
#else
#define VX_FUZZ_EXPORT(name, fn) static const vxfuzz::Registration vx_fuzz_registration_##name(#name, fn);
#endif

// Defines the target `name`: `VX_FUZZ_TARGET(templates) { ... input ... }`.
#define VX_FUZZ_TARGET(name)                                  \
    static void vx_fuzz_##name(std::string_view input);       \
    VX_FUZZ_EXPORT(name, vx_fuzz_##name)                      \
    static void vx_fuzz_##name(std::string_view input)
