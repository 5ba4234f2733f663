/*
 * Runs a two-spring reverb tank, where each spring has a low and a high feedback branch fed from
 * taps on one shared input history. Inside a sample the high sums and line outputs left by the
 * previous sample feed the loops, so the order of steps is part of the sound. Mono runs one sample
 * at a time; stereo is either run live or worked out ahead by takeInputs and handed out by
 * processWide or processDual. The chunked path splits the per-sample work into passes over the
 * same filters, lines and phase counters, so a change to one path has to be made in the other.
 * Set-up goes setSampleRate, then setFixed, then calc, because the lengths and depths come from
 * the rate band.
 */
#include "modules/fx/reverb/spring/SpringTank.h"

#include "modules/frame/StageLaws.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace
{
constexpr double crossFeed = 0.05, highWeight = 0.001;
// The second scale applies when the low chirps run at twice the rate; 0.5 against 0.65 is about
// 2.3 dB lower.
constexpr double wetScale = 0.65, wetScale48k = 0.5;
constexpr float shelfHz = 1000.0f, shelfQ = 0.49497f;
// Shared by the chirps, the chirp delay taken off the loop length and the high align delay, so the
// three agree when it changes.
constexpr int sections = 100;

int roundHalfEven (float v)
{
    // Zero, negative and NaN input give 0. Ties go to the even neighbour in the default rounding
    // mode: 2.5 gives 2, 3.5 gives 4.
    return v > 0.0f ? (int) std::nearbyint (v) : 0;
}

int nextPrime (int n)
{
    return ChirpDelayLine::nextPrime (n);
}

// The smallest power of two above n, at least 16 384.
int ringFor (int n)
{
    int size = 16384;
    // The test is strict, so n = 16384 gives 32768 and offset n still has a slot of its own. A
    // power of two lets size - 1 serve as the index mask.
    while (size <= n)
        size *= 2;
    return size;
}
} // namespace

// Picks the row of the nearest standard rate; the limits lie at or close to the midpoints between
// neighbours and are tested in rising order, so the first match wins. The low stretch sets how
// often the low chirp runs: 44100 / 5 and 88200 / 10 both give 8820 Hz, and the 48 kHz row gives 2
// * 48000 / 11, about 8727 Hz.
SpringBand SpringBand::at (float fs)
{
    // The random and LFO depths are the 22.05 kHz row scaled by the band's rate.
    const auto row = [] (int lowStretch, int highStretch, int highMask, bool oversample, float rate) {
        // The scale uses the row's nominal rate, not fs. At 44100 it is 2, so the random depths
        // are 6 and 10 and the LFO depths 13 and 9; both springs' sums come to 19 samples.
        const float s = rate / 22050.0f;
        return SpringBand { lowStretch, highStretch, highMask, oversample, 3.0f * s, 5.0f * s, 6.5f * s, 4.5f * s };
    };
    if (fs < 23025.0f)
        return row (3, 1, 1, false, 22050.0f);
    if (fs < 34050.0f)
        return row (3, 1, 1, false, 24000.0f);
    if (fs < 46000.0f)
        return row (5, 2, 1, false, 44100.0f);
    if (fs < 68000.0f)
        return row (11, 2, 1, true, 48000.0f);
    if (fs < 92000.0f)
        return row (10, 4, 3, false, 88200.0f);
    if (fs < 136200.0f)
        return row (11, 4, 3, false, 96000.0f);
    if (fs < 184200.0f)
        return row (20, 8, 7, false, 176400.0f);
    return row (22, 8, 7, false, 192000.0f);
}

const SpringNoise& SpringNoise::shared()
{
    // A function-local static is built once even when several threads arrive together. The first
    // caller pays for the allocation and the draws.
    static const SpringNoise noise = [] {
        SpringNoise n;
        std::mt19937 generator (5778u);
        // Keeps the top 24 of 32 bits, which a float holds exactly, so the largest value is 1 -
        // 2^-24 and 1.0 is never reached.
        const auto draw = [&generator] { return (float) (generator() >> 8) * 0x1p-24f; };
        n.table.resize ((size_t) size);
        for (auto& v : n.table)
            v = draw();
        // These draws must come after the table's, since they continue the same generator
        // sequence. A draw of 0.5 gives 32767.
        for (auto& start : n.starts)
            start = std::clamp ((int) (draw() * 65535.0f), 0, 65535);
        return n;
    }();
    return noise;
}

float SpringTank::decayLaw (float p)
{
    // The minus sign makes the feedback negative, so a loop inverts on each pass unless the wide
    // voicing flips it. A taper value of 0.5 gives -0.4075.
    return -0.815f * StageLaws::inverseAudioTaper (p);
}

