/*
 * Shifts pitch by reading a delay line at two moving distances behind the write index and summing
 * the reads under sine gains. calc turns the settings into a ratio, a window and the taps' start
 * and speed; process then writes the input plus the filtered previous output, advances the buffer,
 * reads both taps and moves them. Window and offsets are counted in samples, so calc has to follow
 * setSampleRate. Both channels share one write index and one pair of taps.
 */
#include "dsp/pitch/DopplerPitchShifter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793;
} // namespace

DopplerPitchShifter::DopplerPitchShifter()
{
    name = "Pitch Shifter";
    // Usable at the default rate before the owner's first setSampleRate
    // and calc.
    setSampleRate (sampleRate);
    // Has to come after setSampleRate: with length still 0, the room for the window would be
    // negative.
    calc();
    reset();
}

void DopplerPitchShifter::setSampleRate (float fs)
{
    DspBase::setSampleRate (fs);
    for (auto* filter : { &lowPass1, &lowPass2, &highPass1, &highPass2 })
        filter->setSampleRate (fs);

    const double half = std::ceil ((double) fs / 2.0);
    int n = 2;
    // A power of two lets readTap wrap with a mask: 44100 Hz gives 22050 and so a length of 32768.
    while ((double) n < half && n < (1 << 21))
        n *= 2;
    length = n;
    buffer.setLength ((double) length);
    buffer.writeIndex = 0;
}

void DopplerPitchShifter::clearHistories()
{
    for (auto* filter : { &lowPass1, &lowPass2, &highPass1, &highPass2 })
        filter->resetBuffer();
    lastOutput[0] = lastOutput[1] = 0.0;
}

void DopplerPitchShifter::resetBuffer()
{
    clearHistories();
    buffer.clear();
    buffer.writeIndex = 0;
}

void DopplerPitchShifter::forget()
{
    // Without this the feedback would carry the old sound into the emptied line.
    clearHistories();
    buffer.forget();
    buffer.restartWriting();
}

const OnePole& DopplerPitchShifter::getFeedbackFilter (int k) const
{
    const OnePole* filters[] { &lowPass1, &lowPass2, &highPass1, &highPass2 };
    return *filters[std::clamp (k, 0, 3)];
}

void DopplerPitchShifter::resetCoeffs()
{
    for (auto* filter : { &lowPass1, &lowPass2, &highPass1, &highPass2 })
        filter->resetCoeffs();
}

void DopplerPitchShifter::calc()
{
    for (auto* filter : { &lowPass1, &lowPass2 })
        filter->setFrequency (5000.0f);
    for (auto* filter : { &highPass1, &highPass2 })
        filter->setFrequency (40.0f);
    for (auto* filter : { &lowPass1, &lowPass2, &highPass1, &highPass2 })
        filter->calc();

    // The fraction of a semitone setting is dropped, so 7.9 counts as 7; detune comes from fine,
    // where 0.75 adds half a semitone.
    const float steps = std::trunc (semiTones) + 2.0f * fine - 1.0f;
    // The base is the twelfth root of two, so 12 steps give a ratio of about 2. An overflow or NaN
    // falls back to no shift.
    const float r = std::pow (1.0594631f, steps);
    ratio = std::isfinite (r) ? (double) r : 1.0;

    // Every tap position must stay within one buffer length behind the write
    // index: the window and the base delay share the buffer.
    const double sr = (double) sampleRate;
    const double room = (double) length - 2.0;
    // The 0.001 keeps the window above zero at ratio 1, since process divides by it. At 44100 Hz,
    // ratio 2 gives 0.4 s or 17640 samples; ratio 4 asks for about 52832 and is held to 32766.
    window = std::min (sr * (std::abs (ratio - 1.0) * 0.399 + 0.001), room);
    // At ratio 2 the delay shrinks by one sample a step, so tap 1 starts at the full window and
    // runs down. At ratio 1 nothing sweeps: tap 1 comes to rest at offset 0 with zero gain, and
    // tap 2 stays in mid-window at full gain.
    tapRate = 1.0 - ratio;
    offset1 = ratio >= 1.0 ? window : 0.0;
    offset2 = window / 2.0;
    const double wanted = sr * (double) delay;
    baseDelay = wanted > 0.0 ? std::min (wanted, room - window) : 0.0;
}

