/*
 * Runs a two-voice harmonizer: the filtered input gives the finder its note, the finder fills the
 * two ratios, and the shifter, voice delays and gains build the wet signal that mixOut adds to the
 * dry one. Settings come in two ways: apply takes the levels and the output low-pass, while
 * beginBlock picks up the rest, directly or at the bottom of a dip. forceCalc sets it all at once
 * without dips. The process methods rely on the voicing, scale and dips these leave behind.
 */
#include "modules/fx/pitch/tunavox/SmartHarmonizer.h"

#include "dsp/core/ChannelStage.h"
#include "modules/fx/pitch/tunavox/HarmonyScales.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace P = TunavoxParameters;

using dsp::through;

namespace
{
// A gain or a filter's last step can take a tiny value below the normal
// range of a float: none leaves the module.
float toOutput (double y)
{
    // The test needs the converted value: 1e-40 is an ordinary double and falls below float's
    // normal range, about 1.18e-38, only once it is cast.
    const float out = (float) y;
    return std::abs (out) < std::numeric_limits<float>::min() ? 0.0f : out;
}
} // namespace

SmartHarmonizerCore::SmartHarmonizerCore()
{
    inputHighpass.setCoeffs (BiquadFilter::highPass, 10.0f, 0.707f, 0.0f);
    inputLowpass.setCoeffs (BiquadFilter::lowPass, 17000.0f, 0.707f, 0.0f);
    wetLowpass.setCoeffs (BiquadFilter::lowPass, 17000.0f, 0.707f, 0.0f);
    outputLowpass.setCoeffs (BiquadFilter::lowPass, 20000.0f, 0.707f, 0.0f);
}

void SmartHarmonizerCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    for (auto* gain : { &dryGain, &voice1Gain, &voice2Gain, &outputGain })
        gain->setSampleRate (fs);
    pans.setSampleRate ((double) fs);
    voiceDip.setSampleRate ((double) fs);
    for (auto& dip : delayDips)
        dip.setSampleRate ((double) fs);
    preDelay.setSampleRate (fs);
    preDelay.setDelayMs (preDelayMs);
    for (auto& delay : voiceDelays)
        delay.setSampleRate (fs);
    // The 17 kHz corners are held to 0.45 fs at low rates by the filters'
    // design rule.
    for (auto* filter : { &inputHighpass, &inputLowpass, &wetLowpass })
        filter->setSampleRate (fs);
    outputLowpass.setSampleRate (fs, 10.0f);
    // This puts both voices back on the down fade length; readBlockStartValues sets it again from
    // the intervals at the next block start or forceCalc.
    shifter.setSampleRate (fs);
    finder.setSampleRate (fs);
    resetBuffer();
}

// Empties the voices' path and counts as a restart whoever calls it: a new rate, forceCalc or the
// bottom of a voicing dip. Levels, pans and the dips themselves are left alone, since beginBlock
// calls this from inside a dip that has still to rise.
void SmartHarmonizerCore::resetBuffer()
{
    shifter.reset();
    for (auto* filter : { &inputHighpass, &inputLowpass, &wetLowpass })
        filter->resetBuffer();
    outputLowpass.resetBuffer();
    preDelay.resetBuffer();
    for (auto& delay : voiceDelays)
        delay.resetBuffer();
    finder.reset();
    ++restarts;
}

void SmartHarmonizerCore::resetCoeffs()
{
    for (auto* filter : { &inputHighpass, &inputLowpass, &wetLowpass })
        filter->resetCoeffs();
    outputLowpass.resetCoeffs();
    for (auto* gain : { &dryGain, &voice1Gain, &voice2Gain, &outputGain })
        gain->resetCoeffs();
}

void SmartHarmonizerCore::calc()
{
    for (auto* filter : { &inputHighpass, &inputLowpass, &wetLowpass })
        filter->calc();
    for (auto* gain : { &dryGain, &voice1Gain, &voice2Gain })
        gain->calc();
    outputLowpass.calc();
    outputGain.calc();
}

long long SmartHarmonizerCore::getClearedBytes() const
{
    long long bytes = shifter.getClearedBytes() + finder.getClearedBytes() + preDelay.getClearedBytes();
    for (const auto& delay : voiceDelays)
        bytes += delay.getClearedBytes();
    return bytes;
}

void SmartHarmonizerCore::setGainTargets()
{
    dryGain.setValue (P::gainOf (getParameter (Parameter::dryLevel)));
    voice1Gain.setValue (P::gainOf (getParameter (Parameter::harmony1Level)));
    voice2Gain.setValue (P::gainOf (getParameter (Parameter::harmony2Level)));
    outputGain.setValue (P::gainOf (getParameter (Parameter::level)));
}

