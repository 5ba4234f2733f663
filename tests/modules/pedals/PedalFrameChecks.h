#pragma once

#include "PedalTestSupport.h"

#include "modules/pedals/frame/SingleChannelPedal.h"
#include "support/AllocationCounter.h"
#include "support/Sanitized.h"
#include "support/dsp/SignalChecks.h"
#include "support/modules/OnSwitchState.h"

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The frame's behaviour every pedal shows, checked on a kind through its
// factory, wherever its layout puts the frame's parameters: fades by rate,
// the oversampling change, the aligned dry path, the meter, pass-through
// without curves, and clean, block-size-independent output on the generated
// curves; the stored state of a single-channel pedal.
namespace pedal_test
{
using P = PedalParameters::Index;

struct PedalKind
{
    std::function<std::unique_ptr<PedalFrame> (const juce::File&)> make;
    // The oversampling power its clipper runs at.
    std::function<int (PedalFrame&)> activePower;
    const char* displayName;
    const char* firstKnob;
    CurveFixtures fixtures;
    std::vector<juce::String> curveFiles;
    // Where its frame parameters and its three pot knobs are.
    PedalLayout layout = PedalParameters::layout;
    std::array<int, 3> knobs { P::firstKnob, P::secondKnob, P::thirdKnob };
};

inline bool lengthOrOneMore (int samples, int length)
{
    return samples == length || samples == length + 1;
}

// The frame's lengths at a rate: trunc (0.0045 fs) in single precision,
// trunc (0.25 fs) in double, trunc (0.35 fs) warm-up pairs in single.
struct RateRow
{
    float fs;
    int bypass, silence, warmUp;
};

inline constexpr RateRow frameRates[] { { 44100.0f, 198, 11025, 15435 },
                                        { 48000.0f, 215, 12000, 16800 },
                                        { 96000.0f, 431, 24000, 33600 } };

inline std::vector<float> silence (int n)
{
    return std::vector<float> ((size_t) n, 0.0f);
}

// Blocks of noise, each followed by the service timer's work.
inline void play (ModuleFrame& m, int blocks, unsigned seed = 3)
{
    for (int b = 0; b < blocks; ++b)
    {
        auto l = noise (64, seed + (unsigned) b), r = noise (64, seed + 100 + (unsigned) b);
        m.processBlock (l.data(), r.data(), 64);
        m.serviceRequests();
    }
}

// Blocks of noise, each after the service timer's work: true while every
// one leaves the module untouched.
inline bool untouchedBlocks (ModuleFrame& m, int blocks, unsigned seed)
{
    for (int k = 0; k < blocks; ++k)
    {
        m.serviceRequests();
        auto l = noise (64, seed + (unsigned) k), r = noise (64, seed + 100 + (unsigned) k);
        const auto dryL = l, dryR = r;
        m.processBlock (l.data(), r.data(), 64);
        if (l != dryL || r != dryR)
            return false;
    }
    return true;
}

// Blocks of one sample.
inline void step (ModuleFrame& m, int samples)
{
    for (int i = 0; i < samples; ++i)
    {
        float l = 0.1f, r = 0.1f;
        m.processBlock (&l, &r, 1);
    }
}

// A model's parameter names and defaults in order, each parameter at its
// default when made, and no name past the last.
inline void expectNamesAndDefaults (PedalFrame& m, const std::vector<const char*>& names,
                                    const std::vector<float>& defaults)
{
    ASSERT_EQ (names.size(), defaults.size());
    const int count = (int) names.size();
    for (int i = 0; i < count; ++i)
    {
        EXPECT_STREQ (m.getParameterName (i), names[(size_t) i]);
        EXPECT_EQ (m.getDefaultParameter (i), defaults[(size_t) i]) << i;
        EXPECT_EQ (m.getParameter (i), defaults[(size_t) i]) << i;
    }
    EXPECT_STREQ (m.getParameterName (count), "");
}

// Whatever bypass fade runs, a preparation ends it: bypassed halfway out,
// on halfway in, with no fade. The module is on and prepared.
inline void expectPreparationSettlesABypassFade (ModuleFrame& m, int bypassLength)
{
    set (m, PedalLayout::onBypass, 0.0f);
    step (m, bypassLength / 2);
    ASSERT_EQ (m.getProcessState(), ModuleFrame::fadeOutToDry);
    m.forceCalcParams();
    EXPECT_EQ (m.getProcessState(), ModuleFrame::bypassed);
    EXPECT_EQ (m.getWetGain(), 0.0);
    EXPECT_EQ (m.getDryGain(), 1.0);

    set (m, PedalLayout::onBypass, 1.0f);
    step (m, bypassLength / 2);
    ASSERT_EQ (m.getProcessState(), ModuleFrame::fadeInFromDry);
    m.forceCalcParams();
    EXPECT_EQ (m.getProcessState(), ModuleFrame::on);
    EXPECT_EQ (m.getWetGain(), 1.0);
    EXPECT_EQ (m.getDryGain(), 0.0);
}

// One "MODULESTATE" value read alone: the parameter that takes it (-1: none),
// what it reads as and what the module writes back for it.
struct StateReadCase
{
    const char* property;
    const char* text;
    int parameter;
    float expected;
    const char* written;
};

// "MODULESTATE" as one table on a module of `count` parameters: each case
// read into a new module (every other parameter keeps its default); a
// state of the on switch only loads with every other default; and
// the round trip of one value per parameter, exact to 5e-6. Gives the
// module read back.
inline std::unique_ptr<ModuleFrame> expectStateTable (const std::function<std::unique_ptr<ModuleFrame>()>& make,
                                                      std::initializer_list<StateReadCase> cases,
                                                      const std::vector<float>& values)
{
    const int count = (int) values.size();
    // Each value's type, as a new module writes it.
    const auto defaults = stateTexts (*make()->getModuleStateElement());
    const auto typeOf = [&defaults] (int parameter)
    { return parameter < 0 ? juce::String ("number") : defaults[(size_t) parameter].fromLastOccurrenceOf (":", false, false); };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.property) + " \"" + c.text + "\"");
        auto m = make();
        const auto doc = juce::parseXML (juce::String ("<MODULESTATE><Value property=\"") + c.property + "\" type=\""
                                         + typeOf (c.parameter) + "\">" + c.text + "</Value></MODULESTATE>");
        m->readPresetElement (doc->getFirstChildElement(), nullptr, false);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ (m->getParameter (i), i == c.parameter ? c.expected : m->getDefaultParameter (i)) << i;
        if (c.parameter >= 0)
        {
            EXPECT_EQ (stateTexts (*m->getModuleStateElement())[(size_t) c.parameter],
                       juce::String (c.property) + "=" + c.written + ":" + typeOf (c.parameter));
        }
    }

    auto fromOnSwitch = make();
    fromOnSwitch->readPresetElement (onSwitchOnlyState (false)->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ (fromOnSwitch->getParameter (i), i == 0 ? 0.0f : fromOnSwitch->getDefaultParameter (i)) << i;

    auto m = make();
    for (int i = 0; i < count; ++i)
        m->setParameter (i, values[(size_t) i]);
    auto back = make();
    back->readPresetElement (m->getModuleStateElement()->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR (back->getParameter (i), values[(size_t) i], 5e-6f) << i;
    return back;
}

// Until the floor prepares it, a new module leaves blocks as they are.
inline void expectUntouchedUntilPrepared (const PedalKind& kind)
{
    auto m = kind.make (kind.fixtures.identity());
    m->reset();
    m->setSampleRate (48000.0f);
    m->setInputsUsed (2);
    auto l = noise (256, 1), r = noise (256, 2);
    const auto dryL = l, dryR = r;
    m->processBlock (l.data(), r.data(), 256);
    EXPECT_EQ (l, dryL);
    EXPECT_EQ (r, dryR);
    EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
}

// Bypass fades and the fades to silence and back, by rate: each lasts its
// length or one sample more; the rebuild waits for the service call. Any
// kind on the module frame that says how to make it, its power and where its
// oversampling is (a PedalKind, or a kind without the pedal's wet path).
template <class Kind>
void expectFadeLengthsByRate (const Kind& kind)
{
    struct Case
    {
        float fs;
        int bypass, silence;
    };
    for (const auto& c : { Case { 44100.0f, 198, 11025 }, Case { 48000.0f, 215, 12000 }, Case { 88200.0f, 396, 22050 },
                           Case { 96000.0f, 431, 24000 } })
    {
        SCOPED_TRACE (c.fs);
        auto m = kind.make (kind.fixtures.identity());
        prepare (*m, c.fs, 64);
        EXPECT_EQ (m->lengths().bypassFade, c.bypass);
        EXPECT_EQ (m->lengths().silenceFade, c.silence);

        set (*m, PedalLayout::onBypass, 0.0f);
        EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::bypassed), c.bypass));
        set (*m, PedalLayout::onBypass, 1.0f);
        EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::on), c.bypass));

        set (*m, kind.layout.oversampling, 1.0f / 3.0f);
        m->serviceRequests();
        EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::muted), c.silence));
        // The audio thread says it holds at its next block.
        float l = 0.1f, r = 0.1f;
        m->processBlock (&l, &r, 1);
        m->serviceRequests();
        EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::on), c.silence));
        EXPECT_EQ (kind.activePower (*m), 1);
    }
}

