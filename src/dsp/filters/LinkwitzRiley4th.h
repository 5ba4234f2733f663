#pragma once

#include "dsp/core/DspBase.h"
#include "dsp/core/ValueGlide.h"

#include <atomic>

// Fourth-order Linkwitz-Riley low-pass or high-pass on float blocks: two
// identical Butterworth biquads (Q = 0.7071) in cascade. A low-pass and a
// high-pass at the same frequency add up to an all-pass, which is how the
// container splits its two lines by frequency.
//
// The crossover is moved from the parameter thread while the audio thread
// runs, so setters and calc only store targets and raise a flag; the next
// process call builds the coefficients from them on its own thread. A block
// therefore never sees half of an old and half of a new coefficient set.
// A new frequency glides there (FrequencyGlide), the
// coefficients built per sample on the way; the first after construction or
// resetCoeffs is taken at once.
class LinkwitzRiley4th : public FxModuleBase
{
public:
    LinkwitzRiley4th();

    void setSampleRate (float fs) override;
    // true: low-pass, false: high-pass.
    void setMode (bool lowPass);
    void setFreq (float hz);
    float getFreq() const;

    void calc() override;
    // All coefficients 0: silence until the next calc.
    void resetCoeffs() override;
    void resetBuffer() override;

    void process (float* block, int n) override;
    void process (float* left, float* right, int n) override;

    // Audio thread, while the output is not heard: the frequency set taken
    // at once, no glide, and the state cleared.
    void settle();

private:
    struct Section
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };

    enum Request
    {
        keep,
        compute,
        clear
    };

    void takeRequest (bool glide);
    void computeCoeffs (float hz);
    float run (float x, Section& s) const;

    std::atomic<float> frequency { 4040.0f };
    std::atomic<bool> lowPassMode { false };
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    Section left1, left2, right1, right2;
    std::atomic<int> request { keep };

    // Audio thread: the designed frequency.
    FrequencyGlide glide;
    bool designed = false;
};
