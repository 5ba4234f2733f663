// Every amplifier kind in a container that is switched off and on while a
// note plays: the container's fade-out clears the amplifier, the service
// warms it up again while the container is off, and from the end of the
// container's fade-in it plays as the same kind freshly warmed up (within
// -60 dB over the first 50 ms). Kinds without warm-ups start from a cleared
// chain either way.
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/ModuleContainerModel.h"
#include "support/modules/SoundMeasures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace container_clear_test
{
namespace
{
using namespace sound_test;

constexpr double rate = 48000.0;
constexpr int block = 128;

// A main floor with a container whose first line holds the kind, prepared
// as the processor prepares it.
struct AmpInContainer
{
    FloorModel main;
    ModuleContainerModel* box = nullptr;
    ModuleFrame* amp = nullptr;

    explicit AmpInContainer (int id)
    {
        main.setSampleRate ((float) rate);
        main.setExpectedSampleFrame (block, true);
        box = static_cast<ModuleContainerModel*> (main.addModule (0, ModuleIds::container, nullptr));
        amp = dynamic_cast<ModuleFrame*> (main.addModule (1, id, nullptr));
        main.setInputsUsed (2);
        main.arrangeModelInputsOutputs();
        main.reset();
        main.setSampleRate ((float) rate);
        main.setExpectedSampleFrame (block, true);
        main.setBpm (120.0f);
        main.forceCalcParams();
        if (amp != nullptr)
            amp->serviceRequests();
    }

    void switchBox (bool on)
    {
        box->setParameter (ModuleContainerModel::onBypassParameter, on ? 1.0f : 0.0f);
        box->calcParameter (ModuleContainerModel::onBypassParameter);
    }

    // Plays x[from, from + n) in blocks; the output in place.
    void play (std::vector<float>& left, std::vector<float>& right, size_t from, size_t n)
    {
        for (size_t i = from; i < from + n; i += block)
            main.processBlock (left.data() + i, right.data() + i, (int) std::min ((size_t) block, from + n - i));
    }
};

// A held note with its overtones, from the first sample to the last.
std::vector<float> note (size_t n)
{
    std::vector<float> x (n);
    for (size_t i = 0; i < n; ++i)
    {
        double v = 0.0;
        for (int h = 1; h <= 5; ++h)
            v += std::sin (2.0 * M_PI * 110.0 * h * (double) i / rate) / h;
        x[i] = (float) (0.2 * v);
    }
    return x;
}
} // namespace

TEST (AmpContainerClear, EveryAmplifierComesBackAsAfterAFreshWarmUp)
{
    GeneratedLibraries libraries;
    const size_t before = 24 * block, off = 4 * block, window = (size_t) (0.05 * rate);
    const size_t segment = (size_t) block * ((size_t) (0.0045 * rate + window) / block + 2);
    const auto x = note (before + off + segment);

    // The amplifier kinds' identifiers.
    for (int id = 100; id <= 131; ++id)
    {
        AmpInContainer switched (id);
        ASSERT_NE (switched.amp, nullptr) << id;
        SCOPED_TRACE (switched.amp->getName());
        ASSERT_TRUE (switched.amp->areTablesLoaded());
        auto l = x, r = x;
        switched.play (l, r, 0, before);
        switched.switchBox (false);
        switched.play (l, r, before, off);
        for (int tick = 0; tick < 3; ++tick)
            switched.amp->serviceRequests();
        EXPECT_FALSE (switched.amp->hasPendingWork());
        switched.switchBox (true);
        const size_t start = before + off;
        switched.play (l, r, start, segment);

        // The same kind freshly warmed up, fed the same samples from the
        // moment the container comes back.
        AmpInContainer fresh (id);
        std::vector<float> fl (x.begin() + (long) start, x.end()), fr = fl;
        fresh.play (fl, fr, 0, segment);

        const size_t fadeIn = (size_t) switched.box->getFadeLength() + 1;
        double difference = 0.0, energy = 0.0;
        for (size_t i = fadeIn; i < fadeIn + window; ++i)
            for (const auto& [a, b] : { std::pair { l[start + i], fl[i] }, std::pair { r[start + i], fr[i] } })
            {
                const double e = (double) a - (double) b;
                difference += e * e;
                energy += (double) b * (double) b;
            }
        ASSERT_GT (energy, 0.0);
        const double db = 10.0 * std::log10 (difference / energy + 1e-30);
        std::printf ("%d %s: %.1f dB\n", id, switched.amp->getName(), db);
        EXPECT_LT (db, -60.0);
    }
}
} // namespace container_clear_test
