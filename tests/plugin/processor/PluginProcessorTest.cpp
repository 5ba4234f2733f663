/*
 * Runs the whole processor as a host would and checks the audio, the meters and the state that
 * come out. A test builds a fixture, usually prepares it with a rate and a block size, writes
 * parameters and sends blocks through run(). Bypass fades and volume changes take time, so several
 * tests run about 40 blocks before they read a sample. Time is counted in blocks or in direct
 * calls of timerCallback(), which keeps the results independent of the real clock. One group
 * compares the ways a value can arrive: from the host, from a saved state and from MIDI.
 */
#include "support/plugin/ProcessorTestSupport.h"

#include "support/AllocationCounter.h"

#include "modules/fx/tuner/ModuleTunerModel.h"
#include "plugin/floor/ModuleContainerModel.h"

#include <cmath>
#include <ostream>
#include <random>
#include <tuple>

namespace HP = HostParameters;

TEST (PluginProcessor, ThirtyParametersInTableOrder)
{
    ProcessorFixture f;
    const auto& params = f->getParameters();
    // The size is asserted first because the loop below indexes the list up to 29. The order
    // matters too: the index is the key that ties a host parameter to its row.
    ASSERT_EQ (params.size(), 30);
    struct Row
    {
        const char* id;
        const char* name;
        float normalisedDefault;
    };
    // Defaults are normalised. The tempo runs from 20 to 480, so its default of 120 is (120 - 20)
    // / 460 = 100 / 460.
    const Row rows[] = {
        { "QVOR_000000", "OnBypass", 1.0f },           { "QVOR_000100", "InputChannel", 0.0f },
        { "QVOR_000110", "InputVolume", 0.5f },        { "QVOR_000300", "OutputVolume", 0.5f },
        { "QVOR_000310", "LimiterOn", 0.0f },          { "QVOR_000500", "BPMSyncOn", 0.0f },
        { "QVOR_000510", "BPM", 100.0f / 460.0f },     { "QVOR_010000", "MacroSwitchType", 0.0f },
        { "QVOR_010100", "LiveSwitchController", 0.0f },
    };
    for (int i = 0; i < 30; ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), f->getHostParameters().getParameterIDFromIndex (i));
        EXPECT_EQ (p->getName (100), f->getHostParameters().getParameterNameFromIndex (i));
        // The first nine rows are compared with literal values. After them come eight toggles at 9
        // to 16, twelve knobs at 17 to 28 and a last parameter at 29, whose ends are checked by ID
        // or name below the loop.
        if (i < 9)
        {
            EXPECT_EQ (p->getParameterID(), rows[i].id);
            EXPECT_EQ (p->getName (100), rows[i].name);
            EXPECT_NEAR (p->getDefaultValue(), rows[i].normalisedDefault, 1e-6) << i;
            EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (i), rows[i].normalisedDefault, 1e-6) << i;
        }
    }
    EXPECT_EQ (f->getHostParameters().getParameterIDFromIndex (9), "QVOR_011001");
    EXPECT_EQ (f->getHostParameters().getParameterIDFromIndex (16), "QVOR_011008");
    EXPECT_EQ (f->getHostParameters().getParameterIDFromIndex (17), "QVOR_012001");
    EXPECT_EQ (f->getHostParameters().getParameterNameFromIndex (28), "MacroParameter12");
    EXPECT_EQ (f->getHostParameters().getParameterIDFromIndex (29), "QVOR_999999");
    EXPECT_EQ (f->getHostParameters().getParameterIDFromIndex (30), "");
    EXPECT_EQ (f->getName(), "Quorvel Orbit");
    EXPECT_TRUE (f->acceptsMidi());
    EXPECT_FALSE (f->producesMidi());
}

TEST (PluginProcessor, BlocksBeforePrepareAndWhileBypassedAreUntouched)
{
    ProcessorFixture f;
    auto input = constantBuffer (2, 64, 0.3f, -0.7f);
    // No prepareToPlay() has run yet, so this block must come back as it went in.
    auto out = f.run (input);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (out.getSample (1, i), -0.7f);

    f->prepareToPlay (48000.0, 64);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::onBypass, 0.0f);
    // With the input volume at 0 the processed path would be silent, so getting the input back
    // further down proves that the dry signal is what comes through.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputVolume, 0.0f);
    // Let the switch-off fade end (2048 samples at 48 kHz).
    for (int b = 0; b < 40; ++b)
        f.run (constantBuffer (2, 64, 0.3f, -0.7f));
    // The reading the fade left stays: a bypassed block is not measured.
    const float held = f->getMeters().getInputLeft();
    // Without this check the comparison at the end could pass as 0 == 0 and show nothing about the
    // meter being left alone.
    ASSERT_GT (held, 0.0f);
    out = f.run (input);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ (out.getSample (0, i), 0.3f);
        EXPECT_EQ (out.getSample (1, i), -0.7f);
    }
    EXPECT_EQ (f->getMeters().getInputLeft(), held);
}

