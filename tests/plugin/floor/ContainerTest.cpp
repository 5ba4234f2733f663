/*
 * Plays signals through a container and checks its output by sample or by spectrum, then checks
 * how its state is written and read back. The audio tests share ContainerOnFloor, a main floor
 * with one container: put adds a gain to a line, set changes a parameter and run plays one block.
 * Fades and ramps carry on from one run to the next, so successive runs act as one continuous
 * signal. The state tests build their floors directly and compare module names, parameters and
 * XML.
 */
#include "support/plugin/FloorTestSupport.h"

#include "plugin/floor/ModuleContainerModel.h"
#include "plugin/documents/StateXml.h"
#include "dsp/core/ValueGlide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
// A container standing on a main floor, set up as the processor sets it up.
struct ContainerOnFloor
{
    FloorModel main;
    // Refers to the module standing on floor 0 of main; it is never deleted here.
    ModuleContainerModel* box;

    explicit ContainerOnFloor (float rate = 44100.0f, int block = 512)
    {
        main.setSampleRate (rate);
        main.setExpectedSampleFrame (block, true);
        box = static_cast<ModuleContainerModel*> (main.addModule (0, FloorKinds::container, nullptr));
        main.setInputsUsed (2);
        main.arrangeModelInputsOutputs();
    }

    void put (int line, float gain)
    {
        std::unique_ptr<ModuleModel> m = std::make_unique<GainModule> (gain);
        main.insertModule (line + 1, -1, m);
        main.arrangeModelInputsOutputs();
    }

    void set (int parameter, float value)
    {
        box->setParameter (parameter, value);
        box->calcParameter (parameter);
        main.arrangeModelInputsOutputs();
    }

    // Left channel output for a constant or given input.
    std::vector<float> run (const std::vector<float>& input)
    {
        // Processing is in place, hence the copies; the size of the input is also the size of the
        // block.
        std::vector<float> left = input, right = input;
        main.processBlock (left.data(), right.data(), (int) left.size());
        return left;
    }
};

double magnitudeAt (const std::vector<float>& impulseResponse, double hz, double rate)
{
    // Sums the Fourier transform at this one frequency, so hz need not fall on an FFT bin. The
    // vector must hold the response until it has died away, or the result is off.
    std::complex<double> sum = 0.0;
    for (size_t k = 0; k < impulseResponse.size(); ++k)
        sum += (double) impulseResponse[k] * std::polar (1.0, -2.0 * M_PI * hz * (double) k / rate);
    return std::abs (sum);
}
} // namespace

TEST (Container, FreshSeriesWithEmptyLinesPassesTheInput)
{
    ContainerOnFloor c;
    std::vector<float> left { 0.1f, -0.5f, 0.9f, 0.0f }, right { 0.7f, 0.7f, 0.7f, 0.7f };
    c.main.processBlock (left.data(), right.data(), 4);
    EXPECT_EQ (left, (std::vector<float> { 0.1f, -0.5f, 0.9f, 0.0f }));
    EXPECT_EQ (right, (std::vector<float> { 0.7f, 0.7f, 0.7f, 0.7f }));

    // A mono input becomes two equal channels, from the bottom of the
    // floor's dip on (10 ms).
    c.main.setInputsUsed (1);
    c.main.arrangeModelInputsOutputs();
    // 44100 / 50 / 4 gives 220 blocks of 4 samples, 880 in all or about 20 ms: twice the dip, so
    // it is over before the check.
    for (int b = 0; b < 44100 / 50 / 4; ++b)
        c.main.processBlock (left.data(), right.data(), 4);
    // Cleared so that the right output can match the left only if the mono input is copied to it,
    // not because of what earlier blocks left there.
    right.assign (4, 0.0f);
    c.main.processBlock (left.data(), right.data(), 4);
    EXPECT_EQ (right, left);
}

