#pragma once

// Root of every processing object: a sample rate, a name and the reset and
// coefficient hooks that owners call in a fixed order.
class DspBase
{
public:
    DspBase() = default;
    virtual ~DspBase() = default;

    DspBase (const DspBase&) = delete;
    DspBase& operator= (const DspBase&) = delete;

    virtual void setSampleRate (float fs) { sampleRate = fs; }
    float getSampleRate() const { return sampleRate; }
    const char* getName() const { return name != nullptr ? name : ""; }

    // Clears signal memory first, then the coefficient ramps.
    virtual void reset()
    {
        resetBuffer();
        resetCoeffs();
    }

    virtual void resetBuffer() {}
    // Called from the audio road once a fade has reached silence or dry.
    virtual void resetBufferASync() { resetBuffer(); }
    virtual void resetCoeffs() {}
    virtual void calc() {}

protected:
    float sampleRate = 44100.0f;
    // Always a string literal: never freed.
    const char* name = "DspBase";
};

// In-place block processing.
class FxModuleBase : public DspBase
{
public:
    FxModuleBase() { name = "FxModuleBase"; }

    virtual void process (float* block, int n) = 0;
    virtual void process (float* left, float* right, int n) = 0;
};
