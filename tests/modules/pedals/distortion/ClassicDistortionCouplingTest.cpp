#include "../PedalTestSupport.h"

#include "modules/pedals/distortion/classic/ModuleFxClassicDistortionModel.h"
#include "support/dsp/FilterFamilies.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pedal_test;

namespace
{
const auto& coupling = ClassicDistortionDesigns::outputCoupling;

double analogueGain (double hz)
{
    const double w = 2.0 * M_PI * hz * coupling.num[1];
    return w / std::hypot (coupling.den[0], 2.0 * M_PI * hz * coupling.den[1]);
}
} // namespace

// The output coupling is the bilinear transform of its network: nothing at
// DC, 0.707 at 7.2 Hz, the guitar's band untouched (-0.04 dB at 82 Hz).
TEST (ClassicDistortionCoupling, IsTheBilinearTransformOfItsNetwork)
{
    for (float fs : { 8000.0f, 44100.0f, 192000.0f })
    {
        SCOPED_TRACE (fs);
        filtertest::Probe<Distortion3OutputCouplingStage> stage;
        stage.setSampleRate (fs);
        stage.calc();
        float x = 0.0f;
        stage.process (&x, 1);
        expectCoefficients (stage.target(), bilinear ({ coupling.den[0], coupling.den[1] },
                                                      { coupling.num[0], coupling.num[1] }, (double) fs),
                            1);
    }
    EXPECT_EQ (coupling.num[0], 0.0) << "nothing at DC";
    EXPECT_NEAR (analogueGain (1.0 / (2.0 * M_PI * 0.022)), std::sqrt (0.5), 1e-12);
    EXPECT_GT (analogueGain (82.4), 0.996);
}

// Clipped notes whose halves differ in length leave no offset: the mean of
// the output over plucks and the silence after them.
TEST (ClassicDistortionCoupling, PlucksLeaveNoOffset)
{
    ModuleFxClassicDistortionModel pedal (library);
    ASSERT_TRUE (pedal.areTablesLoaded());
    const double fs = 48000.0;
    frame_test::prepare (pedal, (float) fs, 256);
    // A bright note at 110 Hz whose even harmonics make its halves uneven,
    // then a second of silence.
    std::vector<float> x ((size_t) (3.0 * fs), 0.0f);
    for (size_t i = 0; i < (size_t) (2.0 * fs); ++i)
    {
        const double t = (double) i / fs;
        x[i] = (float) (0.25 * std::exp (-3.0 * t)
                        * (std::sin (2.0 * M_PI * 110.0 * t) + 0.6 * std::cos (2.0 * M_PI * 220.0 * t)));
    }
    auto l = x, r = x;
    frame_test::run (pedal, l, r, 256);
    double sum = 0.0, square = 0.0;
    for (float v : l)
    {
        sum += (double) v;
        square += (double) v * (double) v;
    }
    EXPECT_GT (square / (double) l.size(), 1e-3) << "it plays";
    EXPECT_LT (std::abs (sum / (double) l.size()), 1e-5) << "no mean left";
}