TEST (PluginProcessor, EmptyFloorAtDefaultVolumesIsTransparent)
{
    ProcessorFixture f;
    f->prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> input (2, 256);
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random (3);
    std::uniform_real_distribution<float> dist (-0.9f, 0.9f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            input.setSample (ch, i, dist (random));
    // The default choice puts the left input on both outputs, and the noise of the right channel
    // would then be missing from output 1.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 1.0f); // stereo
    const auto out = f.run (input);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            EXPECT_NEAR (out.getSample (ch, i), input.getSample (ch, i), 1e-6f);
}

TEST (PluginProcessor, SwitchFadesFollowTheRateBands)
{
    struct Case
    {
        double rate;
        int steps;
    };
    // The step counts double with the rate bands, which keeps the fade near the same length: 1024
    // / 22050 is 46 ms, 8192 / 192000 is 43 ms.
    for (auto c : { Case { 22050.0, 1024 }, Case { 44100.0, 2048 }, Case { 96000.0, 4096 }, Case { 192000.0, 8192 } })
    {
        ProcessorFixture f;
        f->prepareToPlay (c.rate, 512);
        // Muted input: the processed share is 0, so the output is the dry share.
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputVolume, 0.0f);
        // Preparing again after the volume change lets the chain start out muted. A volume still
        // gliding down would add processed signal to the fade measured below.
        f->prepareToPlay (c.rate, 512);
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::onBypass, 0.0f);

        std::vector<float> out;
        // Two blocks more than the fade needs: at 44.1 kHz 2048 / 512 + 2 = 6 blocks, or 3072
        // samples, so out.back() lies well past the end of the fade.
        for (int b = 0; b < c.steps / 512 + 2; ++b)
        {
            auto block = f.run (constantBuffer (2, 512, 1.0f, 1.0f));
            for (int i = 0; i < 512; ++i)
                out.push_back (block.getSample (0, i));
        }
        // The dry share rises in a straight line from 0 at the first sample: half way through it
        // is 0.5, and at the last step it is one step short of 1.
        for (int k : { 0, 1, c.steps / 2, c.steps - 1 })
            EXPECT_NEAR (out[(size_t) k], (float) k / (float) c.steps, 1e-3f) << c.rate << " sample " << k;
        EXPECT_EQ (out[(size_t) c.steps + 1], 1.0f) << c.rate;
        EXPECT_EQ (out.back(), 1.0f) << c.rate;

        // Switching back mid-fade reverses from where it stands.
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::onBypass, 1.0f);
        auto block = f.run (constantBuffer (2, 512, 1.0f, 1.0f));
        EXPECT_NEAR (block.getSample (0, 0), 1.0f, 1e-6f);
        // The dry share falls from 1 at the same slope, and the processed share is still muted, so
        // it alone is heard. With 1024 steps sample 511 stands at 1 - 511 / 1024 = 0.501; with
        // 8192 steps it is still at 0.938.
        EXPECT_NEAR (block.getSample (0, 511), 1.0f - 511.0f / (float) c.steps, 1e-3f) << c.rate;
    }
}

TEST (PluginProcessor, InputChoices)
{
    struct Case
    {
        int hostInputs;
        float choice;
        float expectLeft, expectRight;
    };
    // Input 0.2 left, 0.6 right (mono hosts deliver only the left).
    const Case cases[] = {
        { 2, 0.0f, 0.2f, 0.2f },  // Input L, mono chain copied to both outputs
        { 2, 1.0f / 3, 0.6f, 0.6f }, // Input R
        { 2, 2.0f / 3, 0.4f, 0.4f }, // Sum L+R halves
        { 2, 1.0f, 0.2f, 0.6f },  // Stereo
        { 1, 1.0f / 3, 0.0f, 0.0f }, // Input R on a mono input: silence
        { 1, 2.0f / 3, 0.2f, 0.2f }, // Sum on a mono input keeps the channel
        { 1, 1.0f, 0.2f, 0.2f },  // Stereo on a mono input: one channel used
    };
    for (const auto& c : cases)
    {
        ProcessorFixture f (c.hostInputs, 2);
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, c.choice);
        f->prepareToPlay (48000.0, 128);
        // The buffer has two channels even for a mono input, because the output needs both. The
        // second is then mere output space and is filled with 0.
        auto out = f.run (constantBuffer (2, 128, 0.2f, c.hostInputs == 2 ? 0.6f : 0.0f));
        EXPECT_NEAR (out.getSample (0, 127), c.expectLeft, 1e-6f) << c.hostInputs << " " << c.choice;
        EXPECT_NEAR (out.getSample (1, 127), c.expectRight, 1e-6f) << c.hostInputs << " " << c.choice;
    }
}

TEST (PluginProcessor, MonoHostGetsItsSingleChannelProcessed)
{
    ProcessorFixture f (1, 1);
    f->prepareToPlay (48000.0, 64);
    // Volume is linear around the middle: 0.5 is unity and 0.25 is a gain of 0.5, so an input of
    // 0.8 ends at 0.4.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, 0.25f);
    auto out = f.run (constantBuffer (1, 64, 0.8f, 0.0f));
    // Output volume ramps from unity; after the ramp 0.5 x input.
    for (int b = 0; b < 40; ++b)
        out = f.run (constantBuffer (1, 64, 0.8f, 0.0f));
    EXPECT_NEAR (out.getSample (0, 63), 0.4f, 1e-5f);
}