SpringTank::SpringTank()
{
    // The lines get a raw pointer into the shared table. It stays valid because the table is
    // static and is not resized after its first fill.
    const auto& noise = SpringNoise::shared();
    lowLine1.setNoiseTable (noise.table.data(), noise.starts[0]);
    lowLine2.setNoiseTable (noise.table.data(), noise.starts[1]);
    highLine1.setNoiseTable (noise.table.data(), noise.starts[2]);
    highLine2.setNoiseTable (noise.table.data(), noise.starts[3]);
    // The histories need a size and a mask before resetBuffer, which clears backwards from their
    // ends; on empty vectors that would step in front of the first element.
    historyL.assign (16384, 0.0);
    historyR.assign (16384, 0.0);
    historyMask = 16383;
    resetBuffer();
    resetCoeffs();
}

void SpringTank::setSampleRate (float fs)
{
    // Only the rate and the band change here. Lengths, depths and ring sizes still belong to the
    // old rate until setFixed runs.
    sampleRate = fs;
    feedback.setSampleRate ((double) fs);
    for (DspBase* m : std::initializer_list<DspBase*> {
             &lowChirp1, &lowChirp2, &highChirp1, &highChirp2, &lowLine1, &lowLine2, &highLine1, &highLine2,
             &wobbleSine, &wobbleCos, &highAlign1, &highAlign2, &inputHighPass, &lowHighPass1, &lowHighPass2,
             &highHighPass1, &highHighPass2, &toneShelf1, &toneShelf2, &chirpEq, &outputLowpass, &decimateIn1,
             &decimateIn2, &decimateOut1, &decimateOut2 })
        m->setSampleRate (fs);
    for (auto& f : splitHigh)
        f.setSampleRate (fs);
    for (auto& f : splitLow)
        f.setSampleRate (fs);
    band = SpringBand::at (fs);
    // Filters 4 to 7 see two calls per sample, so they are designed for 2 * fs. In other bands
    // this set is not run and keeps its old rate.
    if (band.oversample48k)
        for (int i = 0; i < 8; ++i)
            resampleFilters[(size_t) i].setSampleRate (i < 4 ? fs : 2.0f * fs);
}

void SpringTank::resetBuffer()
{
    for (DspBase* m : std::initializer_list<DspBase*> {
             &lowChirp1, &lowChirp2, &highChirp1, &highChirp2, &wobbleSine, &wobbleCos, &inputHighPass,
             &lowHighPass1, &lowHighPass2, &highHighPass1, &highHighPass2, &toneShelf1, &toneShelf2, &chirpEq,
             &outputLowpass, &decimateIn1, &decimateIn2, &decimateOut1, &decimateOut2 })
        m->resetBuffer();
    for (auto& f : splitHigh)
        f.resetBuffer();
    for (auto& f : splitLow)
        f.resetBuffer();
    for (auto& f : resampleFilters)
        f.resetBuffer();
    for (auto* line : { &lowLine1, &lowLine2, &highLine1, &highLine2 })
        line->resetReach();
    highAlign1.resetReach();
    highAlign2.resetReach();
    // Writing restarts at index 0, so until enough samples are in, a read of n lands in the last n
    // slots: with 16384 slots and n = 3000 the first read hits 13384. Lower slots are overwritten
    // before a read gets to them. The min keeps the fill inside the ring.
    const auto span = (std::ptrdiff_t) std::min (longestHistoryRead() + 1, historyMask + 1);
    std::fill (historyL.end() - span, historyL.end(), 0.0);
    std::fill (historyR.end() - span, historyR.end(), 0.0);
    lineOut.fill (0.0);
    highSum.fill (0.0);
    // Phase 0 is the running phase, so both chirps run on the first sample after a clear.
    lowPhase = highPhase = 0;
    historyWrite = 0;
    // Drops wet samples worked out ahead; otherwise the old tail would still be handed out after
    // the clear.
    fedAt = fedCount = 0;
}

void SpringTank::resetCoeffs()
{
    for (DspBase* m : std::initializer_list<DspBase*> {
             &lowChirp1, &lowChirp2, &highChirp1, &highChirp2, &lowLine1, &lowLine2, &highLine1, &highLine2,
             &wobbleSine, &wobbleCos, &highAlign1, &highAlign2, &inputHighPass, &lowHighPass1, &lowHighPass2,
             &highHighPass1, &highHighPass2, &toneShelf1, &toneShelf2, &chirpEq, &outputLowpass })
        m->resetCoeffs();
}

int SpringTank::longestHistoryRead() const
{
    // The wide taps count even while the plain voicing plays, because the voicing is chosen per
    // call and can change without a new set-up. Before setFixed the lengths are zero and so is the
    // result.
    return std::max ({ lengths1.tapLow, lengths1.wideTapLow, lengths1.tapHigh, lengths1.wideTapHigh,
                       lengths2.tapLow, lengths2.wideTapLow, lengths2.tapHigh, lengths2.wideTapHigh });
}