// While on: a fade to silence, zeros until the service call rebuilds, then a
// fade in at the new power. Bypassed: rebuilt at once, the input untouched
// throughout. Switched off during the fade to silence: bypassed at the new
// power. Any kind, as expectFadeLengthsByRate.
template <class Kind>
void expectOversamplingChangeCycle (const Kind& kind)
{
    const auto identity = kind.fixtures.identity();
    {
        auto m = kind.make (identity);
        prepare (*m, 44100.0f, 64);
        set (*m, kind.layout.oversampling, 2.0f / 3.0f);
        m->serviceRequests();
        EXPECT_TRUE (lengthOrOneMore (samplesUntilState (*m, ModuleFrame::muted), m->lengths().silenceFade));
        for (int k = 0; k < 20; ++k)
        {
            std::vector<float> l (64, 0.5f), r (64, -0.5f);
            m->processBlock (l.data(), r.data(), 64);
            ASSERT_EQ (peak (l), 0.0f);
            ASSERT_EQ (peak (r), 0.0f);
        }
        EXPECT_EQ (kind.activePower (*m), 0) << "not rebuilt before the service call";
        m->serviceRequests();
        EXPECT_EQ (kind.activePower (*m), 2);
        float l = 0.5f, r = 0.5f;
        m->processBlock (&l, &r, 1);
        EXPECT_EQ (m->getProcessState(), ModuleFrame::fadeInFromSilence);
    }
    {
        auto m = kind.make (identity);
        m->setParameter (PedalLayout::onBypass, 0.0f);
        prepare (*m, 44100.0f, 64);
        set (*m, kind.layout.oversampling, 1.0f);
        for (int k = 0; k < 4; ++k)
        {
            m->serviceRequests();
            auto l = noise (64, (unsigned) k), r = noise (64, (unsigned) k + 10);
            const auto dryL = l, dryR = r;
            m->processBlock (l.data(), r.data(), 64);
            ASSERT_EQ (l, dryL);
            ASSERT_EQ (r, dryR);
        }
        EXPECT_FALSE (m->hasPendingWork());
        EXPECT_EQ (m->getProcessState(), ModuleFrame::bypassed);
        EXPECT_EQ (kind.activePower (*m), 3);
    }
    {
        auto m = kind.make (identity);
        prepare (*m, 44100.0f, 64);
        set (*m, kind.layout.oversampling, 1.0f / 3.0f);
        m->serviceRequests();
        for (int i = 0; i < m->lengths().silenceFade / 2; ++i)
        {
            float l = 0.1f, r = 0.1f;
            m->processBlock (&l, &r, 1);
        }
        ASSERT_EQ (m->getProcessState(), ModuleFrame::fadeOutToSilence);
        set (*m, PedalLayout::onBypass, 0.0f);
        for (int k = 0; k < 400 && m->hasPendingWork(); ++k)
        {
            std::vector<float> l (64, 0.1f), r (64, 0.1f);
            m->processBlock (l.data(), r.data(), 64);
            m->serviceRequests();
        }
        EXPECT_FALSE (m->hasPendingWork());
        samplesUntilState (*m, ModuleFrame::bypassed, 100000);
        EXPECT_EQ (m->getProcessState(), ModuleFrame::bypassed);
        EXPECT_EQ (kind.activePower (*m), 1);
    }
}

