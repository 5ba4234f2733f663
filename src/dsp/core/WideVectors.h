#pragma once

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
} // namespace dsp::wideVectors