void SpringTank::setL (ChirpDelayLine& low, ChirpDelayLine& high, ChirpFractionalDelay& align, float time, float a,
                       float alignA, float modulation)
{
    const float fs = sampleRate;
    // The chirp's own delay is taken off the loop time, so line and chirp together last about the
    // given time. For spring 1 at 44100, k is about 5.07 and the chirp delay 89 samples, so 0.06 s
    // (2646) leaves 2557 before the prime step.
    const float k = (0.5f * fs) / 4350.0f;
    // The group delay at DC of the stretched all-pass sections.
    const int chirpDelay = (int) ((float) sections * k * (1.0f - a) / (1.0f + a));
    const int l = nextPrime (roundHalfEven (time * fs - (float) chirpDelay));
    // The high loop is about 1 / 2.3 of the low one: 2557 would give 1111.7, rounded to 1112,
    // before its own prime step.
    const int lh = nextPrime (roundHalfEven ((float) l / 2.3f));
    // Each ring holds the longest read: the total, random and LFO depth and
    // the interpolation neighbour (16 384 up to 192 kHz).
    for (const auto& [line, length] : { std::pair { &low, l }, std::pair { &high, lh } })
    {
        // At 44100 the margin is 19 + 2 samples, far inside the 16384 minimum. The ring is sized
        // before the length that has to fit in it is set.
        const int size = ringFor (length + (int) std::ceil (modulation) + 2);
        if (line->getCapacity() != size)
            line->setCapacity (size);
    }
    low.setL (l, k);
    high.setL (lh, 5.0f * fs / 44100.0f);
    // Gets the high chirp's section count, stretch and coefficient, so that the un-chirped band
    // waits as long as the chirped one.
    align.setFractionalDelay ((float) sections, (float) band.highStretch, alignA, 10000.0f);
}

SpringLengths SpringTank::taps (const ChirpDelayLine& low, const ChirpDelayLine& high) const
{
    // Seven samples at 44.1 kHz, scaled with the rate. The wide low tap ends up longer than the
    // plain one, the wide high tap shorter: a plain high tap of 1115 gives 484.8 + 7, so the prime
    // search starts from 491.
    const float s = 7.0f * sampleRate / 44100.0f;
    SpringLengths t {};
    t.tapLow = low.getL();
    t.tapHigh = high.getL();
    t.wideTapLow = nextPrime ((int) ((float) t.tapLow + s));
    // The high line's length over 2.3 once more: about 0.43 of the plain tap.
    t.wideTapHigh = nextPrime ((int) ((float) t.tapHigh / 2.3f + s));
    return t;
}

void SpringTank::setFixed()
{
    // Relies on band and sampleRate from setSampleRate. It allocates and clears whole rings, which
    // is work for a moment when no block runs.
    chirpEq.setFc (4350.0f);
    lowChirp1.setM ((float) sections);
    lowChirp2.setM ((float) sections);
    // The four chirp coefficients here are repeated as arguments to setL below, where they decide
    // the loop length and the align delay. Change both places together.
    lowChirp1.setA (0.7f);
    lowChirp2.setA (0.777f);
    highChirp1.setM ((float) sections);
    highChirp2.setM ((float) sections);
    highChirp1.setA (-0.5f);
    highChirp2.setA (-0.566f);

    lowLine1.setRandom (band.random1);
    highLine1.setRandom (band.random1 * 0.5f);
    lowLine2.setRandom (band.random2);
    highLine2.setRandom (band.random2 * 0.5f);
    lowLine1.setDelayDepth (band.depth1);
    highLine1.setDelayDepth (band.depth1);
    lowLine2.setDelayDepth (band.depth2);
    highLine2.setDelayDepth (band.depth2);
    for (auto* line : { &lowLine1, &lowLine2, &highLine1, &highLine2 })
        line->setNripple (0.5f);
    lowLine1.setGripple (0.096875f);
    highLine1.setGripple (0.096875f);
    lowLine2.setGripple (0.090625f);
    highLine2.setGripple (0.090625f);
    lowLine1.setGecho (0.086249f);
    highLine1.setGecho (0.086249f);
    lowLine2.setGecho (0.095833f);
    highLine2.setGecho (0.095833f);

    setL (lowLine1, highLine1, highAlign1, 0.06f, 0.7f, -0.5f, band.random1 + band.depth1);
    setL (lowLine2, highLine2, highAlign2, 0.0677f, 0.777f, -0.566f, band.random2 + band.depth2);
    // Must follow setL, because the taps are read back from the lines' lengths, and must come
    // before the histories are sized from those taps.
    lengths1 = taps (lowLine1, highLine1);
    lengths2 = taps (lowLine2, highLine2);

    wobbleSine.setFrequency (2.1f);
    wobbleCos.setFrequency (1.7f);
    chirpEq.setFpeak (135.0f);
    chirpEq.setB (1500.0f);
    lowHighPass1.setFrequency (40.0f);
    lowHighPass2.setFrequency (40.0f);
    highHighPass1.setFrequency (4200.0f);
    highHighPass2.setFrequency (4200.0f);
    inputHighPass.setFrequency (135.0f);

    // No block runs: the histories take the rate's size and every ring is
    // cleared whole, so the audio thread's clears need reach only the reads.
    const int size = ringFor (longestHistoryRead() + 1);
    historyL.assign ((size_t) size, 0.0);
    historyR.assign ((size_t) size, 0.0);
    historyMask = size - 1;
    for (auto* line : { &lowLine1, &lowLine2, &highLine1, &highLine2 })
        line->resetBuffer();
    highAlign1.resetBuffer();
    highAlign2.resetBuffer();
    historyWrite = 0;
}