// DryWet 0: the input through the oversampling filters with nothing between,
// bit for bit, whatever the other knobs say.
inline void expectDryWetZeroIsTheAlignedInput (const PedalKind& kind)
{
    for (int power : { 0, 2 })
        for (int inputs : { 1, 2 })
        {
            SCOPED_TRACE (std::to_string (power) + " " + std::to_string (inputs));
            auto m = kind.make (library);
            m->setParameter (kind.layout.dryWet, 0.0f);
            m->setParameter (kind.knobs[0], 1.0f);
            m->setParameter (PedalLayout::inputVolume, 0.8f);
            m->setParameter (kind.layout.oversampling, (float) power / 3.0f);
            prepare (*m, 48000.0f, 64, inputs);

            OversamplingAlignment aligner;
            aligner.setSampleRate (48000.0f);
            aligner.setOversampling (power);
            aligner.calc();

            auto l = sine (4096, 700.0, 48000.0, 0.6), r = noise (4096, 4);
            auto expectedL = l, expectedR = r;
            run (*m, l, r, 64);
            for (int start = 0; start < 4096; start += 64)
            {
                if (inputs == 2)
                {
                    aligner.process (expectedL.data() + start, expectedR.data() + start, 64);
                }
                else
                {
                    aligner.process (expectedL.data() + start, 64);
                }
            }
            EXPECT_EQ (l, expectedL);
            EXPECT_EQ (r, inputs == 2 ? expectedR : expectedL);
        }
}