TEST (PluginProcessor, ClipIndicatorHoldsThreeSecondsOfBlocks)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 512);
    auto clip = constantBuffer (2, 512, 0.0f, 0.0f);
    // One sample over full scale is enough to light the clip for the whole hold, wherever it lies
    // in the block.
    clip.setSample (0, 100, 1.2f);
    f.run (clip);
    EXPECT_EQ (f->getMeters().getClip(), 1.0f);
    int litAfter = 0;
    for (int b = 1; b <= 300; ++b)
    {
        f.run (constantBuffer (2, 512, 0.0f, 0.0f));
        if (f->getMeters().getClip() == 1.0f)
            litAfter = b;
    }
    // Three seconds are 3 x 48000 / 512 = 281.25 blocks, of which the whole ones count.
    EXPECT_EQ (litAfter, 281);

    // Never lit while the limiter is on.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, 1.0f);
    // The light went out 19 blocks ago, so a reading of 0 here means that the same block no longer
    // lights it.
    f.run (clip);
    EXPECT_EQ (f->getMeters().getClip(), 0.0f);
}

TEST (PluginProcessor, InputMeterHalvesEveryHalfSecond)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 480);
    auto impulse = constantBuffer (2, 480, 0.0f, 0.0f);
    // The impulse is on the last sample, so the meter reads exactly 1 after this block and the
    // decay starts with the next one. 50 blocks of 480 samples are then half a second at 48 kHz.
    impulse.setSample (0, 479, 1.0f);
    f.run (impulse);
    EXPECT_EQ (f->getMeters().getInputLeft(), 1.0f);
    for (int b = 0; b < 50; ++b) // 24000 samples
        f.run (constantBuffer (2, 480, 0.0f, 0.0f));
    EXPECT_NEAR (f->getMeters().getInputLeft(), 0.5f, 1e-3f);
    // The impulse went into the left channel only. The default input choice is mono, so the right
    // meter shows the left channel's level.
    EXPECT_EQ (f->getMeters().getInputLeft(), f->getMeters().getInputRight());
}

TEST (PluginProcessor, LatencyFollowsTheLimiter)
{
    struct Case
    {
        double rate;
        int latency;
    };
    // The figures equal half a millisecond in samples, rounded down, less one: 22 - 1 at 44.1 kHz,
    // 24 - 1 at 48 kHz and 48 - 1 at 96 kHz.
    for (auto c : { Case { 44100.0, 21 }, Case { 48000.0, 23 }, Case { 96000.0, 47 } })
    {
        ProcessorFixture f;
        f->prepareToPlay (c.rate, 256);
        EXPECT_EQ (f->getLatencySamples(), 0);
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, 1.0f);
        // The latency is new as soon as the parameter is written, with no preparation in between;
        // preparing again with the limiter on must then keep it.
        EXPECT_EQ (f->getLatencySamples(), c.latency) << c.rate;
        f->prepareToPlay (c.rate, 256);
        EXPECT_EQ (f->getLatencySamples(), c.latency) << c.rate;
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, 0.0f);
        EXPECT_EQ (f->getLatencySamples(), 0);
    }
}

TEST (PluginProcessor, LimiterHoldsItsCeilingOnHostileInput)
{
    ProcessorFixture f;
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 1.0f);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, 1.0f);
    f->prepareToPlay (48000.0, 256);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, 1.0f); // +6 dB

    // The ceiling is -0.1 dB, about 0.9886 as a factor.
    const float ceiling = std::pow (10.0f, -0.1f / 20.0f);
    std::mt19937 random (11);
    std::uniform_real_distribution<float> dist (-4.0f, 4.0f);
    // One peak is kept over all 400 blocks: 100 of impulses, 100 of a square wave and 200 of
    // noise. The noise reaches 4, and the output volume doubles it to 8 before the ceiling has to
    // hold.
    float peak = 0.0f;
    for (int b = 0; b < 400; ++b)
    {
        juce::AudioBuffer<float> block (2, 256);
        for (int i = 0; i < 256; ++i)
        {
            float l, r;
            if (b < 100)
                l = r = (i % 64 == 0) ? 2.0f : 0.0f;        // impulses
            else if (b < 200)
                l = r = ((i / 32) % 2 == 0) ? 1.0f : -1.0f; // full-scale square
            else
                l = dist (random), r = dist (random);
            block.setSample (0, i, l);
            block.setSample (1, i, r);
        }
        auto out = f.run (block);
        ASSERT_TRUE (allFinite (out));
        peak = std::max (peak, out.getMagnitude (0, 256));
    }
    EXPECT_LE (peak, ceiling + 1e-6f);
    // The lower bound keeps the test honest: a limiter that muted the signal, or turned it down
    // far too much, would pass the ceiling check as well.
    EXPECT_GT (peak, 0.9f);
}