double DopplerPitchShifter::filteredFeedback (double last)
{
    lowPass1.processLP (last);
    lowPass2.processLP (last);
    highPass1.processHP (last);
    highPass2.processHP (last);
    return last;
}

double DopplerPitchShifter::readTap (const std::vector<double>& channel, double offset) const
{
    const int mask = length - 1;
    // Base delay plus offset is at most length - 2, so adding length keeps p positive; the cast
    // then rounds down and f lies between 0 and 1.
    const double p = (double) buffer.writeIndex - baseDelay - offset + (double) length;
    const int k = (int) p;
    const double f = p - (double) k;
    const int j0 = k & mask, j1 = (k + 1) & mask;
    // A slot written before the last forget() reads as silence.
    const double y0 = buffer.freshBeforeWrite (j0) ? channel[(size_t) j0] : 0.0;
    const double y1 = buffer.freshBeforeWrite (j1) ? channel[(size_t) j1] : 0.0;
    return (1.0 - f) * y0 + f * y1;
}

void DopplerPitchShifter::advanceTaps()
{
    for (double* offset : { &offset1, &offset2 })
    {
        *offset += tapRate;
        // The overshoot is dropped, not carried over: each tap restarts exactly on the window's
        // edge, where its gain is zero.
        if (*offset < 0.0)
            *offset = window;
        else if (*offset >= window)
            *offset = 0.0;
    }
}

void DopplerPitchShifter::process (double& sample)
{
    // A NaN let in here would stay in lastOutput and the filters even with feedback at 0, as 0
    // times NaN is NaN.
    const double x = std::isfinite (sample) ? sample : 0.0;
    buffer.left[(size_t) buffer.writeIndex] = x + (double) feedback * filteredFeedback (lastOutput[0]);
    buffer.advance();

    // Half a window apart, the gains are sine and cosine of one angle, so their squares add up to
    // 1.
    const double gain1 = std::sin (pi * offset1 / window), gain2 = std::sin (pi * offset2 / window);
    const double y = gain1 * readTap (buffer.left, offset1) + gain2 * readTap (buffer.left, offset2);
    advanceTaps();

    lastOutput[0] = y;
    sample = y;
}

void DopplerPitchShifter::process (double& left, double& right)
{
    double fedLeft = lastOutput[0], fedRight = lastOutput[1];
    lowPass1.processLP (fedLeft, fedRight);
    lowPass2.processLP (fedLeft, fedRight);
    highPass1.processHP (fedLeft, fedRight);
    highPass2.processHP (fedLeft, fedRight);
    const double fed[2] = { fedLeft, fedRight };

    double* samples[2] = { &left, &right };
    std::vector<double>* channels[2] = { &buffer.left, &buffer.right };
    for (int c = 0; c < 2; ++c)
    {
        const double x = std::isfinite (*samples[c]) ? *samples[c] : 0.0;
        (*channels[c])[(size_t) buffer.writeIndex] = x + (double) feedback * fed[c];
    }
    buffer.advance();

    const double gain1 = std::sin (pi * offset1 / window), gain2 = std::sin (pi * offset2 / window);
    for (int c = 0; c < 2; ++c)
    {
        const double y = gain1 * readTap (*channels[c], offset1) + gain2 * readTap (*channels[c], offset2);
        lastOutput[c] = y;
        *samples[c] = y;
    }
    // Once per stereo sample, after both channels have read: inside the loop it would give the
    // right channel other offsets and double the sweep.
    advanceTaps();
}
