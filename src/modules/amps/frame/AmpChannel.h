#pragma once

// One channel of an amplifier as the amp frame drives it: a chain of
// oversampled objects (a preamp and a power amp) processed in place at the
// host rate. Which thread may call what is the frame's business (AmpFrame.h).
class AmpChannel
{
public:
    virtual ~AmpChannel() = default;

    virtual void setSampleRate (float fs) = 0;
    virtual void resetBuffer() = 0;
    virtual void resetCoeffs() = 0;
    // Coefficients from scratch at oversampling power 0..3 (capped by the
    // rate), every state cleared: the new set applies at once.
    virtual void forceCalc (int power) = 0;
    // One host sample pair of a warm-up.
    virtual void dummyProcess (double& left, double& right) = 0;
    virtual void process (float* block, int n) = 0;
    virtual void process (float* left, float* right, int n) = 0;
};

// A preamp followed by a power amp, both oversampled objects of their own.
template <class Pre, class Power>
class AmpChannelPair final : public AmpChannel
{
public:
    void setSampleRate (float fs) override
    {
        pre.setSampleRate (fs);
        power.setSampleRate (fs);
    }
    void resetBuffer() override
    {
        pre.resetBuffer();
        power.resetBuffer();
    }
    void resetCoeffs() override
    {
        pre.resetCoeffs();
        power.resetCoeffs();
    }
    void forceCalc (int oversamplingPower) override
    {
        pre.resetCoeffs();
        pre.rebuildAt (oversamplingPower);
        power.resetCoeffs();
        power.rebuildAt (oversamplingPower);
    }
    void dummyProcess (double& left, double& right) override
    {
        pre.dummyProcess (left, right);
        power.dummyProcess (left, right);
    }
    void process (float* block, int n) override
    {
        pre.process (block, n);
        power.process (block, n);
    }
    void process (float* left, float* right, int n) override
    {
        pre.process (left, right, n);
        power.process (left, right, n);
    }

    Pre pre;
    Power power;
};
