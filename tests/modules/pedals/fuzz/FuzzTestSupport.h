#pragma once

#include "../PedalTestSupport.h"

#include "support/TemporaryFolder.h"

#include <cstring>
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

struct RefusedCurve
{
    const char* fault;
    juce::File folder;
};

// Folders of the family's identity files, each with one fault.
class RefusedCurves
{
public:
    // stem: "BFZD1" and the like, of the family's identity set.
    RefusedCurves (const juce::File& identity, const juce::String& stem)
    {
        juce::MemoryBlock meta, data;
        identity.getChildFile (stem + ".meta").loadFileAsData (meta);
        identity.getChildFile (stem + ".dat").loadFileAsData (data);
        const auto write = [&] (const char* fault, juce::MemoryBlock m, juce::MemoryBlock d) {
            const auto folder = root.subFolder (fault);
            folder.getChildFile (stem + ".meta").replaceWithData (m.getData(), m.getSize());
            folder.getChildFile (stem + ".dat").replaceWithData (d.getData(), d.getSize());
            cases.push_back ({ fault, folder });
        };
        const auto patched = [&] (size_t offset, const void* bytes, size_t size) {
            auto m = meta;
            std::memcpy (static_cast<char*> (m.getData()) + offset, bytes, size);
            return m;
        };
        // The name field names the next file of the family.
        auto other = stem.substring (0, stem.length() - 1) + juce::String (stem.getLastCharacters (1).getIntValue() + 1) + ".meta";
        write ("name", patched (0, other.toRawUTF8(), (size_t) other.length() + 1), data);
        const float one = 1.0f;
        write ("float at 164", patched (164, &one, sizeof one), data);
        write ("no PCA4", patched (128, "\0\0\0\0", 4), data);
        auto shortData = data;
        shortData.setSize (data.getSize() - 4);
        write ("short .dat", meta, shortData);
    }

    const std::vector<RefusedCurve>& all() const { return cases; }

private:
    TemporaryFolder root;
    std::vector<RefusedCurve> cases;
};
} // namespace fuzz_test
