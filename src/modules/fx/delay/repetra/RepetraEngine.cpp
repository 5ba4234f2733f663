/*
 * Turns each input sample into a filtered, companded echo and adds it to the dry signal, for one
 * channel or two. process() copies the input, sample() overwrites the copy with the echo alone,
 * and their sum goes back to the block. Voicing picks the filters, the gains and both ends of the
 * feedback loop at compile time. tapLeft and tapRight carry the loop's signal from one sample to
 * the next. prepare() computes the coefficients and ends in restart(), which clears the histories.
 */
#include "modules/fx/delay/repetra/RepetraEngine.h"

namespace
{
template <class... X>
void scale (float gain, X&... v)
{
    const auto g = (double) gain;
    ((v *= g), ...);
}
} // namespace

template <class Voicing>
RepetraEngine<Voicing>::RepetraEngine()
{
    line.setMaxDelay (maxDelayMs);
    resetBuffer();
    resetCoeffs();
}

template <class Voicing>
template <class F>
void RepetraEngine<Voicing>::eachStage (F&& f)
{
    // The comma fold visits the stages in tuple order, and f must be generic because each stage
    // has its own type.
    std::apply ([&f] (auto&... stage) { (f (stage), ...); }, stages);
}

template <class Voicing>
void RepetraEngine<Voicing>::setSampleRate (float fs)
{
    line.setSampleRate (fs);
    // The limit is in milliseconds, so it is set again after the rate: 4000 ms is 192000 samples
    // at 48 kHz but 384000 at 96 kHz.
    line.setMaxDelay (maxDelayMs);
    compressor.setSampleRate (fs);
    expander.setSampleRate (fs);
    eachStage ([fs] (auto& stage) { stage.setSampleRate (fs); });
    level.setSampleRate (fs);
}

template <class Voicing>
void RepetraEngine<Voicing>::resetBuffer()
{
    line.resetBuffer();
    compressor.resetBuffer();
    expander.resetBuffer();
    eachStage ([] (auto& stage) { stage.resetBuffer(); });
    // The feedback is held outside the stages; left alone, it would leak an old echo into the next
    // sample.
    tapLeft = tapRight = 0.0;
}

template <class Voicing>
void RepetraEngine<Voicing>::resetCoeffs()
{
    line.resetCoeffs();
    compressor.resetCoeffs();
    expander.resetCoeffs();
    eachStage ([] (auto& stage) { stage.resetCoeffs(); });
    level.resetCoeffs();
}

template <class Voicing>
void RepetraEngine<Voicing>::calc()
{
    // The line and the level are absent here because setDelay() and setLevel() compute their own.
    compressor.calc();
    expander.calc();
    eachStage ([] (auto& stage) { stage.calc(); });
}

template <class Voicing>
void RepetraEngine<Voicing>::setDelay (float ms)
{
    line.setDelay (ms);
    line.calcDelay();
}

template <class Voicing>
void RepetraEngine<Voicing>::setLevel (float v)
{
    level.setValue (Voicing::levelScale * v);
    level.calc();
}

template <class Voicing>
void RepetraEngine<Voicing>::prepare()
{
    compressor.setCap (1e-6f);
    expander.setCap (1e-6f);
    calc();
    restart();
}

template <class Voicing>
void RepetraEngine<Voicing>::restart()
{
    resetBuffer();
    line.jumpToTargets();
    // A reset level jumps to its target at the next calc.
    level.resetCoeffs();
    level.calc();
}

template <class Voicing>
template <class... X>
void RepetraEngine<Voicing>::sample (X&... v)
{
    // Taps still hold the previous sample's values here, since takeFeedback runs later in the same
    // pass. With feedback 0.5 and a tap of 0.4, 0.2 is added. Mono touches tapLeft only.
    const auto addFeedback = [this] (auto&... w) {
        double* taps[] = { &tapLeft, &tapRight };
        int k = 0;
        ((w += feedback * *taps[k++]), ...);
    };
    const auto takeFeedback = [this] (auto&... w) {
        double* taps[] = { &tapLeft, &tapRight };
        int k = 0;
        ((*taps[k++] = w), ...);
    };

    // Voicing 2 closes its loop around both emphasis filters and the gain after the expander;
    // voicings 0 and 1 leave all three outside it.
    if constexpr (Voicing::feedbackBeforePreEmphasis)
        addFeedback (v...);
    std::get<0> (stages).process (v...);
    if constexpr (! Voicing::feedbackBeforePreEmphasis)
        addFeedback (v...);
    compressor.process (v...);
    scale (Voicing::beforeAntiAliasing, v...);
    std::get<1> (stages).process (v...);
    // Stage 2 is either a second filter before the line or the first one after the clipper, so
    // exactly one of the two tests on antiAliasingStages runs it.
    if constexpr (Voicing::antiAliasingStages == 2)
        std::get<2> (stages).process (v...);
    if constexpr (sizeof...(X) == 1)
    {
        double unused = 0.0;
        line.process (v..., unused, 0.0f);
    }
    else
    {
        double unusedLeft = 0.0, unusedRight = 0.0;
        line.process (v..., unusedLeft, unusedRight, 0.0f, 0.0f);
    }
    clipper.process (v...);
    scale (Voicing::afterClipper, v...);
    if constexpr (Voicing::antiAliasingStages == 1)
        std::get<2> (stages).process (v...);
    std::get<3> (stages).process (v...);
    scale (Voicing::afterReconstruction, v...);
    expander.process (v...);
    if constexpr (! Voicing::feedbackAfterDeEmphasis)
        takeFeedback (v...);
    scale (Voicing::afterExpander, v...);
    std::get<4> (stages).process (v...);
    if constexpr (Voicing::feedbackAfterDeEmphasis)
        takeFeedback (v...);
    // The level comes after both possible taps, so changing it leaves the feedback untouched.
    level.process (v...);
}

template <class Voicing>
void RepetraEngine<Voicing>::process (float* block, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const auto x = (double) block[i];
        double v = x;
        sample (v);
        block[i] = (float) (x + v);
    }
}

template <class Voicing>
void RepetraEngine<Voicing>::process (float* left, float* right, int n)
{
    for (int i = 0; i < n; ++i)
    {
        const auto l = (double) left[i], r = (double) right[i];
        double vl = l, vr = r;
        sample (vl, vr);
        left[i] = (float) (l + vl);
        right[i] = (float) (r + vr);
    }
}

// The member bodies live in this file, so a new voicing needs a line here to match its extern
// declaration.
template class RepetraEngine<RepetraVoicing0>;
template class RepetraEngine<RepetraVoicing1>;
template class RepetraEngine<RepetraVoicing2>;
