#pragma once

#include <atomic>

namespace dsp::wideVectors
{
// Whether the processor runs code compiled for AVX (target ("avx")): the
// hot loops that have such a version pick it at run time, the portable one
// elsewhere. Asked once.
inline bool processorHasAvx()
{
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx") != 0;
    }();
    return has;
}

// One hot loop's choice between its AVX and portable versions: AVX where the
// processor has it, unless a test turns it off to compare the two (they give
// the same bits). Relaxed: either version is right at any moment.
class Choice
{
public:
    bool wide() const noexcept { return has && allowed.load (std::memory_order_relaxed); }
    void allow (bool a) noexcept { allowed.store (a, std::memory_order_relaxed); }

private:
    const bool has = processorHasAvx();
    std::atomic<bool> allowed { true };
};

// Four doubles, for code built for AVX.
using Quad = double __attribute__ ((vector_size (4 * sizeof (double))));
} // namespace dsp::wideVectors
