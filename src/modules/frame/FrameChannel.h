#pragma once

#include <tuple>

// One channel of a module as the module frame drives it: a chain of
// objects processed in place at the host rate. Which thread may
// call what is the frame's business (ModuleFrame.h).
class FrameChannel
{
public:
    virtual ~FrameChannel() = default;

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

// Objects in series, then a fixed gain (1 unless the family sets one;
// warm-ups leave it out). An oversampled object (one with rebuildAt) has its
// own oversampling filters; any other object is a block stage at the host
// rate (a pedal's filter stages around its clipper), which a rebuild
// recomputes and a warm-up runs one sample at a time.
template <class... Objects>
class ChannelChain : public FrameChannel
{
public:
    void setSampleRate (float fs) override
    {
        each ([fs] (auto& o) { o.setSampleRate (fs); });
    }
    void resetBuffer() override
    {
        each ([] (auto& o) { o.resetBuffer(); });
    }
    void resetCoeffs() override
    {
        each ([] (auto& o) { o.resetCoeffs(); });
    }
    void forceCalc (int oversamplingPower) override
    {
        each (
            [oversamplingPower] (auto& o)
            {
                o.resetCoeffs();
                if constexpr (oversampled<decltype (o)>)
                    o.rebuildAt (oversamplingPower);
                else
                    o.calc();
            });
    }
    void dummyProcess (double& left, double& right) override
    {
        each (
            [&] (auto& o)
            {
                if constexpr (oversampled<decltype (o)>)
                {
                    o.dummyProcess (left, right);
                }
                else
                {
                    float l = (float) left, r = (float) right;
                    o.process (&l, &r, 1);
                    left = (double) l;
                    right = (double) r;
                }
            });
    }
    void process (float* block, int n) override
    {
        each ([=] (auto& o) { o.process (block, n); });
        applyGain (block, n);
    }
    void process (float* left, float* right, int n) override
    {
        each ([=] (auto& o) { o.process (left, right, n); });
        applyGain (left, n);
        applyGain (right, n);
    }

    // Set up before the channel plays (the family's constructor).
    void setGainAfter (float gain) { gainAfter = gain; }

    std::tuple<Objects...> objects;

private:
    template <class Object>
    static constexpr bool oversampled = requires (Object& o) { o.rebuildAt (0); };

    template <class F>
    void each (F&& f)
    {
        std::apply ([&f] (auto&... o) { (f (o), ...); }, objects);
    }

    void applyGain (float* x, int n) const
    {
        if (gainAfter == 1.0f)
            return;
        for (int i = 0; i < n; ++i)
            x[i] *= gainAfter;
    }

    float gainAfter = 1.0f;
};

// A preamp followed by a power amp, both oversampled objects of their own;
// the power amp takes Bias and Sag (setBias, setSag).
template <class Pre, class Power>
class ChannelPair final : public ChannelChain<Pre, Power>
{
public:
    Pre& pre = std::get<0> (this->objects);
    Power& power = std::get<1> (this->objects);
};

template <class Channel>
inline constexpr bool isChannelPair = false;
template <class Pre, class Power>
inline constexpr bool isChannelPair<ChannelPair<Pre, Power>> = true;

// A channel made of one oversampled object (a whole amplifier, or all the
// stages of a pedal).
template <class Object>
class ObjectChannel final : public ChannelChain<Object>
{
public:
    Object& object = std::get<0> (this->objects);
};
