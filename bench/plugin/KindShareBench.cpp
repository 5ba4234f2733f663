#include "KindShareBench.h"

#include "BenchSignals.h"
#include "RealTimeFactor.h"

#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"

#include "support/plugin/SessionRig.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 128;
constexpr int powerOf8x = 3;
constexpr double noGoal = -1.0;

// What each kind may take of one core, in percent, at 1x and at 8x.
struct KindGoal
{
    int id;
    double at1x, at8x;
};

// Kinds whose own goal differs from their category's.
constexpr KindGoal ownGoals[] = {
    { 302, 0.7, 5.0 },     // Mad Overdrive
    { 301, 0.7, 5.0 },     // Boutique Overdrive
    { 401, 0.8, 5.0 },     // Heavy Distortion
    { 402, 0.8, 5.0 },     // Lead Distortion
    { 501, 1.0, 7.0 },     // Trans Fuzz
    { 504, 0.5, noGoal },  // Blimpo Fuzz
    { 502, 0.8, 7.0 },     // Vintage Fuzz
    { 503, 0.5, 4.0 },     // Sustainer Fuzz
    { 505, 0.8, 6.0 },     // Luna Crumb Fuzz
    { 1903, 1.0, noGoal }, // Lo-Fi Delay
};
constexpr KindGoal ampGoal { 0, 3.0, 25.0 };
constexpr KindGoal pedalOrEffectGoal { 0, 1.0, noGoal };

double goalOf (int id, int power)
{
    auto goal = ModuleCatalogue::isAmp (id) ? ampGoal : pedalOrEffectGoal;
    for (const auto& own : ownGoals)
        if (own.id == id)
            goal = own;
    return power == 0 ? goal.at1x : goal.at8x;
}

// The CPU time the benchmark's thread has taken, as the library counts it.
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

// -1 for a kind without one.
int oversamplingParameter (ModuleModel& module)
{
    for (int i = 0; i < module.getParameterNum(); ++i)
        if (std::strcmp (module.getParameterName (i), "Oversampling") == 0)
            return i;
    return -1;
}

// The kind as a floor sets it up, stereo, its defaults but the oversampling
// power, played for a second so fades and warm-ups are behind it. The last
// one made is kept: a benchmark's runs and repetitions follow each other.
ModuleModel& preparedKind (int id, int power)
{
    static SessionDataHome dataHome;
    static std::unique_ptr<ModuleModel> module;
    static int madeId = -1, madePower = -1;
    if (module != nullptr && madeId == id && madePower == power)
        return *module;
    module.reset();
    module = createNewModuleModel (id);
    if (const int oversampling = oversamplingParameter (*module); oversampling >= 0)
        module->setParameter (oversampling, (float) power / 3.0f);
    module->reset();
    module->setSampleRate ((float) rate);
    module->setExpectedSampleFrame (blockSize, true);
    module->setInputsUsed (2);
    module->setOutputsUsed (2);
    module->forceCalcParams();
    juce::AudioBuffer<float> buffer (2, blockSize);
    BenchSource source (BenchSignal::sine, rate, blockSize);
    for (int block = 0; block < (int) rate / blockSize; ++block)
    {
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        module->processBlock (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
    }
    madeId = id;
    madePower = power;
    return *module;
}

// One kind alone: "core_pct" is its CPU time per block as a percentage of
// the block's duration, "goal_pct" what it may take (-1: none stated).
void runKind (benchmark::State& state, int id, int power)
{
    auto& module = preparedKind (id, power);
    juce::AudioBuffer<float> buffer (2, blockSize);
    BenchSource source (BenchSignal::sine, rate, blockSize);
    const double startCpu = threadCpuSeconds();
    for (auto _ : state)
    {
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        module.processBlock (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }
    const double cpu = threadCpuSeconds() - startCpu;
    state.SetLabel (getModuleNameFromId (id).toStdString());
    reportRealTimeFactor (state, blockSize, rate);
    state.counters["core_pct"] = 100.0 * cpu / ((double) state.iterations() * blockSize / rate);
    state.counters["goal_pct"] = goalOf (id, power);
}
} // namespace

void registerKindShareBenchmarks()
{
    SessionDataHome dataHome;
    for (int id : realModuleKinds())
    {
        const bool oversamples = oversamplingParameter (*createNewModuleModel (id)) >= 0;
        for (int power : { 0, powerOf8x })
        {
            if (power != 0 && ! oversamples)
                continue;
            const auto name = "BM_KindShare/" + std::to_string (id) + "/" + std::to_string (1 << power) + "x";
            benchmark::RegisterBenchmark (name.c_str(), [id, power] (benchmark::State& state) { runKind (state, id, power); });
        }
    }
}