void SpringTank::calc()
{
    // Covers the oscillators, high-passes and equaliser whose frequencies setFixed writes, so it
    // has to run after it. The tone shelves are also recalculated by setTone.
    for (DspBase* m : std::initializer_list<DspBase*> { &wobbleSine, &wobbleCos, &lowHighPass1, &lowHighPass2,
                                                               &highHighPass1, &highHighPass2, &toneShelf1,
                                                               &toneShelf2, &inputHighPass, &chirpEq })
        m->calc();
}

void SpringTank::setTone (float p)
{
    // The divisor is ln(5.445), so p = 0 gives 0 and p = 1 gives 1. At p = 0.5 the amount is about
    // 0.69 and the shelf gain about -1.86 dB; the range is -6 dB to 0 dB.
    toneAmount = std::log (1.0f + 4.445f * p) / 1.6946977f;
    for (auto* shelf : { &toneShelf1, &toneShelf2 })
    {
        // getShelfGainDb reads toneAmount, so the amount has to be stored first. The shelf sits on
        // the loop's return, so its cut adds up with every pass round the spring.
        shelf->setCoeffs (BiquadFilter::highShelf, shelfHz, shelfQ, getShelfGainDb());
        shelf->calc();
    }
}

size_t SpringTank::bytesHeld() const
{
    size_t lines = 0;
    // Each line counts two channels of doubles: a capacity of 16384 makes 262144 bytes. The shared
    // noise table is not included, as it does not belong to one instance.
    for (const auto* line : { &lowLine1, &lowLine2, &highLine1, &highLine2 })
        lines += 2 * (size_t) line->getCapacity() * sizeof (double);
    constexpr size_t align = 2 * ChirpFractionalDelay::bufferSize * sizeof (double);
    return sizeof (*this) + lines + 2 * align + (historyL.size() + historyR.size()) * sizeof (double);
}

namespace
{
// Two springs' chirps on their pairs (in mono one value each), scaled by the
// stretch when they run; zeros when they rest.
template <class Chirp>
void chirpPairs (bool runs, Chirp& first, Chirp& second, int gain, double& a1, double& b1, double& a2, double& b2,
                 bool mono)
{
    // At rest the input is dropped and zeros go out, while the chirps' state stands still. The
    // low-pass after this fills the gaps, and the gain makes up the level lost to the zeros.
    if (! runs)
    {
        a1 = b1 = a2 = b2 = 0.0;
        return;
    }
    if (mono)
    {
        first.process (a1);
        second.process (b1);
    }
    else
        Chirp::processTogether (first, second, a1, b1, a2, b2);
    const double g = (double) gain;
    a1 *= g;
    b1 *= g;
    a2 *= g;
    b2 *= g;
}
} // namespace

void SpringTank::runLowChirps (double& a1, double& b1, double& a2, double& b2, bool mono)
{
    chirpPairs (lowPhase == 0, lowChirp1, lowChirp2, band.lowStretch, a1, b1, a2, b2, mono);
    // With a stretch of 5 the phase goes 0 to 4 and the chirp runs once in five calls. The >= also
    // brings back a phase left too high by a band with a larger stretch: 9 against a stretch of 3
    // wraps to 0 at once.
    lowPhase = lowPhase >= band.lowStretch - 1 ? 0 : lowPhase + 1;
}

// Spring 1's pair is (a1, b1), spring 2's (a2, b2); in mono (a1, b1) is
// (u1, u2) and the second pair is unused.
template <bool oversampled>
void SpringTank::lowChirps (double& a1, double& b1, double& a2, double& b2, bool mono)
{
    if constexpr (! oversampled)
    {
        decimateIn1.process (a1, b1);
        if (! mono)
            decimateIn2.process (a2, b2);
        runLowChirps (a1, b1, a2, b2, mono);
        decimateOut1.process (a1, b1);
        if (! mono)
            decimateOut2.process (a2, b2);
    }
    else
    {
        // Filters 0 to 3 run at the sample rate around the doubled section, 4 to 7 inside it. The
        // factor 2 makes up for the zero put in as every second half-sample.
        auto& f = resampleFilters;
        f[0].process (a1, b1);
        a1 *= 2.0;
        b1 *= 2.0;
        if (! mono)
        {
            f[1].process (a2, b2);
            a2 *= 2.0;
            b2 *= 2.0;
        }
        // Two half-samples: the input, then a zero; the second is kept.
        for (int half = 0; half < 2; ++half)
        {
            // The first half's output has already gone into f[6] and f[7], so it may be
            // overwritten. The zeros must still be filtered to move every state on by one
            // half-sample. With a stretch of 11 the chirp runs at half-samples 0, 11 and 22, so it
            // falls in either half.
            if (half == 1)
                a1 = b1 = a2 = b2 = 0.0;
            f[4].process (a1, b1);
            if (! mono)
                f[5].process (a2, b2);
            runLowChirps (a1, b1, a2, b2, mono);
            f[6].process (a1, b1);
            if (! mono)
                f[7].process (a2, b2);
        }
        f[2].process (a1, b1);
        if (! mono)
            f[3].process (a2, b2);
    }
}

