#pragma once

#include "dsp/delay/ModulatingDelayLine.h"
#include "dsp/dynamics/Compressor251.h"
#include "dsp/dynamics/SmoothVolume.h"
#include "dsp/filters/SZFilters.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/frame/FixedAnalogStage.h"

#include <tuple>

// The three bucket-brigade echoes' filters, ascending powers of s,
// denominator first.
namespace RepetraDesigns
{
// Engines 0 and 1 share their pre-emphasis: inverting, 0 dB low, about
// +14.5 dB near 9 kHz.
inline constexpr FixedAnalog<3> preEmphasis01 { { 1.0, 0.0473923, 3.41872172e-6, 1.50212e-11 },
                                                { 0.0, -0.047, -1.82172e-5, 0.0 } };
inline constexpr FixedAnalog<3> antiAliasing0 { { 1.0, 5.246e-4, 2.16144e-8, 3.366e-14 }, { 0.0, 1.5e-4, 0.0, 0.0 } };
inline constexpr FixedAnalog<3> firstReconstruction0 { { 1.0, 3.096e-3, 1.9206e-7, 1.9602e-12 },
                                                       { 0.0, 9.9e-4, 0.0, 0.0 } };
inline constexpr FixedAnalog<2> secondReconstruction0 { { 1.0, 2.3499e-3, 1.1583e-8 }, { 0.0, 1.17e-3, 0.0 } };
inline constexpr FixedAnalog<3> deEmphasis0 { { 1.0, 0.0473923, 1.84384196e-5, 1.50212e-11 },
                                              { 0.0, -0.047, -3.196e-6, 0.0 } };

inline constexpr FixedAnalog<3> antiAliasing1 { { 1.0, 2.5666e-3, 1.69742e-7, 2.706e-13 }, { 0.0, 8.2e-4, 0.0, 0.0 } };
inline constexpr FixedAnalog<3> firstReconstruction1 { { 1.0, 2.58e-3, 1.814e-7, 8.2e-13 }, { 0.0, 8.2e-4, 0.0, 0.0 } };
inline constexpr FixedAnalog<2> secondReconstruction1 { { 1.0, 1.662e-3, 1.804e-8 }, { 0.0, 8.2e-4, 0.0 } };
// Fourth order, its s and s^2 terms equal: a slow pole pair near 0.73 Hz
// and real poles near 410 Hz and 195 kHz.
inline constexpr FixedAnalog<4> deEmphasis1 { { 1.0, 0.0476334822296, 0.0476334822296, 1.85250951933e-5, 1.50917996e-11 },
                                              { 0.0, 0.0, -0.047, -3.196e-6, 0.0 } };

// Engine 2's denominators are not normalised; its emphasis pair inverts.
inline constexpr FixedAnalog<2> preEmphasis2 { { 47000.0, 1.21448, 7.53269e-6 }, { -250000.0, -28.435, 0.0 } };
inline constexpr FixedAnalog<3> firstAntiAliasing2 { { 1.0, 1.23636e-5, 4.397784e-11, 1.5455856e-16 },
                                                     { 1.0, 0.0, 0.0, 0.0 } };
inline constexpr FixedAnalog<2> secondAntiAliasing2 { { 1.0, 4.183e-6, 8.6856e-12 }, { 1.0, 0.0, 0.0 } };
inline constexpr FixedAnalog<2> reconstruction2 { { 1.0, 6.6e-6, 1.692e-11 }, { 1.0, 0.0, 0.0 } };
inline constexpr FixedAnalog<3> deEmphasis2 { { -240000.0, -23.7384, -3.4743528e-5, -1.7057898e-10 },
                                              { 130000.0, 0.0, 0.0, 0.0 } };
} // namespace RepetraDesigns

using Repetra0PreEmphasisStage = FixedAnalogStage<SZBase3s, RepetraDesigns::preEmphasis01>;
using Repetra0AntiAliasingStage = FixedAnalogStage<SZBase3s, RepetraDesigns::antiAliasing0>;
using Repetra0FirstReconstructionStage = FixedAnalogStage<SZBase3s, RepetraDesigns::firstReconstruction0>;
using Repetra0SecondReconstructionStage = FixedAnalogStage<SZBase2s, RepetraDesigns::secondReconstruction0>;
using Repetra0DeEmphasisStage = FixedAnalogStage<SZBase3s, RepetraDesigns::deEmphasis0>;

using Repetra1PreEmphasisStage = FixedAnalogStage<SZBase3s, RepetraDesigns::preEmphasis01>;
using Repetra1AntiAliasingStage = FixedAnalogStage<SZBase3s, RepetraDesigns::antiAliasing1>;
using Repetra1FirstReconstructionStage = FixedAnalogStage<SZBase3s, RepetraDesigns::firstReconstruction1>;
using Repetra1SecondReconstructionStage = FixedAnalogStage<SZBase2s, RepetraDesigns::secondReconstruction1>;
using Repetra1DeEmphasisStage = FixedAnalogStage<SZBase4s, RepetraDesigns::deEmphasis1>;

