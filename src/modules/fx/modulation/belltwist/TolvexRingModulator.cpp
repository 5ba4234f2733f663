/*
 * Multiplies the input by a carrier whose frequency is swept up from a base, then filters the
 * product, blends it with the dry signal and applies the level. The sweep follows the LFO, a
 * stepped or gated form of it, or the input's envelope. Settings arrive two ways: apply
 * recalculates the parts that need it, and blockLaws reads the others once per block. Oscillators,
 * filters, follower and step patterns carry their state from one block to the next.
 */
#include "modules/fx/modulation/belltwist/TolvexRingModulator.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace RingModulatorParameters
{
const std::vector<FrameModelState::Entry>& stateEntries()
{
    // Built on the first call and shared by later ones.
    static const auto entries = table.stateEntries (
        { onBypass, lfoMode, stereoOn, syncOn, lfoRate, lfoRateSync, lfoDepth, modWaveform, modShape, modFrequency, mix, level });
    return entries;
}

namespace
{
using StageLaws::audioTaperDouble;
double unit (double x) { return std::clamp (x, 0.0, 1.0); }

// A half cosine rise: k = 0 gives 0, k = 2 gives 0.25, k = 3 gives 0.5, and the curve reaches 1 at
// k = 6.
std::array<float, stepLevels> makeStepTable()
{
    std::array<float, stepLevels> levels {};
    for (int k = 0; k < stepLevels; ++k)
        levels[(size_t) k] = (float) (0.5 - 0.5 * std::cos (3.141592653589793 * k / 6.0));
    return levels;
}
} // namespace

// A taper of 0 gives 0.1 Hz and a taper of 1 gives 25 Hz.
double lfoRateHz (double p) { return audioTaperDouble (p) * 24.9 + 0.1; }
double sweepDepth (double p) { return audioTaperDouble (p); }
double carrierBaseHz (double p) { return audioTaperDouble (p) * 3999.4 + 0.6; }
double envelopeMonoLaw (double e) { return unit (1.0 - audioTaperDouble (1.0 - e)); }
// Rises fast for small envelopes: e = 0.5 gives 1 - (4 - 1) / 15 = 0.8. An envelope above 1 would
// pass 1, hence the clamp.
double envelopeStereoLaw (double e) { return unit (1.0 - (std::pow (2.0, 4.0 * (1.0 - e)) - 1.0) / 15.0); }

const std::array<float, stepLevels> stepTable = makeStepTable();
} // namespace RingModulatorParameters

using namespace RingModulatorParameters;

namespace
{
// Each instance its own sequence: no generator shared between modules or threads.
std::uint64_t instanceSeed()
{
    static std::atomic<std::uint64_t> instances { 0 };
    // Two modules made on the same clock tick would start alike; the counter's multiple moves
    // their seeds apart.
    std::uint64_t z = (std::uint64_t) std::chrono::steady_clock::now().time_since_epoch().count()
                      + 0x9E3779B97F4A7C15ull * (instances.fetch_add (1, std::memory_order_relaxed) + 1);
    // splitmix64's finaliser; never 0, which xorshift would keep.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z != 0 ? z : 1;
}

// The random mode leaves out the last entry of a table: the top of the rise on the left, its
// bottom in the mirrored table.
constexpr int randomLevels = stepLevels - 1;
} // namespace

RingModulatorCore::RingModulatorCore() : randomState (instanceSeed())
{
    std::reverse_copy (stepTable.begin(), stepTable.end(), mirroredTable.begin());
    // The LFO stays at this slope; ModShape bends only the carriers.
    lfo.setSlope (0.5f);
    setSlopes (table.defaultValue (modShape));
}

void RingModulatorCore::setSampleRate (float fs)
{
    ModuleModel::setSampleRate (fs);
    lfo.setSampleRate (fs);
    for (auto& c : carriers)
    {
        c.cosine.setSampleRate (fs);
        c.triangle.setSampleRate (fs);
        c.square.setSampleRate (fs);
    }
    carrierLowpass.setSampleRate (fs);
    productLowpass.setSampleRate (fs);
    follower.setSampleRate (fs);
    levelGain.setSampleRate (fs);
    wetShare.setSampleRate ((double) fs);
}

// The level gain and the mix glide are left as they are, and so are the step patterns, which
// calcLFO restarts.
void RingModulatorCore::resetBuffer()
{
    lfo.resetBuffer();
    for (auto& c : carriers)
    {
        c.cosine.resetBuffer();
        c.triangle.resetBuffer();
        c.square.resetBuffer();
    }
    carrierLowpass.resetBuffer();
    productLowpass.resetBuffer();
    follower.resetBuffer();
}

