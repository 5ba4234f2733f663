/*
 * Feeds one filtered input through four pitch voices, then a chosen sum of dry signal and voice
 * outputs through a detune shifter, and returns both added together. The owner sets ratios and
 * gains, lets calcPitch and calcDetune take the ratios over, then calls pvocProcess once a sample.
 * Gains glide inside that call, so they need no calc. Voices with equal frames reuse one analysis
 * per channel through sharedAnalyses.
 */
#include "dsp/pitch/PVPitchShifterFixLenFourVoices.h"

#include <cmath>

PVPitchShifterFixLenFourVoices::PVPitchShifterFixLenFourVoices()
    : detune (std::make_unique<PVPitchShifter2> (512, 4.0f, false))
{
    // Left channels share one analysis and right channels the other. The gain is applied before a
    // voice, so frames match only while gains, frame size and frame timing agree.
    for (auto& v : voices)
        v.shareAnalyses (&sharedAnalyses[0], &sharedAnalyses[1]);
    reset();
}

void PVPitchShifterFixLenFourVoices::setSampleRate (float fs)
{
    ModuleBase::setSampleRate (fs);
    for (auto& v : voices)
        v.setSampleRate (fs);
    detune->setSampleRate (fs);
    // A 100 Hz one-pole corner.
    const double c = std::exp (-2.0 * 3.141592653589793 / (0.01 * (double) fs));
    // At 48000 Hz the coefficient is about 0.987: a gain going from 0 to 0.5 reaches about 0.0065
    // after one sample.
    for (auto& s : gains)
        s.coefficient = c;
    detuneGain.coefficient = c;
    for (auto* f : { &inputLowpass, &inputHighpass, &dryLowpass })
        f->setSampleRate (fs);
    inputLowpass.setCoeffs (BiquadFilter::lowPass, 20000.0f, 0.707f, 0.0f);
    inputHighpass.setCoeffs (BiquadFilter::highPass, 20.0f, 0.707f, 0.0f);
    dryLowpass.setCoeffs (BiquadFilter::lowPass, 20000.0f, 0.707f, 0.0f);
}

void PVPitchShifterFixLenFourVoices::resetBuffer()
{
    for (auto& v : voices)
        v.resetBuffer();
    detune->resetBuffer();
    // A gain pending now applies at once.
    for (int k = 0; k < voiceCount; ++k)
        gains[k].value = (double) voiceGain[k];
    detuneGain.value = (double) detuneLevel;
    for (auto* f : { &inputLowpass, &inputHighpass, &dryLowpass })
        f->resetBuffer();
}

void PVPitchShifterFixLenFourVoices::resetCoeffs()
{
    for (auto* f : { &inputLowpass, &inputHighpass, &dryLowpass })
        f->resetCoeffs();
}

// Restarts the frame position of every voice, even one whose ratio is unchanged.
void PVPitchShifterFixLenFourVoices::calcPitch()
{
    for (auto& v : voices)
        v.calc();
}

void PVPitchShifterFixLenFourVoices::calcDetune()
{
    // Cents become semitones, then octaves: 10 cents give 2^(0.1 / 12), about 1.0058.
    detuneRatio = std::pow (2.0f, (0.0f + 0.01f * (float) detuneCent) / 12.0f);
    detune->pitchRatio = detuneRatio;
}

void PVPitchShifterFixLenFourVoices::calc()
{
    calcPitch();
    calcDetune();
    for (auto* f : { &inputLowpass, &inputHighpass, &dryLowpass })
        f->calc();
}

void PVPitchShifterFixLenFourVoices::copyPVPitchShifterBufferLtoR()
{
    for (auto& v : voices)
        v.copyBufferLtoR();
}

// Counts the voices only; the detune shifter and the filters are cleared too but not included.
long long PVPitchShifterFixLenFourVoices::getClearedBytes() const
{
    long long bytes = 0;
    for (const auto& v : voices)
        bytes += v.getClearedBytes();
    return bytes;
}

void PVPitchShifterFixLenFourVoices::pvocProcess (double& io, double dry)
{
    double gain[voiceCount];
    // Each smoother must advance exactly once a sample, or its glide time changes.
    for (int k = 0; k < voiceCount; ++k)
        gain[k] = gains[k].advance ((double) voiceGain[k]);
    const double detuneGainNow = detuneGain.advance ((double) detuneLevel);
    const bool dryIn = detuneDryIn, p12In = detuneP1P2In, p34In = detuneP3P4In;
    inputLowpass.process (io);
    inputHighpass.process (io);
    dryLowpass.process (dry);

    double y[voiceCount];
    for (int k = 0; k < voiceCount; ++k)
    {
        y[k] = gain[k] * io;
        // The shifted output replaces the input in y, so the sums below take voices after
        // shifting.
        voices[k].process (y[k]);
    }
    double s = 0.0;
    if (dryIn)
        s += dry;
    if (p12In)
        s += y[0] + y[1];
    if (p34In)
        s += y[2] + y[3];
    // Runs even when no source is chosen and s is 0, so the shifter's queues keep moving. A voice
    // sent through it is delayed by both frames: 512 + 512 samples at 48000 Hz for an unshifted
    // voice.
    detune->process (s);
    io = y[0] + y[1] + y[2] + y[3] + detuneGainNow * s;
}

void PVPitchShifterFixLenFourVoices::pvocProcess (double& left, double& right, double dryLeft, double dryRight,
                                                  bool monoSource, float r1, float r2, float r3, float r4,
                                                  float l1, float l2, float l3, float l4)
{
    double gain[voiceCount];
    for (int k = 0; k < voiceCount; ++k)
        gain[k] = gains[k].advance ((double) voiceGain[k]);
    const double detuneGainNow = detuneGain.advance ((double) detuneLevel);
    const bool dryIn = detuneDryIn, p12In = detuneP1P2In, p34In = detuneP3P4In;
    inputLowpass.process (left, right);
    inputHighpass.process (left, right);
    dryLowpass.process (dryLeft, dryRight);

    const float panRight[voiceCount] { r1, r2, r3, r4 };
    const float panLeft[voiceCount] { l1, l2, l3, l4 };
    double yL[voiceCount], yR[voiceCount];
    for (int k = 0; k < voiceCount; ++k)
    {
        yL[k] = gain[k] * left;
        if (monoSource)
        {
            // One shift serves both sides, as the pans come afterwards. The voice's right channel
            // stands still meanwhile, so copyPVPitchShifterBufferLtoR is needed before going on
            // with two channels.
            voices[k].process (yL[k]);
            yR[k] = yL[k];
        }
        else
        {
            yR[k] = gain[k] * right;
            voices[k].process (yL[k], yR[k]);
        }
        // Panning before the sums means the detune shifter receives the panned voices too. Pan
        // gains are not smoothed here, so a jump in them is heard at once.
        yL[k] *= (double) panLeft[k];
        yR[k] *= (double) panRight[k];
    }
    double sL = 0.0, sR = 0.0;
    if (dryIn)
    {
        sL += dryLeft;
        sR += dryRight;
    }
    if (p12In)
    {
        sL += yL[0] + yL[1];
        sR += yR[0] + yR[1];
    }
    if (p34In)
    {
        sL += yL[2] + yL[3];
        sR += yR[2] + yR[3];
    }
    // Always two channels, even with monoSource, because pans and dry inputs can differ between
    // the sides.
    detune->process (sL, sR);
    left = yL[0] + yL[1] + yL[2] + yL[3] + detuneGainNow * sL;
    right = yR[0] + yR[1] + yR[2] + yR[3] + detuneGainNow * sR;
}
