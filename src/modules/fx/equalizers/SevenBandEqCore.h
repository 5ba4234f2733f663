#pragma once

#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/BiquadPeakEQ.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

namespace SevenBandEqParameters
{
enum Index
{
    onBypass,
    firstBand,
    lastBand = firstBand + 6,
    level,
    count
};
inline constexpr int bands = 7;

// A kind's rows: the on switch, its seven bands named by their centres (0 is
// -15 dB, 0.5 flat, 1 +15 dB) and the output level.
constexpr std::array<ParameterRow, count> rowsNamed (const std::array<const char*, bands>& bandNames)
{
    std::array<ParameterRow, count> rows {};
    rows[onBypass] = FrameRows::onBypass;
    for (int b = 0; b < bands; ++b)
        rows[(size_t) (firstBand + b)] = { bandNames[(size_t) b], 0.5f };
    rows[level] = { "Level", 0.5f };
    return rows;
}

// Level 0..1 to the output gain, 30 L - 15 dB.
float levelGain (float level);
} // namespace SevenBandEqParameters

// A kind of the seven-band equalizer: its name as a DSP object, its bands'
// centres in Hz (the last the shelf's corner) and its parameter rows.
struct SevenBandKind
{
    const char* dspName;
    std::array<float, SevenBandEqParameters::bands> centres;
    std::array<ParameterRow, SevenBandEqParameters::count> rows;
};

namespace SevenBandKinds
{
using SevenBandEqParameters::rowsNamed;
inline constexpr SevenBandKind guitar { "GuitarSevenBandEq", { 100.0f, 200.0f, 400.0f, 800.0f, 1600.0f, 3200.0f, 6400.0f },
                                        rowsNamed ({ "FreqLevel100", "FreqLevel200", "FreqLevel400", "FreqLevel800",
                                                     "FreqLevel1.6k", "FreqLevel3.2k", "FreqLevel6.4k" }) };
// The first band is named 62 though centred on 62.5 Hz.
inline constexpr SevenBandKind bass { "BassSevenBandEq", { 62.5f, 125.0f, 250.0f, 500.0f, 1000.0f, 2000.0f, 4000.0f },
                                      rowsNamed ({ "FreqLevel62", "FreqLevel125", "FreqLevel250", "FreqLevel500", "FreqLevel1k",
                                                   "FreqLevel2k", "FreqLevel4k" }) };
inline constexpr SevenBandKind wide { "WideSevenBandEq", { 50.0f, 120.0f, 400.0f, 500.0f, 800.0f, 4500.0f, 10000.0f },
                                      rowsNamed ({ "FreqLevel50", "FreqLevel120", "FreqLevel400", "FreqLevel500", "FreqLevel800",
                                                   "FreqLevel4.5k", "FreqLevel10k" }) };
} // namespace SevenBandKinds

// A seven-band graphic equalizer on the effect frame: six peaking bands
// (Q 1.414) and a high shelf (Q 0.707), each +-15 dB, in series in double
// precision, then the output level on a linear glide of the rate band's
// length (1024 to 8192 samples). A band or level change is applied on the
// audio thread at the block start after its calcParameter: the band's
// coefficients and the level glide there, histories kept. forceCalcParams
// (and only it, while no block runs) clears the histories and sets every
// band and the level at once. Both channels share the coefficients and the
// glide.
template <const SevenBandKind& kindRow>
class SevenBandEqCore : public FxCore
{
public:
    using Parameter = SevenBandEqParameters::Index;

    static constexpr const char* dspName = kindRow.dspName;
    static constexpr ParameterTable table { kindRow.rows };
    static constexpr const ParameterTable& parameters = table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true };

    SevenBandEqCore();

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // While no block runs: the histories cleared, every band and the level
    // computed from their parameters.
    void calc() override;

    // Band 0..6 (the last the shelf).
    const BiquadPeakEQ& getBand (int band) const { return band < 6 ? peaks[(size_t) band] : shelf; }

protected:
    void apply (int index);
    void forceCalc();
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    BiquadPeakEQ& bandAt (int band) { return band < 6 ? peaks[(size_t) band] : shelf; }

    std::array<BiquadPeakEQ, 6> peaks;
    BiquadHighShelfEQ shelf;
    SmoothVolume level;
};

extern template class SevenBandEqCore<SevenBandKinds::guitar>;
extern template class SevenBandEqCore<SevenBandKinds::bass>;
extern template class SevenBandEqCore<SevenBandKinds::wide>;
