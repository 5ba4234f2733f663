#pragma once

namespace dsp
{
// A stage (a filter, a gain) over one channel or a pair, the channels of a
// sample as an array.
template <class Stage, int C>
void through (Stage& stage, double (&x)[C])
{
    static_assert (C == 1 || C == 2, "one channel or a pair");
    if constexpr (C == 2)
        stage.process (x[0], x[1]);
    else
        stage.process (x[0]);
}
} // namespace dsp
