/*
 * Measures how loud each listed amplifier plays a steady tone at four oversampling settings and
 * compares the louder settings with the first. A table pairs each model's factory with the index
 * of its own oversampling parameter. For each measurement, level() builds a new amplifier, sets
 * that parameter, prepares it, plays the tone and averages the tail. The test then turns the ratio
 * to power 0 into decibels.
 */
#include "modules/amps/columbra/ModuleColumbraPowerAmpModel.h"
#include "modules/amps/holtmere/ModuleAmpHoltmereModels.h"
#include "modules/amps/pellion/ModuleAmpPellionModels.h"
#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "modules/amps/volmund/ModuleAmpVolmundModels.h"

#include "support/modules/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace transformer_families_level_test
{
using namespace frame_test;

namespace
{
const juce::File library (QORBIT_CURVE_LIBRARY);

struct Family
{
    const char* name;
    // A factory rather than an instance, so that each measurement starts from a new model with no
    // filter or transformer state left from the last one.
    std::function<std::unique_ptr<ModuleFrame>()> make;
    int oversampling;
};

template <class Model>
Family family (const char* name, int oversampling)
{
    return { name, [] { return std::make_unique<Model> (library); }, oversampling };
}

// Root mean square of a 220 Hz tone's last half second, with default knobs.
double level (const Family& f, int power)
{
    const float fs = 48000.0f;
    auto amp = f.make();
    // The parameter runs from 0 to 1, so powers 0 to 3 become 0, 1/3, 2/3 and 1. It is set before
    // prepare().
    amp->setParameter (f.oversampling, (float) power / 3.0f);
    prepare (*amp, fs, 512);
    auto l = sine ((int) (1.5f * fs), 220.0, fs, 0.25), r = l;
    run (*amp, l, r, 512);
    double sum = 0.0;
    // Skips the first second as settling time: of 72000 samples, those from 48000 on count. That
    // half second holds 110 whole periods of 220 Hz, so no partial period skews the mean.
    const size_t from = l.size() - (size_t) fs / 2;
    for (size_t i = from; i < l.size(); ++i)
        sum += (double) l[i] * (double) l[i];
    return std::sqrt (sum / (double) (l.size() - from));
}
} // namespace

// Every family whose power amp ends in the output transformer plays at the
// same level whatever the oversampling: the transformer's flux returns to
// rest with the same time constant in seconds at every rate.
TEST (TransformerFamilies, LevelIsTheSameAtEveryOversamplingPower)
{
    const Family families[] {
        family<ModuleAmpTessaryAModel> ("Tessary A", TessaryParameters::oversampling),
        family<ModuleAmpTessaryCModel> ("Tessary C", TessaryParameters::oversampling),
        family<ModuleAmpVolmundAModel> ("Volmund A", VolmundParameters::oversampling),
        family<ModuleAmpVolmundCModel> ("Volmund C", VolmundParameters::oversampling),
        family<ModuleAmpPellionAModel> ("Pellion A", PellionParameters::oversampling),
        family<ModuleAmpHoltmereAModel> ("Holtmere A", HoltmereParameters::oversampling),
        family<ModuleAmpHoltmereBModel> ("Holtmere B", HoltmereParameters::oversampling),
        family<ModuleAmpHoltmereCModel> ("Holtmere C", HoltmereParameters::oversampling),
        family<ModuleColumbraPowerAmpModel> ("Columbra", ColumbraParameters::oversampling),
    };
    for (const auto& f : families)
    {
        const double atOne = level (f, 0);
        // A silent reference would make the ratio below meaningless, so the test stops here.
        ASSERT_GT (atOne, 1e-3) << f.name;
        for (int power = 1; power < 4; ++power)
        {
            const double db = 20.0 * std::log10 (level (f, power) / atOne);
            std::printf ("%s x%d: %+.2f dB\n", f.name, 1 << power, db);
            EXPECT_LT (std::abs (db), 1.0) << f.name << " x" << (1 << power);
        }
    }
}
} // namespace transformer_families_level_test
