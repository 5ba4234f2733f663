#pragma once

#include "dsp/core/ValueGlide.h"
#include "dsp/filters/OnePoleLowpass.h"
#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>
#include <vector>

// The HPLP filter's five parameters, in parameter order (and in its
// "MODULESTATE"): the slopes are selectors of four steps (6 to 24 dB per
// octave), the corners knobs on a (81^p - 1) / 80 taper.
namespace HPLPFilterParameters
{
enum Index
{
    onBypass,
    hpOrderType,
    lpOrderType,
    hpFreq,
    lpFreq,
    count
};

using Kind = ParameterRow::Kind;

inline constexpr std::array<ParameterRow, count> rows { {
    FrameRows::onBypass,
    { "HPOrderType", 0.0f, Kind::stepped, 3 },
    { "LPOrderType", 0.0f, Kind::stepped, 3 },
    { "HPFreq", 0.0f },
    { "LPFreq", 1.0f },
} };
inline constexpr ParameterTable table { rows };

// First-order sections per chain: slope index n plays n + 1 of them.
inline constexpr int sections = 4;

const std::vector<FrameModelState::Entry>& stateEntries();

// The corners in Hz, in single precision: 5 .. 1000 and 1000 .. 20000.
float highpassCorner (float knob);
float lowpassCorner (float knob);
} // namespace HPLPFilterParameters

// A high-pass chain then a low-pass chain of four trapezoidal first-order
// sections each, all four at the chain's corner, in double precision.
//
// Every section of both chains runs every sample and the slope picks the
// chain's output after section n: a raised slope plays sections that have
// followed the signal all along (no burst from histories left by an earlier
// signal). A new slope is taken at a block start and crossfades from the old
// tap to the new one over 10 ms (ValueGlide); one asked during a crossfade
// waits for its end. The corners are kept within 1 Hz .. 0.45 x the rate
// (the upper low-pass range passes Nyquist below 40 kHz); a new one, taken
// at a block start after its calcParameter, glides there in octaves over
// 10 ms (FrequencyGlide), the sections retuned per sample on the way, their
// histories kept. forceCalcParams takes slopes and corners at once.
class HPLPFilterCore : public FxCore
{
public:
    static constexpr const char* dspName = "HPLPFilter";
    static constexpr const ParameterTable& parameters = HPLPFilterParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // Both chains' corners from their parameters, designed.
    void calc() override;

    // The audio thread's view, for tests on that thread.
    OnePoleHighpass& getHighpass (int k) { return highpass[(size_t) k]; }
    OnePoleLowpass& getLowpass (int k) { return lowpass[(size_t) k]; }
    int getHighpassOrder() const { return highSlope.order; }
    int getLowpassOrder() const { return lowSlope.order; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // A chain's slope: the tap played (0 .. 3) and, while it fades in, the
    // tap it leaves.
    struct Slope
    {
        int order = 0, from = 0;
        ValueGlide<float> share;
    };

    float highpassTarget() const;
    float lowpassTarget() const;
    // Slopes and corners at once.
    void settle();
    void takeSlope (Slope& slope, int asked);
    bool moving() const;
    template <bool stereo>
    void processMoving (float* left, float* right, int n);

    std::array<OnePoleHighpass, HPLPFilterParameters::sections> highpass;
    std::array<OnePoleLowpass, HPLPFilterParameters::sections> lowpass;
    Slope highSlope, lowSlope;
    // The designed corners.
    FrequencyGlide highCorner, lowCorner;
};

using HPLPFilter = FxFrame<HPLPFilterCore>;

extern template class FxFrame<HPLPFilterCore>;
