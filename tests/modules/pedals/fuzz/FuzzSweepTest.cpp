#include "FuzzTestSupport.h"

#include "modules/pedals/fuzz/big/ModuleFxBigFuzzModel.h"
#include "modules/pedals/fuzz/blimpo/ModuleFxBlimpoFuzzModel.h"
#include "modules/pedals/fuzz/sustainer/ModuleFxSustainerFuzzModel.h"
#include "modules/pedals/fuzz/trans/ModuleFxTransFuzzModel.h"
#include "modules/pedals/fuzz/vintage/ModuleFxVintageFuzzModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace fuzz_sweep_test
{
using namespace pedal_test;
namespace FP = FuzzParameters;

template <class Model>
std::unique_ptr<PedalFrame> onTheLibrary()
{
    return std::make_unique<Model> (library);
}

struct SweepRow
{
    int id;
    std::unique_ptr<PedalFrame> (*make)();
};
const SweepRow fuzzes[] { { 500, onTheLibrary<ModuleFxBigFuzzModel> },     { 501, onTheLibrary<ModuleFxTransFuzzModel> },
                          { 502, onTheLibrary<ModuleFxVintageFuzzModel> }, { 503, onTheLibrary<ModuleFxSustainerFuzzModel> },
                          { 504, onTheLibrary<ModuleFxBlimpoFuzzModel> } };

// A triangle from 0 to 1 and back over `period` seconds.
float triangle (double t, double period)
{
    const double phase = std::fmod (t / period, 1.0);
    return (float) (phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase);
}

// Every knob of the first fuzzes swept at once, each on its own period, at
// each block start, while a hot chord of noise and a low note play: clean
// samples at every power and rate. The seconds are shared out between the
// rates and powers (the whole grid sees one 10 s sweep per kind).
TEST (FuzzSweep, TheFirstFuzzesStayCleanWhileEveryKnobSweeps)
{
    constexpr double seconds = 10.0;
    constexpr int block = 128;
    const float rates[] { 44100.0f, 48000.0f, 96000.0f };
    for (const auto& fuzz : fuzzes)
        for (size_t rate = 0; rate < std::size (rates); ++rate)
            for (int power = 0; power < 4; ++power)
            {
                const float fs = rates[rate];
                SCOPED_TRACE (std::to_string (fuzz.id) + " " + std::to_string (fs) + " x" + std::to_string (1 << power));
                auto m = fuzz.make();
                m->setParameter (FP::oversampling, (float) power / 3.0f);
                prepare (*m, fs, block);
                // This slice's place in the sweep: each rate and power
                // picks it up where the previous left off.
                const double slice = seconds / (double) (std::size (rates) * 4);
                const double start = slice * (double) (rate * 4 + (size_t) power);
                const int n = (int) (slice * (double) fs);
                auto l = noise (n, 7, 0.8f), r = sine (n, 82.4, (double) fs, 0.9);
                for (int i = 0; i < n; i += block)
                {
                    const double t = start + (double) i / (double) fs;
                    set (*m, FP::fuzz, triangle (t, 1.3));
                    set (*m, FP::tone, triangle (t, 0.7));
                    set (*m, FP::level, triangle (t + 0.2, 2.9));
                    set (*m, FP::inputVolume, triangle (t + 0.5, 4.1));
                    set (*m, FP::dryWet, triangle (t, 3.7));
                    m->processBlock (l.data() + i, r.data() + i, std::min (block, n - i));
                }
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
            }
}
} // namespace fuzz_sweep_test