void SpringTank::highChirps (double& a1, double& b1, double& a2, double& b2, bool mono)
{
    // The mask sets how often the chirp runs and the stretch sets its gain; they are separate
    // settings. A mask of 3 runs it on samples 0, 4, 8. Masking before the test keeps the counter
    // from growing.
    highPhase &= band.highMask;
    chirpPairs (highPhase == 0, highChirp1, highChirp2, band.highStretch, a1, b1, a2, b2, mono);
    ++highPhase;
}

void SpringTank::highTopBand (double& h1L, double& h1R, double& h2L, double& h2R)
{
    // Each spring's pair passes two split filters in series, 0 and 1 for spring 1, 2 and 3 for
    // spring 2, and then its align delay.
    splitHigh[0].process (h1L, h1R);
    splitHigh[2].process (h2L, h2R);
    splitHigh[1].process (h1L, h1R);
    splitHigh[3].process (h2L, h2R);
    highAlign1.process (h1L, h1R);
    highAlign2.process (h2L, h2R);
}

template <bool oversampled>
void SpringTank::process2 (double xL, double xR, double& wL, double& wR, bool wide)
{
    const float m1 = wobbleSine.getFixedOscSignal(), m2 = wobbleCos.getFixedOscSignal();
    // The position is wrapped before use and stepped at the end, so during the sample it points at
    // the newest input and a tap of n reads n samples back.
    historyWrite &= historyMask;
    inputHighPass.processHP (xL, xR);
    historyL[(size_t) historyWrite] = -xL;
    historyR[(size_t) historyWrite] = -xR;

    // The wide voicing: longer taps on spring 1 left and spring 2 right, and
    // the loop signs of spring 2 left and spring 1 right turned over.
    const double F = feedback.next(), flip = wide ? -F : F;
    const auto& s1 = lengths1;
    const auto& s2 = lengths2;
    // lineOut and highSum still hold the previous sample's values here, which puts one sample of
    // delay in each loop. Both use the order spring 1 L, spring 2 L, spring 1 R, spring 2 R;
    // lineOut holds the low lines in 0 to 3 and the high lines in 4 to 7.
    double u1L = histL (wide ? s1.wideTapLow : s1.tapLow) + crossFeed * highSum[0] + F * lineOut[0];
    double u2L = histL (s2.tapLow) + crossFeed * highSum[1] + flip * lineOut[1];
    double u1R = histR (s1.tapLow) + crossFeed * highSum[2] + flip * lineOut[2];
    double u2R = histR (wide ? s2.wideTapLow : s2.tapLow) + crossFeed * highSum[3] + F * lineOut[3];
    lowHighPass1.processHP (u1L, u1R);
    lowHighPass2.processHP (u2L, u2R);
    lowChirps<oversampled> (u1L, u1R, u2L, u2R, false);

    // The line works in place: the chirped input goes in and the return for the next sample comes
    // out. The copy keeps u1L for the wet sum below, which is taken before the line.
    lineOut[0] = u1L;
    lineOut[2] = u1R;
    lowLine1.process (lineOut[0], lineOut[2], m1);
    lineOut[1] = u2L;
    lineOut[3] = u2R;
    lowLine2.process (lineOut[1], lineOut[3], m2);
    toneShelf1.process (lineOut[0], lineOut[2]);
    toneShelf2.process (lineOut[1], lineOut[3]);

    double sL = u1L + u2L, sR = u1R + u2R;
    chirpEq.process (sL, sR);
    outputLowpass.process (sL, sR);

    double h1L = histL (wide ? s1.wideTapHigh : s1.tapHigh) + F * lineOut[4];
    double h2L = histL (s2.tapHigh) + flip * lineOut[5];
    double h1R = histR (s1.tapHigh) + flip * lineOut[6];
    double h2R = histR (wide ? s2.wideTapHigh : s2.tapHigh) + F * lineOut[7];
    highHighPass1.processHP (h1L, h1R);
    highHighPass2.processHP (h2L, h2R);

    // The band is split into two copies: c goes through the low split and the chirp, h through the
    // high split and the align delay, and they meet again in highSum.
    double c1L = h1L, c2L = h2L, c1R = h1R, c2R = h2R;
    splitLow[0].process (c1L, c1R);
    splitLow[2].process (c2L, c2R);
    highChirps (c1L, c1R, c2L, c2R, false);
    splitLow[1].process (c1L, c1R);
    splitLow[3].process (c2L, c2R);

    highTopBand (h1L, h1R, h2L, h2R);

    highSum = { c1L + h1L, c2L + h2L, c1R + h1R, c2R + h2R };
    lineOut[4] = highSum[0];
    lineOut[6] = highSum[2];
    highLine1.process (lineOut[4], lineOut[6], m1);
    lineOut[5] = highSum[1];
    lineOut[7] = highSum[3];
    highLine2.process (lineOut[5], lineOut[7], m2);

    const double scale = oversampled ? wetScale48k : wetScale;
    wL = ((highSum[0] + highSum[1]) * highWeight + sL) * scale;
    wR = ((highSum[2] + highSum[3]) * highWeight + sR) * scale;
    ++historyWrite;
}

