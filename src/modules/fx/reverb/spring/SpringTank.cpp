#include "modules/fx/reverb/spring/SpringTank.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace
{
constexpr double crossFeed = 0.05, highWeight = 0.001;
constexpr double wetScale = 0.65, wetScale48k = 0.5;
constexpr float shelfHz = 1000.0f, shelfQ = 0.49497f;
constexpr int sections = 100;

int roundHalfEven (float v)
{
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
    while (size <= n)
        size *= 2;
    return size;
}
} // namespace

SpringBand SpringBand::at (float fs)
{
    // The random and LFO depths are the 22.05 kHz row scaled by the band's rate.
    const auto row = [] (int lowStretch, int highStretch, int highMask, bool oversample, float rate) {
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
    static const SpringNoise noise = [] {
        SpringNoise n;
        std::mt19937 generator (5778u);
        const auto draw = [&generator] { return (float) (generator() >> 8) * 0x1p-24f; };
        n.table.resize ((size_t) size);
        for (auto& v : n.table)
            v = draw();
        for (auto& start : n.starts)
            start = std::clamp ((int) (draw() * 65535.0f), 0, 65535);
        return n;
    }();
    return noise;
}

float SpringTank::decayLaw (float p)
{
    return -0.815f * (std::log (1.0f + 80.0f * p) / 4.394449f);
}

SpringTank::SpringTank()
{
    const auto& noise = SpringNoise::shared();
    lowLine1.setNoiseTable (noise.table.data(), noise.starts[0]);
    lowLine2.setNoiseTable (noise.table.data(), noise.starts[1]);
    highLine1.setNoiseTable (noise.table.data(), noise.starts[2]);
    highLine2.setNoiseTable (noise.table.data(), noise.starts[3]);
    historyL.assign (16384, 0.0);
    historyR.assign (16384, 0.0);
    historyMask = 16383;
    resetBuffer();
    resetCoeffs();
}

void SpringTank::setSampleRate (float fs)
{
    sampleRate = fs;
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
    const auto span = (std::ptrdiff_t) std::min (longestHistoryRead() + 1, historyMask + 1);
    std::fill (historyL.end() - span, historyL.end(), 0.0);
    std::fill (historyR.end() - span, historyR.end(), 0.0);
    lineOut.fill (0.0);
    highSum.fill (0.0);
    lowPhase = highPhase = 0;
    historyWrite = 0;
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
    return std::max ({ lengths1.tapLow, lengths1.wideTapLow, lengths1.tapHigh, lengths1.wideTapHigh,
                       lengths2.tapLow, lengths2.wideTapLow, lengths2.tapHigh, lengths2.wideTapHigh });
}

void SpringTank::setL (ChirpDelayLine& low, ChirpDelayLine& high, ChirpFractionalDelay& align, float time, float a,
                       float alignA, float modulation)
{
    const float fs = sampleRate;
    const float k = (0.5f * fs) / 4350.0f;
    // The group delay at DC of the stretched all-pass sections.
    const int chirpDelay = (int) ((float) sections * k * (1.0f - a) / (1.0f + a));
    const int l = nextPrime (roundHalfEven (time * fs - (float) chirpDelay));
    const int lh = nextPrime (roundHalfEven ((float) l / 2.3f));
    // Each ring holds the longest read: the total, random and LFO depth and
    // the interpolation neighbour (16 384 up to 192 kHz).
    for (const auto& [line, length] : { std::pair { &low, l }, std::pair { &high, lh } })
    {
        const int size = ringFor (length + (int) std::ceil (modulation) + 2);
        if (line->getCapacity() != size)
            line->setCapacity (size);
    }
    low.setL (l, k);
    high.setL (lh, 5.0f * fs / 44100.0f);
    align.setFractionalDelay ((float) sections, (float) band.highStretch, alignA, 10000.0f);
}

SpringLengths SpringTank::taps (const ChirpDelayLine& low, const ChirpDelayLine& high) const
{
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
    chirpEq.setFc (4350.0f);
    lowChirp1.setM ((float) sections);
    lowChirp2.setM ((float) sections);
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
    for (DspBase* m : std::initializer_list<DspBase*> { &wobbleSine, &wobbleCos, &lowHighPass1, &lowHighPass2,
                                                               &highHighPass1, &highHighPass2, &toneShelf1,
                                                               &toneShelf2, &inputHighPass, &chirpEq })
        m->calc();
}

void SpringTank::setTone (float p)
{
    toneAmount = std::log (1.0f + 4.445f * p) / 1.6946977f;
    for (auto* shelf : { &toneShelf1, &toneShelf2 })
    {
        shelf->setCoeffs (BiquadFilter::highShelf, shelfHz, shelfQ, getShelfGainDb());
        shelf->calc();
    }
}

size_t SpringTank::bytesHeld() const
{
    size_t lines = 0;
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
    highPhase &= band.highMask;
    chirpPairs (highPhase == 0, highChirp1, highChirp2, band.highStretch, a1, b1, a2, b2, mono);
    ++highPhase;
}

template <bool oversampled>
void SpringTank::process2 (double xL, double xR, double& wL, double& wR, bool wide)
{
    const float m1 = wobbleSine.getFixedOscSignal(), m2 = wobbleCos.getFixedOscSignal();
    historyWrite &= historyMask;
    inputHighPass.processHP (xL, xR);
    historyL[(size_t) historyWrite] = -xL;
    historyR[(size_t) historyWrite] = -xR;

    // The wide voicing: longer taps on spring 1 left and spring 2 right, and
    // the loop signs of spring 2 left and spring 1 right turned over.
    const double F = feedback, flip = wide ? -F : F;
    const auto& s1 = lengths1;
    const auto& s2 = lengths2;
    double u1L = histL (wide ? s1.wideTapLow : s1.tapLow) + crossFeed * highSum[0] + F * lineOut[0];
    double u2L = histL (s2.tapLow) + crossFeed * highSum[1] + flip * lineOut[1];
    double u1R = histR (s1.tapLow) + crossFeed * highSum[2] + flip * lineOut[2];
    double u2R = histR (wide ? s2.wideTapLow : s2.tapLow) + crossFeed * highSum[3] + F * lineOut[3];
    lowHighPass1.processHP (u1L, u1R);
    lowHighPass2.processHP (u2L, u2R);
    lowChirps<oversampled> (u1L, u1R, u2L, u2R, false);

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

    double c1L = h1L, c2L = h2L, c1R = h1R, c2R = h2R;
    splitLow[0].process (c1L, c1R);
    splitLow[2].process (c2L, c2R);
    highChirps (c1L, c1R, c2L, c2R, false);
    splitLow[1].process (c1L, c1R);
    splitLow[3].process (c2L, c2R);

    splitHigh[0].process (h1L, h1R);
    splitHigh[2].process (h2L, h2R);
    splitHigh[1].process (h1L, h1R);
    splitHigh[3].process (h2L, h2R);
    highAlign1.process (h1L, h1R);
    highAlign2.process (h2L, h2R);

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
    const float m1 = wobbleSine.getFixedOscSignal(), m2 = wobbleCos.getFixedOscSignal();
    historyWrite &= historyMask;
    inputHighPass.processHP (x);
    historyL[(size_t) historyWrite] = -x;

    const double F = feedback;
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
    if (band.oversample48k)
        process2<true> (xL, xR, wL, wR, true);
    else
        process2<false> (xL, xR, wL, wR, true);
}

void SpringTank::processDual (double xL, double xR, double& wL, double& wR)
{
    if (band.oversample48k)
        process2<true> (xL, xR, wL, wR, false);
    else
        process2<false> (xL, xR, wL, wR, false);
}