TEST (Container, LinesInSeriesAndInParallel)
{
    struct Case
    {
        const char* what;
        float type, mix, gain1, gain2, expected;
    };
    // In series the gains multiply, 0.5 x 0.25 = 0.125. In parallel the output is (1 - mix) x
    // gain1 + mix x gain2, so the second case gives 0.5 x 0.5 + 0.5 x 1 = 0.75.
    const Case cases[] = {
        { "series multiplies", 0.0f, 0.5f, 0.5f, 0.25f, 0.125f },
        { "parallel, empty line 2 at 0.5 averages", 0.5f, 0.5f, 0.5f, 1.0f, 0.75f },
        { "parallel at 0 is line 1 only", 0.5f, 0.0f, 0.5f, 0.25f, 0.5f },
        { "parallel at 1 is line 2 only", 0.5f, 1.0f, 0.5f, 0.25f, 0.25f },
    };
    for (const auto& c : cases)
    {
        ContainerOnFloor box;
        box.set (ModuleContainerModel::typeParameter, c.type);
        box.set (ModuleContainerModel::parallelMixParameter, c.mix);
        // A gain of 1 stands for an empty line, so that the cases also cover lines without a
        // module.
        if (c.gain1 != 1.0f)
            box.put (0, c.gain1);
        if (c.gain2 != 1.0f)
            box.put (1, c.gain2);
        // 256 samples last 5.8 ms, less than the 10 ms dip of a type change, so this also relies
        // on settings made before the first block being in force from the start.
        const auto out = box.run (std::vector<float> (256, 1.0f));
        EXPECT_NEAR (out.back(), c.expected, 1e-6f) << c.what;
    }
}

TEST (Container, SplitWithEmptyLinesIsFlat)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        for (float crossover : { 0.0f, 0.5f, 1.0f })
        {
            ContainerOnFloor c (rate, 16384);
            c.set (ModuleContainerModel::typeParameter, 1.0f);
            c.set (ModuleContainerModel::crossoverFrequencyParameter, crossover);
            // One block holds the whole response: 16384 samples are 0.17 s even at 96 kHz, long
            // enough for filters at 80 Hz to die away.
            std::vector<float> impulse (16384, 0.0f);
            impulse[0] = 1.0f;
            const auto response = c.run (impulse);
            for (double hz = 20.0; hz <= 20000.0; hz *= 1.25)
            {
                // The two bands add up to a level of 1, but the filters still turn the phase, so
                // the impulse does not come out as it went in. Only the magnitude can be compared.
                const double db = 20.0 * std::log10 (magnitudeAt (response, hz, rate));
                EXPECT_NEAR (db, 0.0, 0.05) << rate << " Hz rate, crossover " << crossover << ", " << hz << " Hz";
            }
        }
    }
}

TEST (Container, CrossoverFrequencyLaw)
{
    ContainerOnFloor c;
    // The middle position gives 80 Hz plus a tenth of the 7920 Hz range, 872 Hz, far below the
    // 4040 Hz of a linear law.
    for (auto [value, hz] : { std::pair { 0.0f, 80.0f }, { 0.5f, 872.0f }, { 1.0f, 8000.0f } })
    {
        c.set (ModuleContainerModel::crossoverFrequencyParameter, value);
        EXPECT_NEAR (c.box->getCrossoverFreq(), hz, 0.01f) << value;
    }
}