template <bool oversampled>
double SpringTank::process1 (double x)
{
    // In mono one stereo filter serves both springs, with spring 1 in its left channel and spring
    // 2 in its right. Only the left history and slots 0, 1, 4 and 5 of lineOut are used, and no
    // loop sign is flipped.
    const float m1 = wobbleSine.getFixedOscSignal(), m2 = wobbleCos.getFixedOscSignal();
    historyWrite &= historyMask;
    inputHighPass.processHP (x);
    historyL[(size_t) historyWrite] = -x;

    const double F = feedback.next();
    double u1 = histL (lengths1.tapLow) + crossFeed * highSum[0] + F * lineOut[0];
    double u2 = histL (lengths2.tapLow) + crossFeed * highSum[1] + F * lineOut[1];
    lowHighPass1.processHP (u1, u2);
    double unused1 = 0.0, unused2 = 0.0;
    lowChirps<oversampled> (u1, u2, unused1, unused2, true);

    lineOut[0] = u1;
    lowLine1.process (lineOut[0], m1);
    lineOut[1] = u2;
    lowLine2.process (lineOut[1], m2);
    toneShelf1.process (lineOut[0], lineOut[1]);

    double s = u1 + u2;
    chirpEq.process (s);
    outputLowpass.process (s);

    double h1 = histL (lengths1.tapHigh) + F * lineOut[4];
    double h2 = histL (lengths2.tapHigh) + F * lineOut[5];
    highHighPass1.processHP (h1, h2);
    double c1 = h1, c2 = h2;
    splitLow[0].process (c1, c2);
    highChirps (c1, c2, unused1, unused2, true);
    splitLow[1].process (c1, c2);
    splitHigh[0].process (h1, h2);
    splitHigh[1].process (h1, h2);
    highAlign1.process (h1);
    highAlign2.process (h2);

    highSum[0] = c1 + h1;
    highSum[1] = c2 + h2;
    lineOut[4] = highSum[0];
    highLine1.process (lineOut[4], m1);
    lineOut[5] = highSum[1];
    highLine2.process (lineOut[5], m2);

    ++historyWrite;
    return ((highSum[0] + highSum[1]) * highWeight + s) * (oversampled ? wetScale48k : wetScale);
}

double SpringTank::process (double x)
{
    return band.oversample48k ? process1<true> (x) : process1<false> (x);
}

void SpringTank::processWide (double xL, double xR, double& wL, double& wR)
{
    // Queued samples were already computed from their inputs, so xL and xR are ignored until the
    // queue runs out; after that the sample is worked out live.
    if (fedAt < fedCount)
    {
        wL = fedL[(size_t) fedAt];
        wR = fedR[(size_t) fedAt++];
        return;
    }
    if (band.oversample48k)
        process2<true> (xL, xR, wL, wR, true);
    else
        process2<false> (xL, xR, wL, wR, true);
}

void SpringTank::processDual (double xL, double xR, double& wL, double& wR)
{
    if (fedAt < fedCount)
    {
        wL = fedL[(size_t) fedAt];
        wR = fedR[(size_t) fedAt++];
        return;
    }
    if (band.oversample48k)
        process2<true> (xL, xR, wL, wR, false);
    else
        process2<false> (xL, xR, wL, wR, false);
}

int SpringTank::chunkLimit() const
{
    // A chunk reads a line before writing it, so it may not be longer than any line can be read
    // ahead. inputBlock caps it at the size of the chunk arrays.
    return std::min ({ lowLine1.aheadLimit(), lowLine2.aheadLimit(), highLine1.aheadLimit(),
                       highLine2.aheadLimit(), inputBlock });
}

void SpringTank::takeInputs (const float* left, const float* right, int n, bool dual)
{
    // Emptying the queue first matters twice: leftovers of the last slice are dropped, and the
    // per-sample branch below, which calls processWide or processDual, reaches their live path.
    // fedCount is therefore set only at the end.
    fedAt = fedCount = 0;
    if (right == nullptr)
        return;
    // Samples past 256 are not queued and run live when asked for. The queue does not record its
    // voicing, so the slice must be read with the call that matches dual.
    n = std::min (n, inputBlock);
    const int limit = chunkLimit();
    const bool wide = ! dual;
    if (limit < 1)
    {
        for (int i = 0; i < n; ++i)
            if (wide)
                processWide ((double) left[i], (double) right[i], fedL[(size_t) i], fedR[(size_t) i]);
            else
                processDual ((double) left[i], (double) right[i], fedL[(size_t) i], fedR[(size_t) i]);
    }
    else
        for (int from = 0; from < n; from += limit)
        {
            // With n = 256 and a limit of 100 the chunks are 100, 100 and 56.
            const int count = std::min (limit, n - from);
            if (band.oversample48k)
                processChunk<true> (left + from, right + from, count, wide, fedL.data() + from, fedR.data() + from);
            else
                processChunk<false> (left + from, right + from, count, wide, fedL.data() + from,
                                     fedR.data() + from);
        }
    fedCount = n;
}

