#pragma once

#include "dsp/filters/LinkwitzRiley4th.h"
#include "laws/TaperLaws.h"

#include <juce_core/juce_core.h>

// How a container splits by frequency: line 1's output keeps the highs and
// line 2's the lows, through fourth-order Linkwitz-Riley filters at one
// frequency, so that the two add up to an all-pass. The frequency is set
// from any thread and taken up by the filters on the audio thread, where a
// new one glides (both filters alike, so the pair stays an all-pass).
class ContainerCrossover
{
public:
    ContainerCrossover()
    {
        highs.setMode (false);
        lows.setMode (true);
    }

    void setSampleRate (float fs)
    {
        highs.setSampleRate (fs);
        lows.setSampleRate (fs);
    }
    void resetBuffer()
    {
        highs.resetBuffer();
        lows.resetBuffer();
    }
    void resetCoeffs()
    {
        highs.resetCoeffs();
        lows.resetCoeffs();
    }
    // The filters build their coefficients at their next block.
    void calc()
    {
        highs.calc();
        lows.calc();
    }

    // 80 Hz at 0, 872 Hz at 0.5, 8000 Hz at 1 (outside 0..1 clamped).
    void setFrequency (float normalised)
    {
        const float hz = TaperLaws::audioTaper (juce::jlimit (0.0f, 1.0f, normalised)) * 7920.0f + 80.0f;
        highs.setFreq (hz);
        lows.setFreq (hz);
    }
    float getFrequency() const { return highs.getFreq(); }

    // Audio thread, while the split is not heard: the frequency taken at
    // once and the filters cleared.
    void settle()
    {
        highs.settle();
        lows.settle();
    }

    // Audio thread, in place.
    void split (float* line1Left, float* line1Right, float* line2Left, float* line2Right, int n)
    {
        highs.process (line1Left, line1Right, n);
        lows.process (line2Left, line2Right, n);
    }

private:
    LinkwitzRiley4th highs, lows;
};