TEST (PluginProcessor, NoNaNOrDenormalAcrossRatesAndBlockSizes)
{
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        // One sample, an odd length, a common size and a long block; every pair of rate and size
        // gets a processor of its own, so no state carries over from the pair before.
        for (int blockSize : { 1, 31, 512, 4096 })
        {
            ProcessorFixture f;
            f->prepareToPlay (rate, blockSize);
            std::mt19937 random ((unsigned) blockSize);
            std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
            for (int b = 0; b < 4; ++b)
            {
                juce::AudioBuffer<float> block (2, blockSize);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        block.setSample (ch, i, dist (random) * 1e-30f);
                // The limiter goes off, on, off, on over the four blocks, so the switch itself is
                // run at this tiny level too.
                f->getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, (float) (b % 2));
                EXPECT_TRUE (allFinite (f.run (block))) << rate << " " << blockSize;
            }
        }
    }
}

TEST (PluginProcessor, ContainerSplitStaysCleanAtLowHostRates)
{
    // The split's top crossover, 8 kHz, is past Nyquist at 8 and 11.025 kHz;
    // with the limiter off nothing would catch a runaway.
    for (double rate : { 8000.0, 11025.0, 384000.0 })
    {
        ProcessorFixture f;
        f->prepareToPlay (rate, 256);
        // The cast checks that the floor built a container for this module number; without it the
        // parameter writes below would go to a null pointer.
        auto* box = dynamic_cast<ModuleContainerModel*> (f->getMainFloor().addModule (0, 2201, nullptr));
        ASSERT_NE (box, nullptr);
        box->setParameter (ModuleContainerModel::typeParameter, 1.0f);
        box->setParameter (ModuleContainerModel::crossoverFrequencyParameter, 1.0f);
        // The crossover is set to its top and calcParameter() is called by hand afterwards, so the
        // filters are worked out for it before the first block.
        box->calcParameter (ModuleContainerModel::crossoverFrequencyParameter);
        std::mt19937 random (3);
        std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
        for (int b = 0; b < 40; ++b)
        {
            juce::AudioBuffer<float> block (2, 256);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    block.setSample (ch, i, 0.5f * dist (random));
            const auto out = f.run (block);
            ASSERT_TRUE (allFinite (out)) << rate << " block " << b;
            // The input stays within 0.5, so 8 is sixteen times its peak. The bound is no
            // statement about level; it catches a filter that grows from block to block. ASSERT
            // stops at the first bad block.
            ASSERT_LT (out.getMagnitude (0, 256), 8.0f) << rate;
        }
    }
}

TEST (PluginProcessor, TheOneProgramHasAName)
{
    ProcessorFixture f;
    ASSERT_EQ (f->getNumPrograms(), 1);
    for (int i = 0; i < f->getNumPrograms(); ++i)
        EXPECT_FALSE (f->getProgramName (i).isEmpty()) << i;
    EXPECT_EQ (f->getProgramName (1), "");
}

TEST (PluginProcessor, EveryLayoutIsAcceptedAndChannelsPastTheSecondCarryTheFirstInput)
{
    using Set = juce::AudioChannelSet;
    for (auto [in, out] : { std::pair { Set::create5point1(), Set::create5point1() }, { Set::mono(), Set::create5point1() },
                            { Set::create7point1(), Set::stereo() }, { Set::disabled(), Set::stereo() },
                            { Set::stereo(), Set::mono() } })
    {
        ProcessorFixture f;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        // Support is asserted before the layout is set, so a refused layout is reported by name
        // and not as a wrong sample later.
        ASSERT_TRUE (f->checkBusesLayoutSupported (layout)) << in.getDescription() << " / " << out.getDescription();
        ASSERT_TRUE (f->setBusesLayout (layout));
        f->prepareToPlay (48000.0, 64);
        // "Stereo" input: the first two channels are the road's.
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 1.0f);
        f->timerCallback();
        // Input and output share one buffer, so it needs as many channels as the larger side: six
        // for mono to 5.1, eight for 7.1 to stereo.
        const int channels = std::max (in.size(), out.size());
        for (int b = 0; b < 3; ++b)
        {
            juce::AudioBuffer<float> block (channels, 64);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < 64; ++i)
                    block.setSample (ch, i, ch < in.size() ? 0.1f * (float) (ch + 1) : 7.0f);
            // Input channels hold 0.1, 0.2, 0.3 and so on; channels that exist for output alone
            // hold 7, so anything left in them would stand out at once.
            const auto result = f.run (block);
            const float first = in.size() > 0 ? 0.1f : 0.0f;
            for (int ch = 0; ch < out.size(); ++ch)
            {
                // Output 1 carries the second input if there is one, and the other outputs carry
                // the first. From 5.1 to 5.1 channel 2 therefore gives 0.1 and not its own 0.3;
                // from mono all six give 0.1; with no input the result is silence.
                const float expected = ch == 1 && in.size() > 1 ? 0.2f : first;
                for (int i = 0; i < 64; ++i)
                    ASSERT_NEAR (result.getSample (ch, i), expected, 1e-6f)
                        << in.getDescription() << " / " << out.getDescription() << " channel " << ch;
            }
        }
    }
}

