#pragma once

#include "../PedalTestSupport.h"
#include "../RefusedCurveFolders.h"
#include "support/AudioTaperOracle.h"


#include <cmath>
#include <vector>

// What the fuzzes' tests share: their circuits' printed polynomials, and a
// fed-back curve refused in each way its reader checks.
namespace fuzz_test
{
using pedal_test::Polynomials;

// The Big Fuzz's sustain stage as the circuit gives it: the denominator does
// not move with the Fuzz pot (its legs always sum to 10 kOhm), the
// numerator's s term does; unity at 0 Hz before the input gain of -165/28.
inline Polynomials bigFuzzSustain (float fuzz)
{
    return { { 632047.0, 6589.40679, 0.92020131823, 1.376017026e-4 },
             { 632047.0, 292.34 + 62200.0 * (double) fuzz, 0.0, 0.0 } };
}

// Its tone network's polynomials in the knob value t.
inline Polynomials bigFuzzTone (float tone)
{
    const double t = (double) tone;
    return { { 44533.3333333 - 10000.0 * t, 672.72 + 68.24 * t - 112.0 * t * t,
               0.3248 + 0.081984 * t - 0.08064 * t * t, 2.688e-5 + 8.064e-6 * t - 8.064e-6 * t * t },
             { 0.0, 377.333333333 - 333.333333333 * t, 0.0624 + 0.0048 * t, 2.688e-5 * t } };
}

// The Trans Fuzz's gain stage: the 100 kOhm Fuzz pot on the audio taper
// (81^x - 1) x 0.0125 in single precision, plus 1 kOhm; its legs sum to
// 101 kOhm whatever the knob.
inline double transFeedback (float fuzz)
{
    return 100000.0 * (double) TaperOracle::audio (fuzz) + 1000.0;
}
inline Polynomials transSustain (float fuzz)
{
    return { { 1.0, 0.01362, 3.6278e-5, 7.3326e-9 }, { 0.0, 0.0, -3.3e-9 * transFeedback (fuzz), 0.0 } };
}
inline Polynomials transTone (float tone)
{
    const double t = (double) tone;
    return { { 161000.0, 59.812, 0.003432 }, { 122000.0 - 100000.0 * t, 12.232, 0.003432 * t } };
}
// The output high-pass: the Level pot's share (in single precision) is its
// pass-band gain.
inline Polynomials transOutput (float level)
{
    return { { 1.0, 0.03, 1e-4 }, { 0.0, 0.0, 1e-9 * (double) (100000.0f * level) } };
}

// The Blimpo Fuzz's gain stage on its 25 kOhm reverse-audio-taper pot: the
// wiper 1 - (81^(1 - x) - 1) x 0.0125 in single precision.
inline double blimpoFuzzOhms (float fuzz)
{
    const float wiper = TaperOracle::reverseAudio (fuzz);
    return (double) (1.0f - wiper) * 25000.0;
}
inline Polynomials blimpoGain (float fuzz)
{
    const double r = blimpoFuzzOhms (fuzz);
    return { { 1.0, 0.10047 + 1e-6 * r, 4.7e-5 + 1e-7 * r }, { 0.0, 0.1, 0.100047 + 1e-7 * r } };
}
// Its tone and level network in the knob values t and v.
inline Polynomials blimpoToneVolume (float tone, float level)
{
    const double t = (double) tone, v = (double) level;
    return { { 2.0989e10 + 1e10 * t - 1e10 * t * t, 6963660.0 + 5428170.0 * t - 4851000.0 * t * t, 511.83 * (1.0 + t - t * t) },
             { v * (1.33e10 - 1e10 * t), 2062830.0 * v, 511.83 * t * v } };
}

// The Vintage Fuzz's fixed stages as printed: the first, third order, and
// the second, second order; both invert.
inline Polynomials vintageFirst()
{
    return { { 1.0, 0.0513869, 1.66224894e-4, 2.0268468e-8 }, { 0.0, 0.0, -0.0013068, 0.0 } };
}
inline Polynomials vintageSecond()
{
    return { { 1.0, 0.0022752, 1.354968e-7 }, { 0.0, -0.0324, 0.0 } };
}
// Its gain stage in the knob value g (the pot never below 10 kOhm).
inline Polynomials vintageGain (float gain)
{
    const double g = (double) gain;
    return { { 1.0, 0.026051 + 0.0198 * g, 8.4470188e-5 + 3.494106e-4 * g - 3.9204e-4 * g * g,
               3.912656e-9 + 1.637856e-8 * g - 1.842588e-8 * g * g },
             { 0.0, 0.0, -4.84e-5 - 4.356e-4 * g, 0.0 } };
}
// Its tone and level network in the knob values t and v.
inline Polynomials vintageTone (float tone, float level)
{
    const double t = (double) tone, v = (double) level;
    return { { 610000.0, 102767.636 - 134.2 * t, 65.23612788 + 13.599157 * t - 13.6213 * t * t,
               0.01221271029 + 0.00596377419 * t - 0.006687186 * t * t, 6.10929e-7 + 7.30719e-7 * t - 7.30719e-7 * t * t },
             { 0.0, 0.0, (14.9226 - 11.22 * t) * v, 0.004924458 * v, 6.10929e-7 * t * v } };
}

// The Sustainer Fuzz's fixed stages as printed: the input high-pass and the
// inverting post-gain band-pass.
inline Polynomials sustainerInput()
{
    return { { 1.0, 0.03751, 3.4122e-4 }, { 0.0, 0.022, 0.00261602 } };
}
inline Polynomials sustainerPostGain()
{
    return { { 1.0, 0.0034034, 3.4122e-7 }, { 0.0, -0.47, 0.0 } };
}
// Its fuzz stage: the 50 kOhm pot on the audio taper (in single precision)
// moves the numerator's s term alone.
inline Polynomials sustainerCream (float fuzz)
{
    const double x = (double) TaperOracle::audio (fuzz);
    return { { 607047.0, 23746.69739, 4.876581055, 7.7622897e-5 }, { 607047.0, 261.79 + 278500.0 * x, 0.0, 0.0 } };
}
// Its tone and level network in the knob values t and v.
inline Polynomials sustainerTone (float tone, float level)
{
    const double t = (double) tone, v = (double) level;
    return { { 21200.0 - 10000.0 * t, 246.56 + 68.24 * t - 112.0 * t * t, 0.102144 + 0.081984 * t - 0.08064 * t * t,
               8.064e-6 + 8.064e-6 * t - 8.064e-6 * t * t },
             { 0.0, (113.2 - 100.0 * t) * v, (0.01872 + 0.00144 * t) * v, 8.064e-6 * t * v } };
}

using pedal_test::RefusedCurve;

// Folders of the family's identity files, each with one fault.
class RefusedCurves : public pedal_test::RefusedCurveFolders
{
public:
    // stem: "BFZD1" and the like, of the family's identity set; alsoNamed, a
    // further name the name field may wrongly hold.
    RefusedCurves (const juce::File& identity, const juce::String& stem, const juce::String& alsoNamed = {})
        : RefusedCurveFolders (identity, { stem + ".meta", stem + ".dat" })
    {
        const auto& meta = original (0);
        const auto& data = original (1);
        const auto named = [&] (const juce::String& name) { return patched (0, 0, name.toRawUTF8(), (size_t) name.length() + 1); };
        // The name field names the next file of the family.
        write ("name", { named (stem.substring (0, stem.length() - 1) + juce::String (stem.getLastCharacters (1).getIntValue() + 1)
                                + ".meta"),
                         data });
        if (alsoNamed.isNotEmpty())
            write ("named otherwise", { named (alsoNamed), data });
        const float one = 1.0f;
        write ("float at 164", { patched (0, 164, &one, sizeof one), data });
        write ("no PCA4", { patched (0, 128, "\0\0\0\0", 4), data });
        auto shortData = data;
        shortData.setSize (data.getSize() - 4);
        write ("short .dat", { meta, shortData });
    }
};

using pedal_test::RefusedCubicCurves;
} // namespace fuzz_test
