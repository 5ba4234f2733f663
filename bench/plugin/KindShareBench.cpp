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

// Kinds whose own goal, set when the kind was built, differs from their
// category's.
constexpr KindGoal ownGoals[] = {
    // Pedals
    { 300, 0.6, 5.0 },    // Blues Overdrive
    { 301, 0.7, 5.0 },    // Boutique Overdrive
    { 302, 0.7, 5.0 },    // Mad Overdrive
    { 303, 0.6, 5.0 },    // Modern Overdrive
    { 304, 1.0, 8.0 },    // Pro Overdrive
    { 305, 1.5, 10.0 },   // Blues Delvane Overdrive
    { 306, 1.0, 8.0 },    // Blues Yowlen Overdrive
    { 400, 1.0, 8.0 },    // Classic Distortion
    { 401, 0.8, 5.0 },    // Heavy Distortion
    { 402, 0.8, 5.0 },    // Lead Distortion
    { 403, 0.6, 4.0 },    // Metal Distortion
    { 404, 0.6, 4.0 },    // Pro Distortion
    { 405, 1.5, 10.0 },   // Magnarch Distortion
    { 406, 1.5, 10.0 },   // Bass Clobrix Distortion
    { 500, 0.5, 4.0 },    // Big Fuzz
    { 501, 0.8, 7.0 },    // Trans Fuzz
    { 502, 0.8, 7.0 },    // Vintage Fuzz
    { 503, 0.5, 4.0 },    // Sustainer Fuzz
    { 504, 0.5, 4.0 },    // Blimpo Fuzz
    { 505, 0.8, 6.0 },    // Luna Crumb Fuzz
    { 600, 1.5, 10.0 },   // Rovane HB Preamp
    { 601, 2.0, 15.0 },   // Rovane TD Preamp
    { 602, 1.5, 12.0 },   // Rovane XT Preamp
    { 603, 1.0, 8.0 },    // Bass Gnarvel Preamp
    { 604, 1.5, 10.0 },   // Bass Thudrin Preamp
    { 700, 0.5, 4.0 },    // H-Treble Booster
    // Effects
    { 800, 3.0, noGoal }, // VCA Compressor
    { 801, 2.0, noGoal }, // Fet Compressor
    { 802, 1.5, noGoal }, // Opto Compressor
    { 900, 0.2, noGoal }, // Silencer Noise Gate
    { 1000, 0.5, noGoal }, // Guitar Graphic Equalizer
    { 1001, 0.5, noGoal }, // Bass Graphic Equalizer
    { 1002, 0.5, noGoal }, // Wide Graphic Equalizer
    { 1104, 0.3, noGoal }, // HPLP Filter
    { 1400, 0.5, noGoal }, // Phase One Phaser
    { 1401, 0.5, noGoal }, // Dual Phase Phaser
    { 1402, 0.5, noGoal }, // Multi Phase Phaser
    { 1500, 0.3, noGoal }, // Sine Tremolo
    { 1501, 0.3, noGoal }, // Square Tremolo
    { 1502, 0.3, noGoal }, // Triangle Tremolo
    { 1603, 0.5, noGoal }, // Wobblesk Vibrato
    { 1604, 2.0, 10.0 },  // Sweepor Modulated Filter
    { 1801, 10.0, noGoal }, // Chordiva Harmonizer
    { 1802, 1.5, noGoal }, // Tunavox Smart Harmony
    { 1901, 1.5, noGoal }, // Analog Delay
    { 2001, 1.5, noGoal }, // Hall Reverb
    { 2002, 2.0, noGoal }, // Plate Reverb
    { 2003, 3.0, noGoal }, // Spring Reverb
    { 2004, 1.5, noGoal }, // Shimmer Reverb
    { 2005, 2.0, noGoal }, // S-Spring Reverb
    { 2100, 0.1, noGoal }, // Volume
    { 2101, 0.1, noGoal }, // Stereo Panner
    { 2102, 0.05, noGoal }, // Kill Switch
    { 2104, 0.3, noGoal }, // ZENNET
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