// The meter follows the input after the input volume: a sample of 2.0 shows
// 1.0, then falls by the 200 ms decay per sample, and to 0 below 2e-8.
inline void expectInputMeter (const PedalKind& kind)
{
    auto m = kind.make (kind.fixtures.identity());
    prepare (*m, 44100.0f, 64);
    const float decay = m->getWetPath().meterDecay();
    EXPECT_EQ (decay, std::exp (-1000.0f / (200.0f * 44100.0f)));
    EXPECT_NEAR (decay, 0.99988663f, 1e-8f);

    float l = 2.0f, r = 0.0f;
    m->processBlock (&l, &r, 1);
    EXPECT_EQ (m->getInputMeterLevel(), 1.0f);

    float expected = 1.0f;
    bool reachedZero = false;
    for (int block = 0; block < 200 && ! reachedZero; ++block)
    {
        std::vector<float> sl (1000, 0.0f), sr (1000, 0.0f);
        m->processBlock (sl.data(), sr.data(), 1000);
        for (int i = 0; i < 1000; ++i)
        {
            expected *= decay;
            if (expected < 2e-8f)
                expected = 0.0f;
        }
        ASSERT_EQ (m->getInputMeterLevel(), expected) << block;
        reachedZero = expected == 0.0f;
    }
    EXPECT_TRUE (reachedZero);

    // Twice the input: the meter shows the volume's output, the larger side.
    m->setParameter (PedalLayout::inputVolume, 1.0f);
    m->forceCalcParams();
    l = 0.3f;
    r = -0.45f;
    m->processBlock (&l, &r, 1);
    EXPECT_EQ (m->getInputMeterLevel(), 0.9f);
}

