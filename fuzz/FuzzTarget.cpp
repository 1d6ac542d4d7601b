// The libFuzzer entry of one input format; TAVRIN_FUZZ_RUN names its run (ReaderRuns.h).
// A violated model invariant aborts, so the fuzzer keeps the input as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ReaderRuns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = TAVRIN_FUZZ_RUN({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "set model invariant violated: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