// Takes one changed level or the low-pass corner. The parameters that beginBlock reads for itself
// need nothing here and end in default.
void SmartHarmonizerCore::apply (int index)
{
    switch (index)
    {
        case Parameter::dryLevel:
        case Parameter::harmony1Level:
        case Parameter::harmony2Level:
        case Parameter::level:
        {
            setGainTargets();
            auto& gain = index == Parameter::dryLevel         ? dryGain
                         : index == Parameter::harmony1Level ? voice1Gain
                         : index == Parameter::harmony2Level ? voice2Gain
                                                              : outputGain;
            gain.calc();
            break;
        }
        case Parameter::lowpassFreq:
            outputLowpass.setFrequency (P::lowpassHz (getParameter (Parameter::lowpassFreq)));
            outputLowpass.calc();
            break;
        default:
            break;
    }
}

void SmartHarmonizerCore::forceCalc()
{
    resetBuffer();
    // Settled: the levels and the output low-pass stand on their targets.
    for (auto* gain : { &dryGain, &voice1Gain, &voice2Gain, &outputGain })
        gain->resetCoeffs();
    setGainTargets();
    outputLowpass.resetCoeffs();
    outputLowpass.setFrequency (P::lowpassHz (getParameter (Parameter::lowpassFreq)));
    // The scale comes first, as askedVoicing needs it to turn the steps into semitones; both
    // precede readBlockStartValues, which hands the intervals to the finder and the shifter.
    scale = askedScale();
    voicing = askedVoicing (scale);
    voiceDip.jumpTo (1.0f);
    readBlockStartValues();
    followDelays (true);
    pans.settle();
    calc();
}

void SmartHarmonizerCore::beginBlock (int)
{
    outputLowpass.fillCoeffs();
    // A new key, interval or link restarts both voices at the bottom of
    // their dip; a new scale or step that keeps them waits for the next
    // estimate.
    const int nextScale = askedScale();
    const Voicing asked = askedVoicing (nextScale);
    // The comparison is with the voicing in use, not with the last request: turning the key from C
    // to D and back before the bottom no longer asks for a restart, and of several changes during
    // one dip the latest is taken.
    const bool restart = asked != voicing;
    voiceDip.takeAtBottom (restart, isHeard(),
                           [&]
                           {
                               // Voicing and scale change in the same step that empties the lines,
                               // so new intervals never read old audio. The callback refers to
                               // locals of this call and must run before takeAtBottom returns.
                               voicing = asked;
                               scale = nextScale;
                               resetBuffer();
                           });
    if (! restart)
        scale = nextScale;
    readBlockStartValues();
    followDelays (false);
}

void SmartHarmonizerCore::followDelays (bool atOnce)
{
    const int indices[2] { Parameter::harmony1Delay, Parameter::harmony2Delay };
    for (size_t v = 0; v < 2; ++v)
    {
        auto& delay = voiceDelays[v];
        const int asked = P::delayMs (getParameter (indices[v]));
        if (atOnce)
        {
            delay.setDelayMs (asked);
            delayDips[v].jumpTo (1.0f);
            continue;
        }
        // The test stays true at each block start until the delay is taken, so the request is kept
        // up and a later value replaces an earlier one.
        delayDips[v].takeAtBottom (asked != delay.getDelayMs(), isHeard(), [&] { delay.setDelayMs (asked); });
    }
}

int SmartHarmonizerCore::askedScale() const
{
    return std::clamp (parameters.choice (Parameter::scale, getParameter (Parameter::scale)), 0,
                       HarmonyScales::scaleCount - 1);
}

// Builds the voicing the parameters ask for under the given scale. Intervals are stored in
// semitones, not as steps, so a new scale that moves a step to another semitone differs from the
// voicing in use and causes a restart, while one that keeps both intervals does not.
SmartHarmonizerCore::Voicing SmartHarmonizerCore::askedVoicing (int askedScale) const
{
    const auto step = [this] (int index, int largest) {
        return std::clamp (parameters.choice (index, getParameter (index)), 0, largest);
    };
    Voicing v;
    v.key = step (Parameter::key, 11);
    const int positions[2] { step (Parameter::harmony1Note, 16), step (Parameter::harmony2Note, 16) };
    for (int i = 0; i < 2; ++i)
        v.intervals[(size_t) i] = HarmonyScales::convertHarmonyIndexToSemitone (positions[i], askedScale);
    v.linked = isOn (Parameter::linkOn);
    return v;
}

void SmartHarmonizerCore::readBlockStartValues()
{
    finder.setIntervals (voicing.intervals[0], voicing.intervals[1]);
    finder.setReference (P::referenceHz (getParameter (Parameter::referenceFrequency)));
    // Unison counts as not upward and gets the down fade.
    for (int v = 0; v < 2; ++v)
        shifter.setUpward (v, voicing.intervals[(size_t) v] > 0);

    lowpassDryIn = pathOn (Parameter::lowpassDryIn);
    const P::PanGains targets[3] { P::panOf (getParameter (Parameter::dryPanning)),
                                   P::panOf (getParameter (Parameter::harmony1Panning)),
                                   P::panOf (getParameter (Parameter::harmony2Panning)) };
    pans.glideTo ({ targets[0].left, targets[0].right, targets[1].left, targets[1].right, targets[2].left,
                    targets[2].right });
}

