#include "RealTimeFactor.h"
#include "modules/amps/AmpBenchSignal.h"

#include "dsp/tables/CurveTableFiles.h"
#include "modules/amps/nnt/NNTChannels.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace
{
// The curves of NNT Amp B's channels 1 and 2, read once.
struct NNTBCurves
{
    NNTBCurves()
    {
        const juce::File library (QORBIT_CURVE_LIBRARY);
        loaded = first.load (library, "NNT10TP1") && second.load (library, "NNT10TP2")
                 && third.load (library, "NNT10TP3") && seventh.load (library, "NNT10TP7")
                 && inverter.load (library, "NNT10TPI") && power.load (library, "NNT10TPA");
    }
    bool loaded = false;
    Tube2TableDataPCA first, second, third;
    Tube1TableData seventh, inverter, power;
};

const NNTBCurves& nntBCurves()
{
    static const NNTBCurves curves;
    return curves;
}
} // namespace

// NNT Amp B's channel 1 or 2 alone (preamp, then power amp), 48 kHz stereo,
// 128-sample blocks; arg: oversampling power (factor 2^p).
template <class Preamp>
static void BM_NNTBChannel (benchmark::State& state)
{
    const auto& curves = nntBCurves();
    if (! curves.loaded)
    {
        state.SkipWithError ("curve library missing");
        return;
    }
    const int power = (int) state.range (0), block = 128;
    auto pre = std::make_unique<Preamp>();
    auto amp = std::make_unique<Mark2PowerAmp>();
    pre->setCurves (curves.first, curves.second, curves.third);
    amp->setCurves (curves.seventh, curves.inverter, curves.power);
    pre->setGain (0.7f);
    pre->setBass (0.5f);
    pre->setMiddle (0.5f);
    pre->setTreble (0.5f);
    pre->setMaster (0.7f);
    amp->setPresence (0.5f);
    amp->setResonance (0.5f);
    amp->setBias (0.5f);
    amp->setSag (0.5f);
    for (FxModuleBase* object : { (FxModuleBase*) pre.get(), (FxModuleBase*) amp.get() })
        object->setSampleRate (48000.0f);
    pre->setNumOfOversampling (power);
    amp->setNumOfOversampling (power);
    pre->forceCalcParams();
    amp->forceCalcParams();
    std::vector<float> left ((size_t) block), right ((size_t) block);
    double phase = 0.0;
    for (auto _ : state)
    {
        fillGuitarLikeBlock (left, right, phase);
        pre->process (left.data(), right.data(), block);
        amp->process (left.data(), right.data(), block);
        benchmark::DoNotOptimize (left.data());
    }
    reportRealTimeFactor (state, block, 48000.0);
}

BENCHMARK_TEMPLATE (BM_NNTBChannel, Mark2Ch1Preamp)->DenseRange (0, 3);
BENCHMARK_TEMPLATE (BM_NNTBChannel, Mark2Ch2Preamp)->DenseRange (0, 3);