// "MODULESTATE": what a new module writes, one rounding of the oversampling
// for playing and saving, and each reading case on a fresh module.
inline void expectModuleState (const PedalKind& kind)
{
    const auto identity = kind.fixtures.identity();
    auto m = kind.make (identity);
    EXPECT_EQ (stateTexts (*m->getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "InputVolume=0.50000:number",
                                            juce::String (kind.firstKnob) + "=0.50000:number", "Tone=0.50000:number",
                                            "Level=0.50000:number", "DryWet=1.00000:number", "Oversampling=0:number" }));
    m->setParameter (P::oversampling, 0.5f);
    EXPECT_EQ (stateTexts (*m->getModuleStateElement()).back(), "Oversampling=2:number");
    EXPECT_EQ (m->oversamplingOf (0.5f), 2);
    m->setParameter (P::oversampling, 1.0f / 6.0f);
    EXPECT_EQ (stateTexts (*m->getModuleStateElement()).back(), "Oversampling=0:number");
    EXPECT_EQ (m->oversamplingOf (1.0f / 6.0f), 0);
    EXPECT_EQ (m->oversamplingOf (2.0f / 3.0f), 2);

    struct Case
    {
        const char* property;
        const char* text;
        int parameter;
        float expected;
    };
    for (const auto& c : { Case { "Oversampling", "2", P::oversampling, 2.0f / 3.0f },
                           Case { "Oversampling", "30", P::oversampling, 1.0f },
                           Case { "Oversampling", "nan", P::oversampling, 0.0f },
                           Case { "OnBypass", "1", P::onBypass, 0.0f }, Case { "OnBypass", "True", P::onBypass, 0.0f },
                           Case { "OnBypass", "", P::onBypass, 0.0f }, Case { "OnBypass", "true", P::onBypass, 1.0f },
                           Case { "Tone", "5", P::secondKnob, 1.0f }, Case { "Tone", "3", P::secondKnob, 1.0f },
                           Case { "Tone", "-3", P::secondKnob, 0.0f }, Case { "Tone", "0.25", P::secondKnob, 0.25f },
                           Case { "Tone", "nan", P::secondKnob, 0.5f },
                           Case { "Level", "nan", P::thirdKnob, 0.5f }, Case { "Level", "inf", P::thirdKnob, 0.5f },
                           Case { "Gain", "0.9", P::firstKnob, 0.5f }, Case { "tone", "0.9", P::secondKnob, 0.5f } })
    {
        SCOPED_TRACE (juce::String (c.property) + " \"" + c.text + "\"");
        auto fresh = kind.make (identity);
        const auto doc = juce::parseXML (juce::String ("<MODULESTATE><Value property=\"") + c.property
                                         + "\" type=\"number\">" + c.text + "</Value></MODULESTATE>");
        fresh->readPresetElement (doc->getFirstChildElement(), nullptr, false);
        EXPECT_EQ (fresh->getParameter (c.parameter), c.expected);
        for (int i = 0; i < P::count; ++i)
        {
            if (i == c.parameter)
                continue;
            EXPECT_EQ (fresh->getParameter (i), fresh->getDefaultParameter (i)) << i;
        }
    }

    // A state of the on switch only loads with every other default.
    auto fromOnSwitch = kind.make (identity);
    fromOnSwitch->readPresetElement (onSwitchOnlyState (false)->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < P::count; ++i)
        EXPECT_EQ (fromOnSwitch->getParameter (i), i == P::onBypass ? 0.0f : fromOnSwitch->getDefaultParameter (i)) << i;

    // Round trip.
    const float values[] { 0.0f, 0.12345f, 0.99999f, 0.3f, 0.7f, 0.25f, 1.0f / 3.0f };
    for (int i = 0; i < P::count; ++i)
        m->setParameter (i, values[i]);
    auto back = kind.make (identity);
    back->readPresetElement (m->getModuleStateElement()->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < P::count; ++i)
        EXPECT_NEAR (back->getParameter (i), values[i], 5e-6f) << i;
}

// Each curve file missing or refused: the module passes its input through
// untouched whatever is edited, and its meter stays at 0.
inline void expectInertWithoutItsCurves (const PedalKind& kind)
{
    for (const char* fault : { "missing", "malformed" })
        for (const auto& file : kind.curveFiles)
        {
            const auto folder = kind.fixtures.without (fault, file);
            ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
            SCOPED_TRACE (std::string (fault) + " " + file.toStdString());
            auto m = kind.make (folder);
            EXPECT_FALSE (m->areTablesLoaded());
            expectInertPassThrough (*m, { { kind.knobs[0], 0.9f }, { kind.layout.oversampling, 1.0f }, { PedalLayout::onBypass, 0.0f },
                                          { PedalLayout::onBypass, 1.0f }, { kind.knobs[1], 0.1f }, { kind.knobs[2], 0.2f },
                                          { kind.layout.dryWet, 0.3f }, { PedalLayout::inputVolume, 1.0f } });
            EXPECT_EQ (m->getInputMeterLevel(), 0.0f);
        }
}