TEST (PluginProcessor, LongerBlocksThanPreparedAreSlicedWithoutAllocating)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    ProcessorFixture f;
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 1.0f);
    f->prepareToPlay (48000.0, 64);
    // 1000 samples at a prepared size of 64 make 15 full slices and a rest of 40. Sample 999,
    // checked below, lies in that short last slice.
    auto input = constantBuffer (2, 1000, 0.25f, -0.5f);
    juce::MidiBuffer midi;
    long allocations;
    {
        ScopedAllocationCounter counter;
        f->processBlock (input, midi);
        // The count is read while the counter is still in scope and before the expectations, whose
        // own work is not to be counted.
        allocations = counter.count();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_NEAR (input.getSample (0, 999), 0.25f, 1e-6f);
    EXPECT_NEAR (input.getSample (1, 999), -0.5f, 1e-6f);
}

TEST (PluginProcessor, ProcessBlockDoesNotAllocate)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    for (bool limiterOn : { false, true })
    {
        ProcessorFixture f;
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, limiterOn ? 1.0f : 0.0f);
        f->prepareToPlay (48000.0, 512);
        auto block = constantBuffer (2, 512, 0.5f, 0.5f);
        juce::MidiBuffer midi;
        // The first block runs before the counter starts, so the 20 blocks after it are the ones
        // that must not allocate.
        f->processBlock (block, midi);
        ScopedAllocationCounter counter;
        for (int b = 0; b < 20; ++b)
        {
            // Switching off half way brings the fade and the bypass into the count: 2048 samples
            // are 4 blocks of 512, so blocks 10 to 13 fade and 14 to 19 are bypassed. The write
            // itself is counted as well.
            if (b == 10)
                f->getHostParameters().setParameterFromIndex (HP::onBypass, 0.0f);
            f->processBlock (block, midi);
        }
        EXPECT_EQ (counter.count(), 0) << limiterOn;
    }
}

TEST (PluginProcessor, ParameterChangesInsideTheProcessor)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 512);

    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputVolume, 1.0f);
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::inputVolume), 1.0f);

    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::bpm, 1.0f);
    EXPECT_EQ (f->getControls().getTempo(), 480.0f);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterFloat*> (f->getParameters()[HP::bpm])->get(), 480.0f);

    // Out-of-range and non-finite values are clamped or refused.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::bpm, 7.0f);
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::bpm), 1.0f);
    // A refused value leaves what was there: the 1.0 from the clamped write before it is still
    // held.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::bpm, std::nanf (""));
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::bpm), 1.0f);
    // Index 40 lies past the 30 parameters. Nothing is expected of the write except that the test
    // gets past it.
    f->getHostParameters().setParameterFromIndex (40, 0.5f);

    // The flag is cleared first, because the writes above may have set it; what is read afterwards
    // then comes from setCurrentProgram().
    f->getHostParameters().mainParametersChanged = false;
    f->setCurrentProgram (5);
    EXPECT_TRUE (f->getHostParameters().mainParametersChanged.load());
}

TEST (PluginProcessor, SteppedParametersGiveTheHostBackWhatItWroteAndActOnTheStep)
{
    // Values between the steps, as a host's ramp or a validator's random order
    // sends them; a host's wrapper keeps them and reads the parameter again
    // after a restore.
    const float values[] = { 0.887f, 0.113f, 0.5f, 0.49f, 0.51f, 0.31f, 0.77f };
    for (const float sent : values)
    {
        SCOPED_TRACE (sent);
        ProcessorFixture f;
        f->prepareToPlay (48000.0, 512);
        const auto& params = f->getParameters();
        std::vector<std::pair<int, float>> stepped; // index, the step the processor holds
        for (int i = 0; i < HP::count; ++i)
        {
            auto* p = params[i];
            // Continuous parameters have no steps to compare and are left out, as are those the
            // host cannot automate.
            if (! p->isDiscrete() || ! p->isAutomatable())
                continue;
            p->setValueNotifyingHost (sent);
            const float steps = (float) (p->getNumSteps() - 1);
            // The step nearest to the value sent. For a choice of four, steps is 3 and 0.31 gives
            // round(0.93) / 3 = 1/3; for a switch, steps is 1 and 0.49 gives 0 while 0.51 gives 1.
            const float step = std::round (sent * steps) / steps;
            // Two values are held side by side: the host reads back the exact number it wrote,
            // while the processor works with the step.
            EXPECT_EQ (p->getValue(), sent) << p->getName (100);
            EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (i), step, 1e-6f) << p->getName (100);
            stepped.push_back ({ i, step });
        }
        // The switches, the stepped choices and the stepped knobs.
        ASSERT_EQ (stepped.size(), 28u);
        EXPECT_EQ (f->getControls().getOnState(), sent >= 0.5f);
        EXPECT_EQ (f->getControls().getInputMode(), (int) std::round (3.0f * sent));

        juce::MemoryBlock state;
        f->getStateInformation (state);
        // The parameters are moved away, so that the restore has something to bring back. For 0.5
        // this is the same number, and there the fresh processor is the one that shows the restore
        // working.
        for (auto [i, step] : stepped)
            params[i]->setValueNotifyingHost (1.0f - sent);
        f->setStateInformation (state.getData(), (int) state.getSize());
        // This processor is never prepared, so a state has to load before prepareToPlay() as well.
        ProcessorFixture fresh;
        fresh->setStateInformation (state.getData(), (int) state.getSize());
        for (auto [i, step] : stepped)
        {
            EXPECT_EQ (params[i]->getValue(), sent) << params[i]->getName (100);
            EXPECT_EQ (fresh->getParameters()[i]->getValue(), sent) << params[i]->getName (100);
            EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (i), step, 1e-6f) << params[i]->getName (100);
            EXPECT_NEAR (fresh->getHostParameters().getParameterFromIndex (i), step, 1e-6f) << params[i]->getName (100);
        }
        for (auto* p : { &f, &fresh })
        {
            EXPECT_EQ ((*p)->getControls().getOnState(), sent >= 0.5f);
            EXPECT_EQ ((*p)->getControls().getInputMode(), (int) std::round (3.0f * sent));
        }
    }
}