void RingModulatorCore::resetCoeffs()
{
    lfo.resetCoeffs();
    for (auto& c : carriers)
    {
        c.cosine.resetCoeffs();
        c.triangle.resetCoeffs();
        c.square.resetCoeffs();
    }
    carrierLowpass.resetCoeffs();
    productLowpass.resetCoeffs();
    follower.resetCoeffs();
    levelGain.resetCoeffs();
}

// The cosine and the square must hold the same slope, because carrier() works out the square from
// the cosine's output.
void RingModulatorCore::setSlopes (float s)
{
    for (auto& c : carriers)
    {
        c.cosine.setSlope (s);
        c.triangle.setSlope (s);
        c.square.setSlope (s);
    }
}

// Restarts both step patterns, then sets the LFO's rate. The held levels stay, so the modulation
// does not move until the next step.
void RingModulatorCore::calcLFO()
{
    for (auto& s : steps)
    {
        s.index = 0;
        s.upward = true;
    }
    float hz = (float) lfoRateHz ((double) getParameter (lfoRate));
    if (isOn (syncOn))
    {
        // The answer is not needed, as the rate is computed either way; an unusable tempo leaves
        // the last one in force. One beat at 120 bpm gives 2 Hz.
        tempo.follow (getBpm());
        hz = TempoSync::syncedRate (TempoSync::beatsOfRateSync (getParameter (lfoRateSync)), tempo.bpm());
    }
    // A synced rate can need the floor too: 32 beats at 10 bpm is about 0.005 Hz, raised to 0.01.
    lfo.setFrequency (TempoSync::withFloor (hz));
    lfo.calc();
}

void RingModulatorCore::apply (int index)
{
    switch (index)
    {
        // A new mode needs no new rate, but calcLFO also restarts the step patterns.
        case lfoMode:
        case lfoRate:
        case lfoRateSync:
        case syncOn:
            calcLFO();
            break;
        case stereoOn:
            // Here, not where the switch is set: no block is running now.
            resetBuffer();
            // resetBuffer does not touch the step patterns, so this puts both sides back to their
            // first index together.
            calcLFO();
            break;
        case modShape:
            setSlopes (getParameter (modShape));
            break;
        case level:
            // Level 0.5 hands the gain a value of 1, and level 1 a value of 2.
            levelGain.setValue (2.0f * getParameter (level));
            levelGain.calc();
            break;
        default:
            // The on switch is the frame's; the rest is read at each block start.
            break;
    }
}

void RingModulatorCore::calc()
{
    calcLFO();
    // Carriers swept above this fixed cutoff reach the product weakened.
    carrierLowpass.setFrequency (1000.0f);
    carrierLowpass.calc();
    productLowpass.setFrequency (20000.0f);
    productLowpass.calc();
    follower.calcAmount();
    follower.calcAttack();
    follower.calcRelease();
    levelGain.calc();
}

// Sets the core from its parameters without glides: the mix jumps to its value here, where
// beginBlock lets it glide.
void RingModulatorCore::forceCalc()
{
    setSlopes (getParameter (modShape));
    // Settled: the level stands on its target.
    levelGain.resetCoeffs();
    levelGain.setValue (2.0f * getParameter (level));
    follower.setAmount (5.0f);
    follower.setAttack (0.0f);
    follower.setRelease (150.0f);
    wetShare.jumpTo (getParameter (mix));
    // Last, so that the follower and gain values set above go into the coefficients.
    calc();
}

void RingModulatorCore::beginBlock (int)
{
    // Recalculating only on a new tempo matters beyond cost: calcLFO would otherwise restart the
    // step patterns at each block. The tempo is not followed while sync is off; calcLFO catches up
    // when it is switched on.
    if (isOn (syncOn) && tempo.follow (getBpm()))
        calcLFO();
    wetShare.glideTo (getParameter (mix));
}

