#pragma once

#include <type_traits>

// A run of one channel's sub-samples that a chain walks stage by stage: every
// stage takes the whole run before the next starts. Each stage still sees its
// samples in order, so the results are those of the sample-by-sample walk,
// while the processor overlaps the work of neighbouring sub-samples instead of
// waiting on one sample's long path through every stage.
struct SubSampleBlock
{
    static constexpr int capacity = 256;
    double v[capacity];
    int n = 0;
};

// f applied sample by sample: to the values themselves when the arguments are
// samples (one channel or a pair), to each position of the runs when they are
// runs of equal length.
template <class F, class... X>
inline void perSample (F&& f, X&... x)
{
    if constexpr ((std::is_same_v<X, SubSampleBlock> && ...))
    {
        int n = 0;
        ((n = x.n), ...);
        for (int j = 0; j < n; ++j)
            f (x.v[j]...);
    }
    else
    {
        f (x...);
    }
}

// A stage's process over the samples or runs.
template <class Stage, class... X>
inline void through (Stage& stage, X&... x)
{
    perSample ([&stage] (auto&... v) { stage.process (v...); }, x...);
}

// The four forms of a chain written once as a member template `chain (X&...)`
// in a source file: one sample, a pair, a run, a pair of runs.
#define QORBIT_CHAIN_FORMS(Class)                                                                  \
    template void Class::chain<double> (double&);                                                  \
    template void Class::chain<double, double> (double&, double&);                                 \
    template void Class::chain<SubSampleBlock> (SubSampleBlock&);                                  \
    template void Class::chain<SubSampleBlock, SubSampleBlock> (SubSampleBlock&, SubSampleBlock&);