namespace
{
// What the processor stands on after one host parameter was written.
struct HeldState
{
    // A new field has to be added in four places: here, in tied(), in the stream operator and, in
    // the same order, in the list that settledState() returns. Left out of tied() it would never
    // be compared.
    float held, hostStep;
    bool on, limiter, sync;
    int inputMode, switchType, scene;
    float inputGain, outputGain, tempo;
    int macro;
    float macroValue;

    auto tied() const
    {
        return std::tie (held, hostStep, on, limiter, sync, inputMode, switchType, scene, inputGain, outputGain, tempo,
                         macro, macroValue);
    }
    bool operator== (const HeldState& other) const { return tied() == other.tied(); }
};

std::ostream& operator<< (std::ostream& out, const HeldState& s)
{
    // The test framework prints this when two states differ, so each value is named and the one
    // that strayed can be found.
    return out << "held " << s.held << " host step " << s.hostStep << " on " << s.on << " limiter " << s.limiter << " sync "
               << s.sync << " input " << s.inputMode << " type " << s.switchType << " scene " << s.scene << " gains "
               << s.inputGain << "/" << s.outputGain << " tempo " << s.tempo << " macro " << s.macro << "=" << s.macroValue;
}

// One block lets what waits for the floor reach it.
HeldState settledState (ProcessorFixture& f, int index)
{
    f.run (constantBuffer (2, 64, 0.0f, 0.0f));
    auto& p = *f;
    const auto& c = p.getControls();
    const auto& macros = p.getFloorController().liveSwitches();
    auto& parameter = *p.getParameters()[index];
    // The first value is what the processor holds. The second is worked out from the host's side:
    // the raw number the host parameter keeps, brought to its step, so that the two can be
    // compared over the three ways.
    return { p.getHostParameters().getParameterFromIndex (index), HP::stepOf (parameter, parameter.getValue()),
             c.getOnState(), c.isLimiterOn(), c.isTempoSyncOn(), c.getInputMode(), c.getMacroSwitchType(),
             p.getSceneRequests().getLiveSwitchIndex(), c.getInputGain(), c.getOutputGain(), c.getTempo(),
             macros.getLastMacroIndex(), macros.getLastMacroValue() };
}

struct Prepared : ProcessorFixture
{
    Prepared() { processor->prepareToPlay (48000.0, 64); }
};

// The host's automation writes the parameter.
HeldState throughHost (int index, float x)
{
    Prepared f;
    // The write goes in on the host's own parameter object and has to find its way into the
    // processor from there.
    f->getParameters()[index]->setValueNotifyingHost (x);
    return settledState (f, index);
}

// A processor holding the value writes its state; another reads it.
HeldState throughDocument (int index, float x)
{
    Prepared source;
    // The value is written into the source directly, without the host's parameter, so the state
    // document is what carries it to the second processor.
    source->getHostParameters().setParameterFromIndex (index, x);
    juce::MemoryBlock state;
    source->getStateInformation (state);
    Prepared f;
    f->setStateInformation (state.getData(), (int) state.getSize());
    return settledState (f, index);
}

// A MIDI assignment sets it.
HeldState throughMidi (int index, float x)
{
    Prepared f;
    // The MIDI target is called directly, with no message and no assignment, so what is tested is
    // the step from a value to the processor.
    ProcessorMidiTarget (*f).setParameterFromMidi (index, x);
    return settledState (f, index);
}
} // namespace