// What holds for a whole block, worked out once so that the sample loops do not repeat the tapers.
RingModulatorCore::BlockLaws RingModulatorCore::blockLaws() const
{
    BlockLaws laws;
    laws.mode = table.choice (lfoMode, getParameter (lfoMode));
    laws.base = carrierBaseHz ((double) getParameter (modFrequency));
    // The distance left above the base, scaled by the depth. With a full sweep, a modulation of 1
    // lands on carrierTopHz whatever the base is, and 0 stays on the base.
    laws.span = sweepDepth ((double) getParameter (lfoDepth)) * (carrierTopHz - laws.base);
    laws.waveform = (double) getParameter (modWaveform);
    // The target is right for a settled mix; during a glide the loops replace wet and dry on each
    // sample.
    laws.wet = (double) wetShare.target();
    laws.dry = 1.0 - laws.wet;
    laws.inverseRate = 1.0 / (double) getSampleRate();
    return laws;
}

int RingModulatorCore::drawLevel (int n)
{
    std::uint64_t x = randomState;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    // The state keeps x before the multiplication, which only scrambles the number drawn.
    randomState = x;
    // The top 32 bits of xorshift64* scaled to 0 .. n-1.
    return (int) ((((x * 0x2545F4914F6CDD1Dull) >> 32) * (std::uint64_t) n) >> 32);
}

float RingModulatorCore::newLevel (const std::array<float, stepLevels>& levels, float held)
{
    // One of the other allowed levels, each as likely: what drawing again
    // while equal gives, in bounded time.
    int h = -1;
    // Held levels are copied from these tables, so exact comparison finds them. One left by the
    // sine-step mode may be the excluded last entry; h then stays -1 and all the allowed levels
    // can be drawn.
    for (int j = 0; j < randomLevels; ++j)
        if (levels[(size_t) j] == held)
            h = j;
    // Drawing from one fewer and stepping over the held index keeps the odds equal. With six
    // levels and index 2 held, k comes from 0..4, and 2, 3, 4 become 3, 4, 5.
    int k = drawLevel (h < 0 ? randomLevels : randomLevels - 1);
    if (h >= 0 && k >= h)
        ++k;
    return levels[(size_t) k];
}

// Takes the level first and moves afterwards, turning at the ends. With seven levels the indices
// run 0 to 6, then 5 down to 0, so an end level is not repeated at the turn.
void RingModulatorCore::stepOn (StepState& s, const std::array<float, stepLevels>& levels)
{
    s.held = levels[(size_t) s.index];
    s.index += s.upward ? 1 : -1;
    if (s.upward && s.index == stepLevels - 1)
        s.upward = false;
    else if (! s.upward && s.index == 0)
        s.upward = true;
}

// Returns the left modulation and gives the right one in mRight. In the stepped modes the right
// side moves only when mirrored; otherwise mRight is an old level, which the caller must not use.
double RingModulatorCore::modulate (int mode, double l, bool mirrored, double& mRight)
{
    const float gate = l >= 0.5 ? 1.0f : 0.0f;
    auto& left = steps[0];
    auto& right = steps[1];
    switch (mode)
    {
        case sineStep:
        case randomStep:
            // A change in either direction steps, so an LFO cycle that crosses 0.5 twice makes two
            // steps.
            if (gate != left.lastGate)
            {
                left.lastGate = gate;
                if (mode == sineStep)
                    stepOn (left, stepTable);
                else
                    left.held = newLevel (stepTable, left.held);
                // The mirrored right steps at the same moments.
                if (mirrored)
                {
                    right.lastGate = gate;
                    if (mode == sineStep)
                        stepOn (right, mirroredTable);
                    else
                        right.held = newLevel (mirroredTable, right.held);
                }
            }
            mRight = (double) right.held;
            return (double) left.held;
        case square:
            // The opposite of the left gate, except at exactly 0.5, where both sides are 1.
            mRight = 1.0 - l >= 0.5 ? 1.0 : 0.0;
            return (double) gate;
        default:
            mRight = 1.0 - l;
            return l;
    }
}

// Blends triangle to cosine over the lower half of waveform and cosine to square over the upper
// half. The result runs from -1 to 1.
double RingModulatorCore::carrier (Carriers& c, double f, double inverseRate, double waveform)
{
    const float hz = (float) f, step = (float) (f * inverseRate);
    c.triangle.setFrequencyAndStep (hz, step);
    c.cosine.setFrequencyAndStep (hz, step);
    c.square.setFrequencyAndStep (hz, step);
    // All three step on every sample; only the two the blend uses are made,
    // the square from the cosine at the same phase and slope.
    const double co = (double) c.cosine.getOscSignal();
    double b;
    if (waveform < 0.5)
    {
        // Skipping still advances the phase, so a shape blended in later is in step with the
        // others.
        c.square.skip();
        const double t = (double) c.triangle.getOscSignal();
        // At 0.25 this is half triangle and half cosine; at 0.5 the cosine stands alone, which
        // joins it to the other branch.
        b = t * (1.0 - 2.0 * waveform) + co * 2.0 * waveform;
    }
    else
    {
        c.triangle.skip();
        c.square.skip();
        const double a = 2.0 * (waveform - 0.5);
        // At exactly 0.5 the share is 0 and the tanh is spared; at 0.75 it is half cosine and half
        // square.
        b = a > 0.0 ? co * (1.0 - a) + RingModulatorWaves::BentSquare::ofCosine (co) * a : co;
    }
    // Centred on zero: an offset left in the carrier would let the plain input through the
    // product.
    return 2.0 * b - 1.0;
}

