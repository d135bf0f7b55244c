/*
 * Asks the processor about popcnt on the first call only, lets the environment variable override
 * the answer, and keeps it, so setting the variable after that first call changes nothing.
 */
#include "model/CpuFeatures.h"

#include <cstdlib>
#include <cstring>

namespace ZoneControl::Model {
namespace {

CpuFeatures Check() {
    CpuFeatures cpu;
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    cpu.popcount = __builtin_cpu_supports("popcnt") != 0;
#endif
    const char* baseline = std::getenv("ZC_CPU_BASELINE");
    if (baseline != nullptr && std::strcmp(baseline, "1") == 0) {
        cpu = CpuFeatures::Baseline();
    }
    return cpu;
}

}  // namespace

CpuFeatures CpuFeatures::Detected() {
    static const CpuFeatures detected = Check();
    return detected;
}

}  // namespace ZoneControl::Model