inline std::unique_ptr<PedalFrame> preparedOnTheLibrary (const PedalKind& kind, float fs, int power,
                                                       const std::array<float, 3>& knobs, int block)
{
    auto m = kind.make (library);
    m->setParameter (kind.knobs[0], knobs[0]);
    m->setParameter (kind.knobs[1], knobs[1]);
    m->setParameter (kind.knobs[2], knobs[2]);
    m->setParameter (PedalLayout::inputVolume, 1.0f);
    m->setParameter (kind.layout.oversampling, (float) power / 3.0f);
    prepare (*m, fs, block);
    return m;
}

// The generated curves over knobs, rates and powers: clean samples, and
// silence after silence (given `settle` seconds; or a steady floor below
// `floor`, where a kind gives its reason). A kind heavy at the top powers may
// take fewer rates.
inline void expectCleanAndSilentOverTheGrid (const PedalKind& kind, float settle, float floor = 1e-10f,
                                             const std::vector<float>& rates = { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
{
    CaseSpread spread;
    for (float fs : rates)
        for (int power : { 0, 1, 2, 3 })
            for (const auto& knobs : { std::array { 0.0f, 0.0f, 1.0f }, std::array { 1.0f, 1.0f, 1.0f },
                                       std::array { 0.5f, 0.3f, 0.8f } })
            {
                if (! spread.take())
                    continue;
                SCOPED_TRACE (std::to_string (fs) + " x" + std::to_string (1 << power) + " " + std::to_string (knobs[0]));
                auto m = preparedOnTheLibrary (kind, fs, power, knobs, 256);
                auto l = noise ((int) fs / 10, 11, 1.0f), r = noise ((int) fs / 10, 12, 1.0f);
                run (*m, l, r, 256);
                ASSERT_EQ (firstUncleanSample (l), -1);
                ASSERT_EQ (firstUncleanSample (r), -1);
                EXPECT_GT (peak (l), 0.05f);
                std::vector<float> sl ((size_t) (settle * fs), 0.0f), sr = sl;
                run (*m, sl, sr, 256);
                ASSERT_EQ (firstUncleanSample (sl), -1);
                ASSERT_EQ (firstUncleanSample (sr), -1);
                EXPECT_LT (peak (sl, sl.size() - 256), floor) << "silence in, silence out";
                EXPECT_LT (peak (sr, sr.size() - 256), floor);
            }
}

// Hot input with every knob given at its top, at every power: clean samples,
// something heard, and the output below `ceiling`.
inline void expectCleanWhenDrivenHard (const PedalKind& kind, const std::vector<int>& knobs, float ceiling)
{
    for (int power = 0; power < 4; ++power)
    {
        SCOPED_TRACE (power);
        auto m = kind.make (library);
        for (int knob : knobs)
            m->setParameter (knob, 1.0f);
        m->setParameter (kind.layout.oversampling, (float) power / 3.0f);
        prepare (*m, 44100.0f, 256);
        auto l = noise (8820, 3, 1.0f), r = noise (8820, 4, 1.0f);
        run (*m, l, r, 256);
        EXPECT_EQ (firstUncleanSample (l), -1);
        EXPECT_EQ (firstUncleanSample (r), -1);
        EXPECT_GT (peak (l), 0.05f);
        EXPECT_LT (peak (l), ceiling);
    }
}

// The level and then the input turned down while a tone plays: the chain
// decays towards nothing (and a level ramp ends a rounding away from its
// target), and nothing subnormal leaves the module on the way, nor through
// the fades around it.
inline void expectCleanWhileTheInputFadesAway (const PedalKind& kind)
{
    for (float level : { 0.02f, 0.0f })
        for (int power : { 0, 2 })
        {
            SCOPED_TRACE (std::to_string (level) + " x" + std::to_string (1 << power));
            auto m = preparedOnTheLibrary (kind, 48000.0f, power, { 0.0f, 0.0f, 0.5f }, 64);
            long n = 0;
            const auto play = [&] (int blocks) {
                for (int b = 0; b < blocks; ++b)
                {
                    std::vector<float> l (64), r (64);
                    for (int i = 0; i < 64; ++i)
                        l[(size_t) i] = r[(size_t) i] = 0.4f * (float) std::sin (0.03 * (double) (n + i));
                    m->processBlock (l.data(), r.data(), 64);
                    n += 64;
                    ASSERT_EQ (firstUncleanSample (l), -1) << n;
                    ASSERT_EQ (firstUncleanSample (r), -1) << n;
                }
            };
            play (100);
            set (*m, kind.knobs[2], level);
            play (100);
            set (*m, PedalLayout::inputVolume, 0.0f);
            play (2000);
            set (*m, PedalLayout::onBypass, 0.0f);
            set (*m, PedalLayout::onBypass, 1.0f);
            play (500);
        }
}

inline void expectBitIdenticalAcrossBlockSizes (const PedalKind& kind)
{
    const auto render = [&kind] (int power, int block) {
        auto m = preparedOnTheLibrary (kind, 48000.0f, power, { 0.8f, 0.4f, 0.6f }, block);
        auto l = noise (9000, 11, 0.3f), r = noise (9000, 12, 0.3f);
        run (*m, l, r, block);
        l.insert (l.end(), r.begin(), r.end());
        return l;
    };
    for (int power : { 0, 1, 3 })
    {
        const auto reference = render (power, 1);
        for (int block : { 64, 1000 })
            EXPECT_EQ (render (power, block), reference) << power << " " << block;
    }
}

inline void expectNoAllocationInProcess (const PedalKind& kind)
{
    QORBIT_REQUIRE_ALLOCATION_COUNTER();
    auto m = preparedOnTheLibrary (kind, 48000.0f, 3, { 0.5f, 0.5f, 0.5f }, 256);
    auto l = noise (256, 5), r = noise (256, 6);
    std::vector<float> longL (4096, 0.1f), longR (4096, 0.1f);
    ScopedAllocationCounter counter;
    for (int k = 0; k < 100; ++k)
    {
        if (k == 20)
            set (*m, PedalLayout::onBypass, 0.0f);
        if (k == 40)
            set (*m, PedalLayout::onBypass, 1.0f);
        if (k == 60)
            set (*m, kind.knobs[1], 0.9f);
        if (k == 70)
            set (*m, kind.knobs[2], 0.1f);
        m->processBlock (l.data(), r.data(), 256);
    }
    m->setInputsUsed (1);
    m->processBlock (l.data(), r.data(), 256);
    // Longer than expected: in pieces.
    m->processBlock (longL.data(), longR.data(), 4096);
    EXPECT_EQ (counter.count(), 0);
}

// One channel of a pedal with channels: the kind made playing it, the
// knobs its hot-input check turns up, with the check's ceiling.
struct ChannelCheckRow
{
    const char* name;
    std::function<PedalKind()> kind;
    std::vector<int> hotKnobs;
    float ceiling = 64.0f;
};

// The frame's behaviour on each channel of a pedal with channels
// (ChannelPedalChecksTest.cpp); a kind instantiates it with its rows:
// INSTANTIATE_TEST_SUITE_P (Kind, ChannelPedalChecks, ValuesIn (rows), channelCheckName).
struct ChannelPedalChecks : ::testing::TestWithParam<ChannelCheckRow>
{
    const PedalKind kind = GetParam().kind();
};

inline std::string channelCheckName (const testing::TestParamInfo<ChannelCheckRow>& row)
{
    return row.param.name;
}

// The row as test listings show it: its channel's name, not its bytes.
inline void PrintTo (const ChannelCheckRow& row, std::ostream* os)
{
    *os << row.name;
}
} // namespace pedal_test