using Repetra2PreEmphasisStage = FixedAnalogStage<SZBase2s, RepetraDesigns::preEmphasis2>;
using Repetra2FirstAntiAliasingStage = FixedAnalogStage<SZBase3s, RepetraDesigns::firstAntiAliasing2>;
using Repetra2SecondAntiAliasingStage = FixedAnalogStage<SZBase2s, RepetraDesigns::secondAntiAliasing2>;
using Repetra2ReconstructionStage = FixedAnalogStage<SZBase2s, RepetraDesigns::reconstruction2>;
// Its coefficients glide: the only stage of the three on SZBase3x.
using Repetra2DeEmphasisStage = FixedAnalogStage<SZBase3x, RepetraDesigns::deEmphasis2>;

// What tells the three echoes apart. Stages: pre-emphasis, the
// anti-aliasing filters (antiAliasingStages of them), the reconstruction
// filters, de-emphasis. The gains are single-precision constants applied in
// double.
struct RepetraVoicing0
{
    using Stages = std::tuple<Repetra0PreEmphasisStage, Repetra0AntiAliasingStage, Repetra0FirstReconstructionStage,
                              Repetra0SecondReconstructionStage, Repetra0DeEmphasisStage>;
    static constexpr int antiAliasingStages = 1;
    static constexpr bool feedbackBeforePreEmphasis = false;
    static constexpr bool feedbackAfterDeEmphasis = false;
    static constexpr float beforeAntiAliasing = 3.03f, afterClipper = 2.83f, afterReconstruction = -2.83f,
                           afterExpander = 0.53f;
    // Level 0.5 gives unity echo gain.
    static constexpr float levelScale = 2.0f;
};

// Engine 0's loop and gains, its own filters and a lower gain before them.
struct RepetraVoicing1 : RepetraVoicing0
{
    using Stages = std::tuple<Repetra1PreEmphasisStage, Repetra1AntiAliasingStage, Repetra1FirstReconstructionStage,
                              Repetra1SecondReconstructionStage, Repetra1DeEmphasisStage>;
    static constexpr float beforeAntiAliasing = 2.83f;
};

struct RepetraVoicing2
{
    using Stages = std::tuple<Repetra2PreEmphasisStage, Repetra2FirstAntiAliasingStage, Repetra2SecondAntiAliasingStage,
                              Repetra2ReconstructionStage, Repetra2DeEmphasisStage>;
    static constexpr int antiAliasingStages = 2;
    static constexpr bool feedbackBeforePreEmphasis = true;
    static constexpr bool feedbackAfterDeEmphasis = true;
    // No gain after the reconstruction: 1 multiplies exactly.
    static constexpr float beforeAntiAliasing = 0.83f, afterClipper = 0.83f, afterReconstruction = 1.0f,
                           afterExpander = 0.73f;
    static constexpr float levelScale = 1.0f;
};

// One bucket-brigade echo: pre-emphasis, compressor, anti-aliasing, the
// 4000 ms line with its biased clipper, reconstruction, expander,
// de-emphasis and the level, a feedback loop around the line; the output is
// the input plus the echo. It runs only inside the Repetra Delay, which holds
// it on and owns its settings: every call comes from the module's owner of
// the audio (a block start, or while no block runs).
template <class Voicing>
class RepetraEngine
{
public:
    static constexpr float maxDelayMs = 4000.0f;

    RepetraEngine();

    void setSampleRate (float fs);
    // Every history, the feedback and the line's contents (forgotten in
    // constant time).
    void resetBuffer();
    void resetCoeffs();
    // Every stage's coefficients.
    void calc();

    // The delay glides to ms from the next sample.
    void setDelay (float ms);
    // The echo level glides to its law of v (levelScale x v).
    void setLevel (float v);
    void setFeedback (double gain) { feedback = gain; }

    // Fixed settings and coefficients, then restart(): while no block runs.
    void prepare();
    // Audio thread, constant time: nothing of the last use is left (the
    // histories, the feedback, the line), and the delay and the level stand
    // on their targets.
    void restart();

    // In place, per sample in double.
    void process (float* block, int n);
    void process (float* left, float* right, int n);

    // The audio thread's view, for tests on that thread.
    const ModulatingDelayLine& getDelayLine() const { return line; }
    typename Voicing::Stages& getStages() { return stages; }

private:
    template <class... X>
    void sample (X&... x);
    template <class F>
    void eachStage (F&& f);

    ModulatingDelayLine line;
    Compressor251 compressor;
    Expander251 expander;
    BBDNonLinearBiased clipper;
    typename Voicing::Stages stages;
    SmoothVolume level;
    double feedback = 0.0;
    double tapLeft = 0.0, tapRight = 0.0;
};

using RepetraEngine0 = RepetraEngine<RepetraVoicing0>;
using RepetraEngine1 = RepetraEngine<RepetraVoicing1>;
using RepetraEngine2 = RepetraEngine<RepetraVoicing2>;

extern template class RepetraEngine<RepetraVoicing0>;
extern template class RepetraEngine<RepetraVoicing1>;
extern template class RepetraEngine<RepetraVoicing2>;
