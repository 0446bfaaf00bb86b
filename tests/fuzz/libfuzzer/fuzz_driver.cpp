// libFuzzer's entry point for one target, chosen at build time by FUZZ_TARGET_NAME.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/targets/fuzz_targets.h"

namespace {
Fuzz::Target Chosen() {
    for (const Fuzz::NamedTarget& t : Fuzz::Targets())
        if (t.name == std::string_view(FUZZ_TARGET_NAME)) return t.run;
    std::fprintf(stderr, "no fuzz target named %s\n", FUZZ_TARGET_NAME);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Fuzz::Target target = Chosen();
    target(data, size);
    return 0;
}
