#pragma once

#include "modules/frame/OversampledChain.h"

// The code of an oversampled object that is compiled once, in the one source
// file of its family that instantiates its chains (QORBIT_CHAIN_OBJECT,
// QORBIT_CHAIN_FORMS): the walk of its chain, its block walks and warm-up,
// its rebuild and its stages' rates, resets and coefficients. Every other
// file that plays a module sees only their declarations.
template <class Derived>
template <class... X>
void OversampledChain<Derived>::chain (X&... x)
{
    through (static_cast<Derived&> (*this).steps(), x...);
}

template <class Derived>
void OversampledChain<Derived>::setSampleRate (float fs)
{
    DspBase::setSampleRate (fs);
    forEachPart ([fs] (auto& p) { p.setSampleRate (fs); });
    if constexpr (hooks().onSampleRate)
        self().onSampleRate (fs);
    this->setOversamplingSampleRate (fs);
}

template <class Derived>
void OversampledChain<Derived>::resetBuffer()
{
    forEachPart ([] (auto& p) { p.resetBuffer(); });
    if constexpr (hooks().onResetBuffer)
        self().onResetBuffer();
    this->resetOversamplingBuffer();
}

template <class Derived>
void OversampledChain<Derived>::resetCoeffs()
{
    forEachPart ([] (auto& p) { p.resetCoeffs(); });
    this->resetOversamplingCoeffs();
}

template <class Derived>
void OversampledChain<Derived>::calc()
{
    static_assert (hooksAsDeclared());
    if constexpr (hooks().fixedSetup)
        self().fixedSetup();
    forEachPart ([] (auto& p) { p.calc(); });
    if constexpr (hooks().onCalc)
        self().onCalc();
}

template <class Derived>
void OversampledChain<Derived>::configureForRate (float rate, int power)
{
    if constexpr (hooks().sendValues)
        self().sendValues();
    forEachPart (
        [rate, power] (auto& p)
        {
            if constexpr (isReader<decltype (p)>)
                p.setOversampling (power);
            else
                p.setSampleRate (rate);
        });
    if constexpr (hooks().onRate)
        self().onRate (rate);
}

template <class Derived>
void OversampledStage<Derived>::process (float* x, int n)
{
    processBlock (n, x);
}

template <class Derived>
void OversampledStage<Derived>::process (float* left, float* right, int n)
{
    processBlock (n, left, right);
}

template <class Derived>
void OversampledStage<Derived>::dummyProcess (double& left, double& right)
{
    const int p = activePower;
    if (p < 0 || p > 3)
        return;
    left *= (double) (1 << p) * inputGainOf();
    right *= (double) (1 << p) * inputGainOf();
    processDsp (left, right);
    subSamplesOfZeros<2> (p);
}

template <class Derived>
void OversampledStage<Derived>::rebuildOversampling()
{
    calcOversampling();
    self().configureForRate (oversampledRate, requestedPower);
    OversamplingBase2::recalcOversamplingCoeffs();
    this->resetBuffer();
    this->calc();
}

template <class Derived>
template <class... F>
void OversampledStage<Derived>::processBlock (int n, F*... x)
{
    self().fillCoeffs();
    const int p = activePower;
    if (p < 0 || p > 3)
        return;
    processOversampledBlock (
        runs, n, Oversampling::BlockEnds { inputGainOf(), outputGainOf(), hooks().addsInput },
        [this] (auto&... run)
        {
            if constexpr (hooks().walksRuns)
                self().chain (run...);
            else
                perSample ([this] (auto&... v) { self().chain (v...); }, run...);
        },
        x...);
}

template <class Derived>
template <int channels>
void OversampledStage<Derived>::subSamplesOfZeros (int p)
{
    for (int k = 1; k < (1 << p); ++k)
    {
        double zeros[channels] {};
        [this, &zeros]<size_t... c> (std::index_sequence<c...>) { processZeroDsp (zeros[c]...); }(
            std::make_index_sequence<channels> {});
    }
}

// An oversampled object compiled once (its family's header declares it with
// QORBIT_EXTERN_CHAIN_OBJECT).
#define QORBIT_CHAIN_OBJECT(Object)                                                                \
    template class OversampledStage<Object>;                                                       \
    template class OversampledChain<Object>;

// The four forms of a chain written once as a member template `chain (X&...)`
// in a source file: one sample, a pair, a run, a pair of runs.
#define QORBIT_CHAIN_FORMS(Class)                                                                  \
    template void Class::chain<double> (double&);                                                  \
    template void Class::chain<double, double> (double&, double&);                                 \
    template void Class::chain<SubSampleBlock> (SubSampleBlock&);                                  \
    template void Class::chain<SubSampleBlock, SubSampleBlock> (SubSampleBlock&, SubSampleBlock&);