// One row per parameter: whichever way a value comes, the processor stands
// on the same state. A switch is on from 0.5, as the host shows it.
TEST (PluginProcessor, EveryParameterGivesOneStateThroughTheHostTheDocumentsAndMidi)
{
    // The last parameter is left out. Each way builds its own processors, so nothing a former row
    // wrote can make two states agree.
    for (int index = 0; index < HP::dummyParameter; ++index)
    {
        const bool knob = index >= HP::firstMacroParameter;
        for (const float x : { 0.0f, 0.5f, 1.0f })
        {
            SCOPED_TRACE (HP::getName (index) + " at " + juce::String (x));
            const auto host = throughHost (index, x), document = throughDocument (index, x), midi = throughMidi (index, x);
            EXPECT_EQ (document, midi);
            auto expected = document;
            if (knob && x == 0.5f)
            {
                // The host's own steps of 1/127: its automation acts on the step it stands on.
                expected.held = expected.macroValue = 64.0f / 127.0f;
                EXPECT_EQ (document.held, 0.5f);
            }
            EXPECT_EQ (host, expected);
        }
    }
    // A position's first half step, where rounding halves up would differ:
    // the processor and the host's text stand on the even position.
    for (const int index : { (int) HP::inputChannel, (int) HP::macroSwitchType, (int) HP::liveSwitchController })
    {
        const int last = HP::row (index).last;
        // Half a step above position 0: with last = 3 this is 1/6, and 3 x 1/6 = 0.5 lies midway
        // between 0 and 1. Rounding to even gives 0, rounding up would give 1.
        const float x = 1.0f / (float) (2 * last);
        // The case has a meaning only if the product is exactly one half in float, so this is
        // asserted before anything is concluded from it.
        ASSERT_EQ ((float) last * x, 0.5f);
        const auto document = throughDocument (index, x);
        EXPECT_EQ (throughHost (index, x), document) << index;
        EXPECT_EQ (throughMidi (index, x), document) << index;
        EXPECT_EQ (document.held, 0.0f) << index;
        Prepared f;
        auto& parameter = *f->getParameters()[index];
        EXPECT_EQ (parameter.getText (x, 100), parameter.getText (0.0f, 100)) << index;
    }

    // At 0.5 (the paths agree, so one of them is asked).
    const auto at = [] (int index) { return throughMidi (index, 0.5f); };
    for (const int index : { (int) HP::onBypass, (int) HP::limiterOn, (int) HP::bpmSyncOn, HP::firstMacroToggle + 3 })
        EXPECT_EQ (at (index).held, 1.0f) << index;
    EXPECT_TRUE (at (HP::onBypass).on);
    EXPECT_TRUE (at (HP::limiterOn).limiter);
    EXPECT_TRUE (at (HP::bpmSyncOn).sync);
    // Macros count from 1 with the eight toggles first, so the fourth toggle is macro 4 and the
    // first knob macro 9.
    EXPECT_EQ (at (HP::firstMacroToggle + 3).macro, 4);
    EXPECT_EQ (at (HP::firstMacroToggle + 3).macroValue, 1.0f);
    // Positions take the nearest, halves to the even one: 1.5, 1, 3.5.
    EXPECT_EQ (at (HP::inputChannel).inputMode, 2);
    EXPECT_EQ (at (HP::macroSwitchType).switchType, 1);
    EXPECT_EQ (at (HP::liveSwitchController).scene, 4);
    EXPECT_EQ (at (HP::inputVolume).inputGain, 1.0f);
    // Half way from 20 to 480: 20 + 0.5 x 460 = 250.
    EXPECT_EQ (at (HP::bpm).tempo, 250.0f);
}

TEST (PluginProcessor, LiveSwitchChangesInsideTheHoldTimeAreDropped)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 480);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::liveSwitchController, 3.0f / 7.0f);
    EXPECT_EQ (f->getSceneRequests().getLiveSwitchIndex(), 3);
    // The hold is 0.35 x 48000 = 16800 samples. Ten blocks are 4800, so the change to 5 comes too
    // early; with 30 more it is 19200, and the change to 6 is let through.
    for (int b = 0; b < 10; ++b) // 0.1 s
        f.run (constantBuffer (2, 480, 0.0f, 0.0f));
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::liveSwitchController, 5.0f / 7.0f);
    EXPECT_EQ (f->getSceneRequests().getLiveSwitchIndex(), 3);
    for (int b = 0; b < 30; ++b) // past ceil(0.35 x 48000) samples
        f.run (constantBuffer (2, 480, 0.0f, 0.0f));
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::liveSwitchController, 6.0f / 7.0f);
    EXPECT_EQ (f->getSceneRequests().getLiveSwitchIndex(), 6);
}

TEST (PluginProcessor, MacroKnobsReachTheFloorOnce)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    auto& floor = f->getMainFloor();
    auto* module = floor.addModule (0, 2100, nullptr);
    // Macro 17 is the ninth knob: eight toggles come first, so it is written as
    // firstMacroParameter + 8.
    module->setMacroParameterIndex (0, 17);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::firstMacroParameter + 8, 0.5f);
    EXPECT_FLOAT_EQ (module->getParameter (0), 0.5f);
    EXPECT_EQ (f->getFloorController().liveSwitches().getLastMacroIndex(), 17);
    // The module is moved by hand to 0.9. Writing the same 0.5 to the knob again is no change, so
    // it must not reach the module and pull it back.
    module->setParameter (0, 0.9f);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::firstMacroParameter + 8, 0.5f);
    EXPECT_FLOAT_EQ (module->getParameter (0), 0.9f);
}

TEST (PluginProcessor, ResetMainPresetHonoursTheInputLock)
{
    for (bool locked : { false, true })
    {
        ProcessorFixture f;
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 2.0f / 3.0f);
        f->getControls().setLockInputChannel (locked);
        f->resetMainPreset();
        EXPECT_EQ (f->getControls().getInputMode(), locked ? 2 : 0);
        // The control and the host parameter are both checked, since a reset that changed just one
        // would leave the host showing another input than the one in use. Position 2 of 3 is 2/3.
        EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (HP::inputChannel), locked ? 2.0f / 3.0f : 0.0f, 1e-6f);
    }
}

