#include "RealTimeFactor.h"

#include "modules/cabinet/ModuleCabinetStandardModel.h"

#include <random>
#include <vector>

// The cabinet module at 48 kHz on 128-sample stereo blocks, one block per
// iteration: one microphone in mono, and both microphones in stereo (two
// chains), with a response of the generated library. A rebuild at 48 kHz
// (file already read) is timed beside it.

namespace
{
constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 128;

void prepare (ModuleCabinetStandardModel& m, bool stereo)
{
    using Model = ModuleCabinetStandardModel;
    m.getResponseBuilder().setLibraryFolder (juce::File (QORBIT_CABINET_LIBRARY));
    m.setSampleRate (sampleRate);
    m.setExpectedSampleFrame (blockSize, true);
    m.setInputsUsed (2);
    m.setParameter (Model::cabOnA, 1.0f);
    m.setCabTypeA ("4x12 - Closed Back");
    m.setMicTypeA ("Dynamic 57");
    if (stereo)
    {
        m.setParameter (Model::stereoOn, 1.0f);
        m.setParameter (Model::cabOnB, 1.0f);
        m.setCabTypeB ("2x12 - AC Tone");
        m.setMicTypeB ("Ribbon");
    }
    m.forceCalcParams();
}
} // namespace

static void BM_CabinetModule (benchmark::State& state)
{
    ModuleCabinetStandardModel m;
    prepare (m, state.range (0) == 2);
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
    std::vector<float> left (blockSize), right (blockSize);
    for (int i = 0; i < blockSize; ++i)
        left[(size_t) i] = right[(size_t) i] = dist (rng);
    for (auto _ : state)
    {
        m.processBlock (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    reportRealTimeFactor (state, blockSize, sampleRate);
}
BENCHMARK (BM_CabinetModule)->ArgName ("microphones")->Arg (1)->Arg (2);

static void BM_CabinetRebuild (benchmark::State& state)
{
    ModuleCabinetStandardModel m;
    prepare (m, true);
    float axis = 0.0f;
    for (auto _ : state)
    {
        axis = axis > 0.9f ? 0.0f : axis + 0.1f;
        m.setParameter (ModuleCabinetStandardModel::micAxisA, axis);
        m.calc();
    }
}
BENCHMARK (BM_CabinetRebuild)->Unit (benchmark::kMillisecond);
