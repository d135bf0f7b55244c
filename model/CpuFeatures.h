#pragma once

namespace ZoneControl::Model {

// The processor features the counting kernels may use. The build targets a baseline x86-64,
// so the kernels' hot entry points are compiled twice: as built, and with the popcount
// instruction, chosen per call by these flags.
struct CpuFeatures {
    bool popcount = false;

    // This processor's features, checked once. ZC_CPU_BASELINE=1 in the environment forces the
    // baseline path (to try it on a machine that has more).
    static CpuFeatures Detected();
    // The baseline path on every processor.
    static CpuFeatures Baseline() { return {}; }
};

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
inline constexpr bool kPopcountDispatch = true;
// body() with everything it calls in this translation unit inlined, compiled for popcnt. The
// bit trick in Board::CountBits becomes the instruction there (GCC knows the idiom).
template <typename Body>
__attribute__((target("popcnt"), flatten)) decltype(auto) RunWithPopcount(Body& body) {
    return body();
}
#else
// The build already has the instruction (or has none to choose): one path.
inline constexpr bool kPopcountDispatch = false;
template <typename Body>
decltype(auto) RunWithPopcount(Body& body) {
    return body();
}
#endif

// body() on the path the features allow.
template <typename Body>
decltype(auto) RunFor(CpuFeatures cpu, Body&& body) {
    if (kPopcountDispatch && cpu.popcount) {
        return RunWithPopcount(body);
    }
    return body();
}

}  // namespace ZoneControl::Model
