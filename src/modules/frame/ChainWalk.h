#pragma once

#include "modules/frame/OversampledChain.h"

// The walk of a described chain, included by the one source file of a
// family that instantiates its chains (QORBIT_CHAIN_FORMS): the flattened
// loops are compiled once, not in every file that plays a module.
template <class Derived>
template <class... X>
void OversampledChain<Derived>::chain (X&... x)
{
    through (static_cast<Derived&> (*this).steps(), x...);
}

// The four forms of a chain written once as a member template `chain (X&...)`
// in a source file: one sample, a pair, a run, a pair of runs.
#define QORBIT_CHAIN_FORMS(Class)                                                                  \
    template void Class::chain<double> (double&);                                                  \
    template void Class::chain<double, double> (double&, double&);                                 \
    template void Class::chain<SubSampleBlock> (SubSampleBlock&);                                  \
    template void Class::chain<SubSampleBlock, SubSampleBlock> (SubSampleBlock&, SubSampleBlock&);