TEST (Container, FadeAndMixLengthsFollowTheRate)
{
    struct Case
    {
        float rate;
        // The mix ramp is a power of two shared by neighbouring rates, so its time varies: 2048
        // samples are 46 ms at 44.1 kHz and 43 ms at 48 kHz.
        int fade, mixRamp;
    };
    // The fade is the integer part of 4.5 ms in samples (0.0045 is not exact
    // in binary: 48 kHz gives 215).
    for (auto k : { Case { 22050.0f, 99, 1024 }, Case { 44100.0f, 198, 2048 }, Case { 48000.0f, 215, 2048 },
                    Case { 88200.0f, 396, 4096 }, Case { 96000.0f, 431, 4096 }, Case { 192000.0f, 863, 8192 } })
    {
        ContainerOnFloor c (k.rate);
        EXPECT_EQ (c.box->getFadeLength(), k.fade) << k.rate;
        EXPECT_EQ (c.box->getMixRampLength(), k.mixRamp) << k.rate;

        // Switching off with a silent line: the dry share rises by 1/fade per sample.
        c.put (0, 0.0f);
        // Some audio is played first, so that the switch comes while the container is running.
        c.run (std::vector<float> (64, 1.0f));
        c.set (ModuleContainerModel::onBypassParameter, 0.0f);
        const auto out = c.run (std::vector<float> ((size_t) k.fade + 64, 1.0f));
        // The gain of 0 leaves only the dry signal, so the output is the dry share itself. At 48
        // kHz sample 0 is still 0, sample 107 is 107 / 215 = 0.498 and sample 214 is 0.995; full
        // dry comes one sample later.
        for (int i : { 0, 1, k.fade / 2, k.fade - 1 })
            EXPECT_NEAR (out[(size_t) i], (float) i / (float) k.fade, 2e-4f) << k.rate << " sample " << i;
        EXPECT_EQ (out.back(), 1.0f) << k.rate;
        // Then the dry input passes untouched.
        const auto dry = c.run (std::vector<float> (32, 0.3f));
        EXPECT_EQ (dry.front(), 0.3f);

        // And switching on fades back.
        c.set (ModuleContainerModel::onBypassParameter, 1.0f);
        const auto back = c.run (std::vector<float> ((size_t) k.fade + 64, 1.0f));
        // The tolerance covers odd lengths: for a fade of 99 samples the half is sample 49, where
        // the output is 1 - 49 / 99 = 0.505.
        EXPECT_NEAR (back[(size_t) k.fade / 2], 1.0f - 0.5f, 0.01f) << k.rate;
        EXPECT_EQ (back.back(), 0.0f) << k.rate;
    }
}

TEST (Container, MixRampReachesItsTargetExactly)
{
    ContainerOnFloor c (44100.0f, 4096);
    c.set (ModuleContainerModel::typeParameter, 0.5f);
    c.put (1, 0.0f); // line 2 silent: the output is (1 - mix) x input
    // The first mix after a reset applies at once.
    auto out = c.run (std::vector<float> (16, 1.0f));
    EXPECT_NEAR (out[0], 0.5f, 1e-6f);

    c.set (ModuleContainerModel::parallelMixParameter, 1.0f);
    out = c.run (std::vector<float> (4096, 1.0f));
    // The mix goes from 0.5 to 1 in 2048 samples, so sample i is 0.5 x (1 - (i + 1) / 2048): 0.25
    // at 1023, about 0.00024 at 2046 and 0 at 2047. The last is compared exactly, so the ramp has
    // to land on its target without a rounding remainder.
    EXPECT_NEAR (out[1023], 0.25f, 1e-3f);
    EXPECT_GT (out[2046], 0.0f);
    EXPECT_EQ (out[2047], 0.0f);
    EXPECT_EQ (out.back(), 0.0f);
}

// A new type dips the output to the container's input over the glide (10 ms),
// is taken at the next block start and comes back, the second line's input
// dipping with it; while the container is off it is taken at once.
TEST (Container, ANewTypeIsTakenAtTheBottomOfADipToTheInput)
{
    constexpr int block = 64;
    ContainerOnFloor c (48000.0f, block);
    c.put (0, 3.0f);
    const std::vector<float> ones (block, 1.0f);
    ASSERT_EQ (c.run (ones).back(), 3.0f);

    // Parallel at the mix 0.5: half of line 1 (x3) and half of line 2 (empty).
    c.set (ModuleContainerModel::typeParameter, 0.5f);
    const int dip = ValueGlide<float>::lengthAt (48000.0);
    // Rounds the dip up to a whole number of blocks, since the type is only taken at a block
    // start: about 480 samples become 512, and the output rests on the input in between.
    const int bottom = (dip + block - 1) / block * block;
    std::vector<float> out;
    while ((int) out.size() < bottom + dip + block)
    {
        const auto part = c.run (ones);
        out.insert (out.end(), part.begin(), part.end());
    }
    // With the processed share g: in series g (g 3) + (1 - g) 1, then in
    // parallel g (3 / 2 + g / 2) + (1 - g) 1.
    for (int i = 0; i < (int) out.size(); ++i)
    {
        float expected = 2.0f;
        if (i < dip)
        {
            const float g = 1.0f - (float) (i + 1) / (float) dip;
            expected = g * g * 3.0f + (1.0f - g);
        }
        else if (i < bottom)
            expected = 1.0f;
        else if (i < bottom + dip)
        {
            const float g = (float) (i - bottom + 1) / (float) dip;
            expected = g * (1.5f + 0.5f * g) + (1.0f - g);
        }
        ASSERT_NEAR (out[(size_t) i], expected, 2e-5f) << "sample " << i;
    }

    // Off: back to series at once, then on fades from the input to it.
    c.set (ModuleContainerModel::onBypassParameter, 0.0f);
    // Eight blocks are 512 samples, more than the 215 of the switch's fade, so the container is
    // fully dry before the type changes.
    for (int b = 0; b < 8; ++b)
        c.run (ones);
    c.set (ModuleContainerModel::typeParameter, 0.0f);
    EXPECT_EQ (c.run (ones).back(), 1.0f);
    c.set (ModuleContainerModel::onBypassParameter, 1.0f);
    float previous = 1.0f;
    for (int b = 0; b < 8; ++b)
        for (float v : c.run (ones))
        {
            // The output may only rise from the input to the series level of 3; a dip still to
            // come for the new type would show as a falling sample.
            ASSERT_GE (v, previous - 1e-5f) << "block " << b;
            previous = v;
        }
    EXPECT_EQ (previous, 3.0f);
}

