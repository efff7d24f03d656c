// The libFuzzer entry of one target, chosen at build time (FUZZ_TARGET names it; see scripts/fuzz).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_targets.hpp"
#include "platform/core/log.hpp"

namespace {

fuzz::Target target() {
    for (const fuzz::NamedTarget& named : fuzz::targets()) {
        if (std::string_view(named.name) == FUZZ_TARGET) {
            return named.run;
        }
    }
    std::fprintf(stderr, "no fuzz target named %s\n", FUZZ_TARGET);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loaders log every bad input; a sink keeps the lines off the terminal, and the targets check them.
    engine::Log::addSink([](const engine::LogLine&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target run = target();
    const std::string problem = run(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz target %s: %s\n", FUZZ_TARGET, problem.c_str());
        std::abort();
    }
    return 0;
}