// process2 over n samples in passes: the inputs up to the high chirps (the
// high lines read ahead), the high chirps over the chunk, the high sums and
// the low inputs up to the low chirps (the low lines read ahead), the low
// chirps, then the rest. Each filter and line sees the calls it would per
// sample, in the same order, so the values are the same.
template <bool oversampled>
void SpringTank::processChunk (const float* left, const float* right, int n, bool wide, double* outL, double* outR)
{
    auto& c = chunk;
    // Both passes take each sample's feedback: stepped once per sample.
    const bool gliding = feedback.isGliding();
    // next() moves the glide on, so the values are stored once and both passes read the same ones.
    // Without a glide the held value serves the whole chunk.
    if (gliding)
        for (int i = 0; i < n; ++i)
            c.feedback[(size_t) i] = feedback.next();
    const double held = feedback.value();
    const auto& s1 = lengths1;
    const auto& s2 = lengths2;

    int highCount = 0;
    for (int i = 0; i < n; ++i)
    {
        const auto at = (size_t) i;
        const double F = gliding ? c.feedback[at] : held, flip = wide ? -F : F;
        c.m1[at] = wobbleSine.getFixedOscSignal();
        c.m2[at] = wobbleCos.getFixedOscSignal();
        historyWrite &= historyMask;
        double xL = (double) left[i], xR = (double) right[i];
        inputHighPass.processHP (xL, xR);
        historyL[(size_t) historyWrite] = -xL;
        historyR[(size_t) historyWrite] = -xR;
        // The low taps are kept because the write position has moved on by the whole chunk when
        // the second pass needs them.
        c.lowTaps[at] = { histL (wide ? s1.wideTapLow : s1.tapLow), histL (s2.tapLow), histR (s1.tapLow),
                          histR (wide ? s2.wideTapLow : s2.tapLow) };

        double h1L = histL (wide ? s1.wideTapHigh : s1.tapHigh) + F * lineOut[4];
        double h2L = histL (s2.tapHigh) + flip * lineOut[5];
        double h1R = histR (s1.tapHigh) + flip * lineOut[6];
        double h2R = histR (wide ? s2.wideTapHigh : s2.tapHigh) + F * lineOut[7];
        // The loop input above uses the previous return; this call then replaces it with the one
        // for the next sample, the same order as in process2.
        highLine1.readAhead (lineOut[4], lineOut[6], c.m1[at]);
        highLine2.readAhead (lineOut[5], lineOut[7], c.m2[at]);
        highHighPass1.processHP (h1L, h1R);
        highHighPass2.processHP (h2L, h2R);

        double c1L = h1L, c2L = h2L, c1R = h1R, c2R = h2R;
        splitLow[0].process (c1L, c1R);
        splitLow[2].process (c2L, c2R);
        highPhase &= band.highMask;
        if (highPhase == 0)
        {
            // Only the samples on which the chirp runs are packed together, with their positions
            // in highAt, so that processBlock sees an unbroken run. A mask of 1 packs 128 of 256
            // samples.
            c.high1[(size_t) highCount] = dsp::Pair { c1L, c1R };
            c.high2[(size_t) highCount] = dsp::Pair { c2L, c2R };
            c.highAt[(size_t) highCount++] = i;
        }
        ++highPhase;

        highTopBand (h1L, h1R, h2L, h2R);
        c.highBand[at] = { h1L, h2L, h1R, h2R };
        ++historyWrite;
    }
    highChirp1.processBlock (c.high1.data(), highCount);
    highChirp2.processBlock (c.high2.data(), highCount);

    const double highGain = (double) band.highStretch, lowGain = (double) band.lowStretch;
    int lowCount = 0;
    // Where the low chirp runs, its input is kept; where it rests, zeros.
    const auto lowChirpInput = [&] (int half, double a1, double b1, double a2, double b2)
    {
        if (lowPhase == 0)
        {
            c.low1[(size_t) lowCount] = dsp::Pair { a1, b1 };
            c.low2[(size_t) lowCount] = dsp::Pair { a2, b2 };
            c.lowAt[(size_t) lowCount++] = half;
        }
        // The same step as in runLowChirps, on the same counter. The two must stay alike, since
        // live samples and chunks can follow each other.
        lowPhase = lowPhase >= band.lowStretch - 1 ? 0 : lowPhase + 1;
    };
    for (int i = 0, high = 0; i < n; ++i)
    {
        const auto at = (size_t) i;
        const double F = gliding ? c.feedback[at] : held, flip = wide ? -F : F;
        const auto& taps = c.lowTaps[at];
        double u1L = taps[0] + crossFeed * highSum[0] + F * lineOut[0];
        double u2L = taps[1] + crossFeed * highSum[1] + flip * lineOut[1];
        double u1R = taps[2] + crossFeed * highSum[2] + flip * lineOut[2];
        double u2R = taps[3] + crossFeed * highSum[3] + F * lineOut[3];
        lowLine1.readAhead (lineOut[0], lineOut[2], c.m1[at]);
        lowLine2.readAhead (lineOut[1], lineOut[3], c.m2[at]);
        toneShelf1.process (lineOut[0], lineOut[2]);
        toneShelf2.process (lineOut[1], lineOut[3]);
        lowHighPass1.processHP (u1L, u1R);
        lowHighPass2.processHP (u2L, u2R);
        if constexpr (! oversampled)
        {
            decimateIn1.process (u1L, u1R);
            decimateIn2.process (u2L, u2R);
            lowChirpInput (i, u1L, u1R, u2L, u2R);
        }
        else
        {
            auto& f = resampleFilters;
            f[0].process (u1L, u1R);
            u1L *= 2.0;
            u1R *= 2.0;
            f[1].process (u2L, u2R);
            u2L *= 2.0;
            u2R *= 2.0;
            f[4].process (u1L, u1R);
            f[5].process (u2L, u2R);
            lowChirpInput (2 * i, u1L, u1R, u2L, u2R);
            // The zero half-sample goes through the filters as in lowChirps; leaving it out would
            // put their state half a sample rate behind.
            double z1L = 0.0, z1R = 0.0, z2L = 0.0, z2R = 0.0;
            f[4].process (z1L, z1R);
            f[5].process (z2L, z2R);
            lowChirpInput (2 * i + 1, z1L, z1R, z2L, z2R);
        }

        dsp::Pair c1 {}, c2 {};
        // highAt rises, so one cursor is enough. Between runs c1 and c2 stay zero, as chirpPairs
        // gives at rest.
        if (high < highCount && c.highAt[(size_t) high] == i)
        {
            c1 = c.high1[(size_t) high] * highGain;
            c2 = c.high2[(size_t) high++] * highGain;
        }
        double c1L = c1[0], c1R = c1[1], c2L = c2[0], c2R = c2[1];
        splitLow[1].process (c1L, c1R);
        splitLow[3].process (c2L, c2R);
        const auto& h = c.highBand[at];
        highSum = { c1L + h[0], c2L + h[1], c1R + h[2], c2R + h[3] };
        // The first pass has already moved the line on by n samples, so sample i belongs n - i
        // back: in a chunk of 64 the first goes 64 back and the last 1.
        highLine1.writeBehind (n - i, highSum[0], highSum[2]);
        highLine2.writeBehind (n - i, highSum[1], highSum[3]);
        c.highL[at] = highSum[0] + highSum[1];
        c.highR[at] = highSum[2] + highSum[3];
    }
    lowChirp1.processBlock (c.low1.data(), lowCount);
    lowChirp2.processBlock (c.low2.data(), lowCount);

    const double scale = oversampled ? wetScale48k : wetScale;
    int low = 0;
    // The low chirps' output at a (half-)sample: zeros where they rested.
    const auto lowChirpOutput = [&] (int half, double& a1, double& b1, double& a2, double& b2)
    {
        dsp::Pair v1 {}, v2 {};
        // Positions are sample indices in the plain path and half-sample indices in the doubled
        // one, matching what lowChirpInput stored.
        if (low < lowCount && c.lowAt[(size_t) low] == half)
        {
            v1 = c.low1[(size_t) low] * lowGain;
            v2 = c.low2[(size_t) low++] * lowGain;
        }
        a1 = v1[0];
        b1 = v1[1];
        a2 = v2[0];
        b2 = v2[1];
    };
    for (int i = 0; i < n; ++i)
    {
        double u1L = 0.0, u1R = 0.0, u2L = 0.0, u2R = 0.0;
        if constexpr (! oversampled)
        {
            lowChirpOutput (i, u1L, u1R, u2L, u2R);
            decimateOut1.process (u1L, u1R);
            decimateOut2.process (u2L, u2R);
        }
        else
        {
            auto& f = resampleFilters;
            // The second half overwrites the first, so only its filtered value goes on. The first
            // still counts through the state of f[6] and f[7].
            for (int half = 0; half < 2; ++half)
            {
                lowChirpOutput (2 * i + half, u1L, u1R, u2L, u2R);
                f[6].process (u1L, u1R);
                f[7].process (u2L, u2R);
            }
            f[2].process (u1L, u1R);
            f[3].process (u2L, u2R);
        }
        // The line takes the chirped signal before the equaliser and low-pass, which shape only
        // the wet output and stay outside the loop.
        lowLine1.writeBehind (n - i, u1L, u1R);
        lowLine2.writeBehind (n - i, u2L, u2R);

        double sL = u1L + u2L, sR = u1R + u2R;
        chirpEq.process (sL, sR);
        outputLowpass.process (sL, sR);
        outL[i] = (c.highL[(size_t) i] * highWeight + sL) * scale;
        outR[i] = (c.highR[(size_t) i] * highWeight + sR) * scale;
    }
}