TEST (PluginProcessor, OutputOnlyChannelsNeverCarryWhatTheHostLeftThere)
{
    // One input, two outputs: the host's second channel holds garbage.
    for (bool on : { true, false })
    {
        ProcessorFixture f (1, 2);
        f->prepareToPlay (48000.0, 64);
        f->getHostParameters().setParameterNotifyingHostFromIndex (HP::onBypass, on ? 1.0f : 0.0f);
        // 40 blocks are 2560 samples, past the 2048 of the fade at 48 kHz.
        for (int b = 0; b < 40; ++b) // any fade has ended
            f.run (constantBuffer (2, 64, 0.5f, 1.0e30f));
        // The default choice takes the left input, so both outputs should give 0.5, processed or
        // bypassed. With 1e30 in the second channel even a tiny share of it would break the
        // tolerance.
        const auto out = f.run (constantBuffer (2, 64, 0.5f, 1.0e30f));
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_NEAR (out.getSample (0, i), 0.5f, 1e-6f) << on;
            EXPECT_NEAR (out.getSample (1, i), 0.5f, 1e-6f) << on;
        }
    }
}

TEST (PluginProcessor, EditorHasThePluginSizeAndComesAndGoes)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    for (int round = 0; round < 3; ++round)
    {
        // The caller owns the editor, so the pointer deletes it at the end of each round. It is
        // declared after the fixture and inside the loop, so it is gone before the processor it
        // belongs to.
        std::unique_ptr<juce::AudioProcessorEditor> editor (f->createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1080);
        EXPECT_EQ (editor->getHeight(), 748);
        // A block runs while the editor is open, so opening and closing happen around live
        // processing.
        f.run (constantBuffer (2, 64, 0.1f, 0.1f));
    }
    EXPECT_TRUE (f->hasEditor());
}

TEST (PluginProcessor, TunerFeedAndMute)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 480);
    // The model is fetched from the processor's own tuner engine, so the parameters set on it act
    // on the blocks run below.
    auto& tuner = ModuleTunerModel::of (f->getTunerFeed().getEngine());
    tuner.setParameter (TunerYin::onParameter, 1.0f);

    // On: the chain still hears the input and the tuner collects 80 ms frames.
    auto out = f.run (constantBuffer (2, 480, 0.25f, 0.25f));
    EXPECT_NEAR (out.getSample (0, 479), 0.25f, 1e-6f);
    // 80 ms at 48 kHz are 3840 samples, or eight blocks of 480: the one above and these seven.
    for (int b = 0; b < 7; ++b)
        f.run (constantBuffer (2, 480, 0.25f, 0.25f));
    // The frame has to be looked at before getPitch(), which takes it; afterwards peekFrame() has
    // nothing to give.
    const auto* frame = tuner.peekFrame();
    ASSERT_NE (frame, nullptr);
    EXPECT_EQ (frame->length, 3840);
    EXPECT_EQ (frame->rate, 48000.0f);
    // A constant is no pitch; the frame is taken.
    EXPECT_EQ (tuner.getPitch(), -1.0f);
    EXPECT_EQ (tuner.peekFrame(), nullptr);

    // Muted: the chain receives silence.
    tuner.setParameter (TunerYin::muteParameter, 1.0f);
    out = f.run (constantBuffer (2, 480, 0.25f, 0.25f));
    // The whole block must be exactly 0, the first sample included, so the mute works at once and
    // without a fade.
    EXPECT_EQ (out.getMagnitude (0, 480), 0.0f);

    // Off: muting does nothing.
    tuner.setParameter (TunerYin::onParameter, 0.0f);
    out = f.run (constantBuffer (2, 480, 0.25f, 0.25f));
    EXPECT_NEAR (out.getSample (0, 479), 0.25f, 1e-6f);
}

TEST (PluginProcessor, TapsSetTheHostTempoAndItsTimerEndsTheSequence)
{
    ProcessorFixture f;
    f->prepareToPlay (48000.0, 64);
    auto& taps = f->getTapTempo();
    juce::int64 now = 0;
    // The test's own clock replaces the real one, so the gap between the taps is exactly 400 ms
    // and 60000 / 400 = 150.
    taps.setClock ([&now] { return now; });
    taps.tap();
    now += 400;
    taps.tap();
    EXPECT_NEAR (f->getControls().getTempo(), 150.0f, 1e-3f);
    // The host is told.
    EXPECT_NEAR (f->getParameters()[HP::bpm]->getValue(), 130.0f / 460.0f, 1e-6f);

    // Eleven ticks leave the sequence open and the twelfth ends it. The clock stands still
    // meanwhile, so it is the timer that counts.
    for (int tick = 0; tick < 11; ++tick)
        f->timerCallback();
    EXPECT_FALSE (taps.takeEndedChange().has_value());
    f->timerCallback();
    const auto change = taps.takeEndedChange();
    ASSERT_TRUE (change.has_value());
    // The change spans the whole sequence, from the default of 120 before the first tap to the
    // tempo after the last.
    EXPECT_NEAR (change->from, 120.0f, 1e-3f);
    EXPECT_EQ (change->to, 150.0f);
    EXPECT_NEAR (f->getControls().getTempo(), 150.0f, 1e-3f);
}