// Works in place on wet, which arrives with the voices already levelled and summed. The one
// outputLowpass serves both paths with the same memory, so lowpassDryIn must hold still within a
// block.
template <int C>
void SmartHarmonizerCore::mixOut (double (&dry)[C], double (&wet)[C], double (&out)[C])
{
    through (wetLowpass, wet);
    if (! lowpassDryIn)
        through (outputLowpass, wet);
    for (int c = 0; c < C; ++c)
        out[c] = dry[c] + wet[c];
    if (lowpassDryIn)
        through (outputLowpass, out);
    through (outputGain, out);
}

void SmartHarmonizerCore::processMono (float* block, int n)
{
    const bool dipping = voiceDip.isDipped();
    const bool delayDipping[2] { delayDips[0].isDipped(), delayDips[1].isDipped() };
    for (int i = 0; i < n; ++i)
    {
        double dry[1] { (double) block[i] };
        double x = dry[0];
        inputHighpass.process (x);
        inputLowpass.process (x);
        // The finder gets the input ahead of the dip's gain, so tracking goes on at full level
        // while the voices fade.
        finder.getAlteredPitch (x, voicing.key, scale, ratios[0], ratios[1]);
        // The voices' input and output, while they dip around a restart.
        const double share = dipping ? (double) voiceDip.next() : 1.0;
        // Scaling before the pre-delay lets emptied lines fill from silence; scaling the sum again
        // below fades what the lines still hold.
        if (dipping)
            x *= share;
        preDelay.process (x);
        double y1 = shifter.processMono (0, x, ratios[0]);
        double y2 = shifter.processMono (1, x, ratios[1]);
        voiceDelays[0].process (y1);
        voiceDelays[1].process (y2);
        if (delayDipping[0])
            y1 *= (double) delayDips[0].next();
        if (delayDipping[1])
            y2 *= (double) delayDips[1].next();
        voice1Gain.process (y1);
        voice2Gain.process (y2);
        dryGain.process (dry[0]);
        double wet[1] { y1 + y2 }, out[1];
        if (dipping)
            wet[0] *= share;
        mixOut (dry, wet, out);
        block[i] = toOutput (out[0]);
    }
}

void SmartHarmonizerCore::processStereo (float* left, float* right, int n)
{
    const bool linked = voicing.linked, dipping = voiceDip.isDipped();
    const bool delayDipping[2] { delayDips[0].isDipped(), delayDips[1].isDipped() };
    for (int i = 0; i < n; ++i)
    {
        double dry[2] { (double) left[i], (double) right[i] };
        double x[2] { dry[0], dry[1] };
        through (inputHighpass, x);
        through (inputLowpass, x);
        if (linked)
            finder.getAlteredPitch (0.5 * (x[0] + x[1]), voicing.key, scale, ratios[0], ratios[1]);
        else
            finder.getAlteredPitch (x[0], x[1], voicing.key, scale, ratios[0], ratios[1]);
        // The voices' input and output, while they dip around a restart.
        const double share = dipping ? (double) voiceDip.next() : 1.0;
        if (dipping)
        {
            x[0] *= share;
            x[1] *= share;
        }
        through (preDelay, x);
        // Each voice needs its own copy, as the shifter overwrites the pair it is given.
        double y[2][2] { { x[0], x[1] }, { x[0], x[1] } };
        for (int v = 0; v < 2; ++v)
        {
            // Linked or split, both channels of voice v use ratios[v]: when split, the left note's
            // ratio also shifts the right channel of voice 1.
            if (linked)
                shifter.processLinked (v, y[v][0], y[v][1], ratios[v]);
            else
                shifter.processSplit (v, y[v][0], y[v][1], ratios[v]);
            through (voiceDelays[(size_t) v], y[v]);
            if (delayDipping[v])
            {
                // One step per sample serves both channels: a second next would run the dip faster
                // and give left and right different gains.
                const double voiceShare = (double) delayDips[(size_t) v].next();
                y[v][0] *= voiceShare;
                y[v][1] *= voiceShare;
            }
        }
        through (voice1Gain, y[0]);
        through (voice2Gain, y[1]);
        through (dryGain, dry);
        pans.next();
        dry[0] *= (double) pans[0];
        dry[1] *= (double) pans[1];
        double wet[2] { y[1][0] * (double) pans[4] + y[0][0] * (double) pans[2],
                        y[1][1] * (double) pans[5] + y[0][1] * (double) pans[3] };
        if (dipping)
        {
            wet[0] *= share;
            wet[1] *= share;
        }
        double out[2];
        mixOut (dry, wet, out);
        left[i] = toOutput (out[0]);
        right[i] = toOutput (out[1]);
    }
}

// The header declares this instantiation extern, so files that include it rely on the frame's code
// being generated here.
template class FxFrame<SmartHarmonizerCore>;
