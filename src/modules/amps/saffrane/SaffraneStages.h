#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/amps/AmpCurveStages.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobChain.h"
#include "modules/frame/StageLaws.h"

// The stages the Saffrane channel amplifiers are built of, per sub-sample in
// double precision at the channel's oversampled rate.

// ---- saturation steps ---------------------------------------------------------

namespace SaffraneRules
{
inline constexpr double K = 9999.50002499875, b = 0.000100005, c = 0.0000955;
// Saffrane B's input gain, and A's and C's: the double next above it.
inline constexpr double aB = 100.005, aAC = 100.00500000000001;

inline constexpr TanhOnePoleRule cleanA { K, aAC, b, c, 15000.0 };
inline constexpr TanhOnePoleRule leadA { K, aAC, b, c, 10000.0 };
inline constexpr TanhOnePoleRule cleanB { K, aB, b, c, 22050.0 };
inline constexpr TanhOnePoleRule leadB { K, aB, b, c, 10000.0 };
inline constexpr TanhOnePoleRule cleanC { K, aAC, b, c, 22000.0 };
inline constexpr TanhOnePoleRule leadCFirst { K, aAC, b, c, 10000.0 };
inline constexpr TanhOnePoleRule leadCSecond { K, aAC, b, c, 7560.0 };

// The shaper: QSLUT1 ((x - k f) d), f its output low-passed.
inline constexpr FeedbackRule cleanAShaper { 1.0, 0.3, 5.0, 380.0 };
inline constexpr FeedbackRule leadAShaper { 1.0, 0.5, 1.0, 600.0 };
inline constexpr FeedbackRule cleanBShaper { 1.0, 0.2, 6.0, 20.0 };
inline constexpr FeedbackRule leadBShaper { 1.0, 0.2, 1.0, 20.0 };
inline constexpr FeedbackRule cleanCShaper { 1.0, 0.7, 5.0, 500.0 };
inline constexpr FeedbackRule leadCShaper { 1.0, 0.5, 5.0, 50.0 };
} // namespace SaffraneRules

template <const FeedbackRule& rule, class Inside = NothingInside>
using ShaperFeedbackStage = FeedbackCurveStage<QSLUT1Curve, rule, Inside>;

// ---- Saffrane C ------------------------------------------------------------------

namespace SaffraneNetworks
{
// A band-pass of +11.02 dB with its DC blocked: poles near 1.94 Hz (two),
// 33.9 kHz and 1.6 MHz.
inline constexpr FixedAnalog<4> cInput { { 39000.0, 6403.281300000001, 262.84845036060005, 0.0012614698722600002,
                                           1.2325092e-10 },
                                          { 0.0, 0.0, 934.6360000000001, 0.0012325092000000002, 0.0 } };
} // namespace SaffraneNetworks

// Its 1.6 MHz pole is its own: handed over as designed.
using SaffraneCInput = FixedAnalogStage<SZBase4s, SaffraneNetworks::cInput, FixedLaw::asDesigned>;

namespace SaffraneDesigns
{
// H(s) = 1 + 0.47 s / (1 + A s + B s^2), the Gain a 50 kOhm linear leg.
void cGain (float gain, double* den, double* num);
} // namespace SaffraneDesigns

using SaffraneCGain = KnobStage<ModSZBase2yTII, SaffraneDesigns::cGain, StagePot::gain>;

// Tone stack, presence and master: the circuit form of the network.
class SaffraneCTSPresenceMaster : public ModSZBase4yTII
{
public:
    SaffraneCTSPresenceMaster() { reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true, .presence = true, .master = true };
    void setLow (float v) { low = v; }
    void setMid (float v) { mid = v; }
    void setHigh (float v) { high = v; }
    void setPresence (float v) { presence = v; }
    void setMaster (float v) { master = v; }
    void calc() override;

    static void analog (float low, float mid, float high, float presence, float master, double* den, double* num);

private:
    float low = 0.5f, mid = 0.5f, high = 0.5f, presence = 0.5f, master = 0.5f;
};
