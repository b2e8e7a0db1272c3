// One libFuzzer target per reader: the build compiles this file once for
// each, naming the reader in VM_FUZZ_READER.

#include "FuzzRoad.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzRoadInit();
    // libFuzzer ends the process with exit(): the view and the application
    // object go first, while Qt is still whole.
    std::atexit([] { FuzzRoadDone(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A road whose own check fails is a fault like a crash.
    if (!FuzzRoadRun(FuzzReader::VM_FUZZ_READER, data, size).bSound)
        std::abort();
    return 0;
}
