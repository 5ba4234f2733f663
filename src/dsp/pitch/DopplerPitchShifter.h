#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/delay/DelayBuffer.h"
#include "dsp/filters/OnePole.h"

#include <vector>

// Pitch shifting by two read taps of a delay line whose delays sweep at a
// constant rate, so each plays the input at ratio times its speed. The taps
// are half a window apart and cross-faded by sine windows that are zero where
// a tap wraps. The output returns into the line through band-limiting
// one-poles (feedback). The shimmer reverb runs it an octave up.
class DopplerPitchShifter : public DspBase
{
public:
    DopplerPitchShifter();

    // Sizes the buffers (a power of two of at least half a second); not for
    // the audio thread.
    void setSampleRate (float fs) override;
    void resetBuffer() override;
    // resetBuffer in constant time, for the audio thread: what the buffers
    // held reads as silence (the reverb lines' forget); the taps keep their
    // phases.
    void forget();
    void resetCoeffs() override;
    // Takes over the settings and restarts the taps.
    void calc() override;

    void setSemiTone (float semitones) { semiTones = semitones; }
    // 0 .. 1, 0.5 = no detune; up to one semitone either way.
    void setFine (float value) { fine = value; }
    void setDelay (float seconds) { delay = seconds; }
    void setFeedback (float gain) { feedback = gain; }

    void process (double& sample);
    void process (double& left, double& right);

    int getBufferLength() const { return length; }
    // Test seam: the bytes the clears have zeroed.
    long long getClearedBytes() const { return buffer.getClearedSlots() * (long long) sizeof (double); }
    // The feedback path's filters: low-pass 1, 2, high-pass 1, 2.
    const OnePole& getFeedbackFilter (int k) const;
    double getRatio() const { return ratio; }
    double getWindowLength() const { return window; }
    double getTapRate() const { return tapRate; }
    double getTapOffset (int tap) const { return tap == 0 ? offset1 : offset2; }
    double getBaseDelay() const { return baseDelay; }

private:
    double filteredFeedback (double lastOutput);
    double readTap (const std::vector<double>& channel, double offset) const;
    void clearHistories();
    void advanceTaps();

    float semiTones = 12.0f;
    float fine = 0.5f;
    float feedback = 0.0f;
    float delay = 0.0f;
    double window = 0.0;
    double baseDelay = 22.0;
    double offset1 = 0.0, offset2 = 0.0;
    int length = 0;
    // Both channels, one write index; the mono form uses the left.
    DelayBuffer buffer;
    double lastOutput[2] = {};
    double tapRate = 0.0;
    OnePole lowPass1, lowPass2, highPass1, highPass2;
    double ratio = 1.0;
};