template <class Body>
void RingModulatorCore::withLfo (int n, Body&& body)
{
    // A fixed buffer on the stack, so a block of any length is handled without allocating; the
    // last run may be shorter.
    float values[lfoRun];
    for (int start = 0; start < n; start += lfoRun)
    {
        const int count = std::min (lfoRun, n - start);
        lfo.fill (values, count);
        for (int i = 0; i < count; ++i)
            body (start + i, (double) values[i]);
    }
}

void RingModulatorCore::processMono (float* block, int n)
{
    auto laws = blockLaws();
    // Read once, before the loop. When the glide ends inside the block, next() still supplies the
    // mix for the remaining samples.
    const bool gliding = wetShare.isGliding();
    withLfo (n, [&] (int i, double l) {
        if (gliding)
        {
            laws.wet = (double) wetShare.next();
            laws.dry = 1.0 - laws.wet;
        }
        const double x = (double) block[i];
        double m, unused;
        if (laws.mode == envelope)
        {
            // The LFO value l goes unused here, but withLfo has advanced the LFO, so it keeps
            // running in this mode.
            float e = 0.0f;
            follower.getEnvelope (x, e);
            m = envelopeMonoLaw ((double) e);
        }
        else
            m = modulate (laws.mode, l, false, unused);
        const double f = laws.base + m * laws.span;
        double c = carrier (carriers[0], f, laws.inverseRate, laws.waveform);
        carrierLowpass.processLP (c);
        double product = c * x;
        productLowpass.processLP (product);
        double y = x * laws.dry + product * laws.wet;
        levelGain.process (y);
        block[i] = (float) y;
        // After the block these hold the values of its last sample.
        modulation[0] = m;
        carrierHz[0] = f;
    });
}

void RingModulatorCore::processStereo (float* left, float* right, int n)
{
    auto laws = blockLaws();
    const bool mirrored = pathOn (stereoOn);
    const bool gliding = wetShare.isGliding();
    withLfo (n, [&] (int i, double l) {
        if (gliding)
        {
            laws.wet = (double) wetShare.next();
            laws.dry = 1.0 - laws.wet;
        }
        const double xl = (double) left[i], xr = (double) right[i];
        double m, mr;
        if (laws.mode == envelope)
        {
            // Both sides follow the left input.
            float el = 0.0f, er = 0.0f;
            follower.getEnvelope (xl, xl, el, er);
            m = mr = envelopeStereoLaw ((double) el);
        }
        else
            m = modulate (laws.mode, l, mirrored, mr);
        // Without mirroring both sides take the left modulation, which also replaces the inverted
        // or old right value from modulate. In envelope mode the two are equal already, so the
        // stereo switch does not part them.
        if (! mirrored)
            mr = m;
        const double fl = laws.base + m * laws.span, fr = laws.base + mr * laws.span;
        // Each side has its own oscillators, because mirrored modulation runs them at different
        // frequencies and their phases drift apart.
        double cl = carrier (carriers[0], fl, laws.inverseRate, laws.waveform);
        double cr = carrier (carriers[1], fr, laws.inverseRate, laws.waveform);
        carrierLowpass.processLP (cl, cr);
        double pl = cl * xl, pr = cr * xr;
        productLowpass.processLP (pl, pr);
        double yl = xl * laws.dry + pl * laws.wet;
        double yr = xr * laws.dry + pr * laws.wet;
        levelGain.process (yl, yr);
        left[i] = (float) yl;
        right[i] = (float) yr;
        modulation[0] = m;
        modulation[1] = mr;
        carrierHz[0] = fl;
        carrierHz[1] = fr;
    });
}

// Generates the frame's code for this core here, where the bodies of its methods are visible.
template class FxFrame<RingModulatorCore>;