TEST (Container, SuspendedContainerIsSilent)
{
    for (float on : { 0.0f, 1.0f })
    {
        ContainerOnFloor c;
        c.set (ModuleContainerModel::onBypassParameter, on);
        c.run (std::vector<float> (512, 1.0f));
        // Suspending is stronger than switching off: with the switch at 0 the dry input would
        // pass, yet here it has to be silent too.
        c.box->suspendProcessing (true);
        for (float v : c.run (std::vector<float> (128, 1.0f)))
            ASSERT_EQ (v, 0.0f);
        c.box->suspendProcessing (false);
        EXPECT_NE (c.run (std::vector<float> (128, 1.0f)).back(), 0.0f);
    }
}

TEST (Container, StateWritesTypeAsASwitchPosition)
{
    ModuleContainerModel box;
    box.setParameter (ModuleContainerModel::typeParameter, 0.5f);
    auto state = box.getModuleStateElement();
    ASSERT_EQ (state->getNumChildElements(), 10);
    EXPECT_EQ (state->getChildElement (0)->getTagName(), "Text");
    EXPECT_EQ (state->getChildElement (0)->getAllSubText(), "Init.tqorbcntr");
    // The type is written as its position, series 0, parallel 1 or split 2, so the stored 0.5
    // becomes 1; the next child shows a plain value, written with five decimals.
    EXPECT_EQ (state->getChildElement (2)->getAllSubText(), "1");
    EXPECT_EQ (state->getChildElement (3)->getAllSubText(), "0.50000");
    EXPECT_EQ (state->getChildElement (8)->getStringAttribute ("lineId"), "0");
    EXPECT_EQ (state->getChildElement (9)->getStringAttribute ("lineId"), "1");

    ModuleContainerModel copy;
    // Reading starts from the first child, not from the state element, and goes on through its
    // siblings: the type is the third child.
    copy.readPresetElement (state->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (copy.getParameter (ModuleContainerModel::typeParameter), 0.5f);
    EXPECT_EQ (copy.getType(), ModuleContainerModel::parallel);

    // A type outside the three reads as the nearest one.
    auto crafted = juce::parseXML ("<MODULESTATE><Value property=\"Type\">7</Value></MODULESTATE>");
    copy.readPresetElement (crafted->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (copy.getType(), ModuleContainerModel::split);
}

TEST (Container, StateRoundTripWithModulesInBothLinesAfterAMove)
{
    FloorModel main;
    // Each container brings two floors for its lines. The first gets floors 1 and 2, the second
    // floors 3 and 4, and with the main one that makes five.
    main.addModule (0, FloorKinds::container, nullptr);
    main.addModule (0, FloorKinds::amp, nullptr);
    main.addModule (0, FloorKinds::container, nullptr);
    main.addModule (1, FloorKinds::drive, nullptr);
    main.addModule (2, FloorKinds::delay, nullptr);
    main.addModule (2, FloorKinds::reverb, nullptr);
    main.addModule (3, FloorKinds::panner, nullptr)->liveSwitches().set (2, true);
    main.getModule (2)->setParameter (ModuleContainerModel::typeParameter, 1.0f);

    // The second container moves before the first: its lines become floors 1 and 2.
    main.moveModule (0, 2, 0, 0);
    ASSERT_EQ (main.getFloorNum(), 5);
    EXPECT_EQ (floorNames (*main.getFloor (1)), moduleName (FloorKinds::panner));
    EXPECT_EQ (floorNames (*main.getFloor (4)), moduleName (FloorKinds::delay) + "," + moduleName (FloorKinds::reverb));
    // A module's own place has to follow the renumbering: the reverb was added on floor 2 and now
    // stands on floor 4.
    EXPECT_EQ (main.getFloor (4)->getModule (1)->place().floorId, 4);

    const auto format = juce::XmlElement::TextFormat().withoutHeader();
    const auto written = main.getFilterState (0)->toString (format);
    FloorModel restored;
    restored.setFilterState (juce::parseXML (written).get(), nullptr);
    EXPECT_EQ (restored.getFilterState (0)->toString (format), written);
    ASSERT_EQ (restored.getFloorNum(), 5);
    EXPECT_EQ (floorNames (*restored.getFloor (1)), moduleName (FloorKinds::panner));
    EXPECT_TRUE (restored.getFloor (1)->getModule (0)->liveSwitches().get (2));
    EXPECT_EQ (floorNames (*restored.getFloor (3)), moduleName (FloorKinds::drive));
    EXPECT_EQ (static_cast<ModuleContainerModel*> (restored.getModule (0))->getType(), ModuleContainerModel::split);
}

TEST (Container, ReadingStateAppendsToTheLines)
{
    FloorModel source;
    auto* filled = static_cast<ModuleContainerModel*> (source.addModule (0, FloorKinds::container, nullptr));
    source.addModule (1, FloorKinds::drive, nullptr);
    auto state = filled->getModuleStateElement();

    FloorModel target;
    auto* box = static_cast<ModuleContainerModel*> (target.addModule (0, FloorKinds::container, nullptr));
    target.addModule (1, FloorKinds::amp, nullptr);
    // Modules in the state go after those already in the line. A caller that wants them replaced
    // has to empty the lines first.
    box->readPresetElement (state->getFirstChildElement(), nullptr, false);
    EXPECT_EQ (floorNames (*box->getFloor (0)), moduleName (FloorKinds::amp) + "," + moduleName (FloorKinds::drive));
}

// Values from outside 0..1 are clamped and non-finite ones refused, so a
// level never goes beyond twice unity nor turns the output into NaN.
TEST (Container, ParametersFromOutsideAreClampedAndNonFiniteOnesRefused)
{
    struct Case
    {
        float value, stored;
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case c : { Case { 5.0f, 1.0f }, Case { -3.0f, 0.0f }, Case { inf, 0.25f }, Case { -inf, 0.25f },
                          Case { std::nanf (""), 0.25f } })
    {
        SCOPED_TRACE (c.value);
        ContainerOnFloor floor;
        floor.put (0, 1.0f);
        // 0.25 differs from the default of 0.5, so a refused value that leaves the parameter alone
        // can be told from one that resets it.
        floor.set (ModuleContainerModel::outputVolumeParameter, 0.25f);
        floor.set (ModuleContainerModel::outputVolumeParameter, c.value);
        EXPECT_EQ (floor.box->getParameter (ModuleContainerModel::outputVolumeParameter), c.stored);
        std::vector<float> out;
        // 40 blocks of 512 samples are about 0.46 s, and only the last block is checked, well
        // after the change. Its limit is the 0.5 input at twice unity, 1.0, plus rounding.
        for (int block = 0; block < 40; ++block)
            out = floor.run (std::vector<float> (512, 0.5f));
        for (float x : out)
        {
            ASSERT_TRUE (std::isfinite (x));
            ASSERT_LE (std::abs (x), 2.0f * 0.5f + 1e-6f);
        }
    }
}
