#pragma once

#include "modules/frame/ModuleFrame.h"

#include <type_traits>

// Three channels on the module frame, each a whole oversampled amplifier (a
// one-object channel), no warm-up and computed curves. The knobs reach every
// channel's setters; only the playing channel recomputes, the others when
// they are switched to. A family gives its parameter table, the wet gains
// around the channels and the three amplifiers.
struct ThreeChannelAmpLayout
{
    const char* processingName;
    int count;
    const char* const* names;
    const float* defaults;
    // Parameter indices; -1: the family has no such knob.
    int gain, low, mid, high, presence, master, oversampling;
    float wetInputGain, wetOutputGain;

    ModuleFrameConfig frameConfig() const
    {
        ModuleFrameConfig c;
        c.warmUp = false;
        c.onParameter = 0;
        c.channelParameter = 1;
        c.oversamplingParameter = oversampling;
        c.wetInputGain = wetInputGain;
        c.wetOutputGain = wetOutputGain;
        return c;
    }
};

template <const ThreeChannelAmpLayout& layout, class Channel0, class Channel1, class Channel2>
class ThreeChannelAmpCore : public ModuleFrame
{
public:
    ThreeChannelAmpCore() : ModuleFrame (layout.frameConfig(), layout.count)
    {
        name = layout.processingName;
        finishConstruction (true);
    }
    ~ThreeChannelAmpCore() override { stopService(); }

    float getDefaultParameter (int index) override
    {
        return index >= 0 && index < layout.count ? layout.defaults[index] : 0.0f;
    }
    const char* getParameterName (int index) override
    {
        return index >= 0 && index < layout.count ? layout.names[index] : "";
    }

    // The amplifiers, for tests.
    Channel0& amplifier0() { return channel0.object; }
    Channel1& amplifier1() { return channel1.object; }
    Channel2& amplifier2() { return channel2.object; }

protected:
    int numChannels() const override { return 3; }
    FrameChannel& channel (int index) override
    {
        if (index == 2)
            return channel2;
        if (index == 1)
            return channel1;
        return channel0;
    }

    void pushParameter (int index, float v) override
    {
        forEachAmplifier (
            [index, v] (auto& a)
            {
                if (index == layout.gain)
                    a.setGain (v);
                else if (index == layout.low)
                    a.setLow (v);
                else if (index == layout.mid)
                    a.setMid (v);
                else if (index == layout.high)
                    a.setHigh (v);
                else if (index == layout.master)
                    a.setMaster (v);
                else if (index == layout.presence)
                {
                    if constexpr (requires { a.setPresence (v); })
                        a.setPresence (v);
                }
            });
    }

    void recomputeParameter (int index, int channelIndex) override
    {
        const auto recompute = [index] (auto& a)
        {
            if (index == layout.gain)
                a.calcGain();
            else if (index == layout.low || index == layout.mid || index == layout.high)
                a.calcToneStack();
            else if (index == layout.master)
                a.calcMaster();
            else if (index == layout.presence)
            {
                if constexpr (requires { a.calcPresence(); })
                    a.calcPresence();
            }
        };
        if (channelIndex == 2)
            recompute (channel2.object);
        else if (channelIndex == 1)
            recompute (channel1.object);
        else
            recompute (channel0.object);
    }

private:
    template <class F>
    void forEachAmplifier (F&& f)
    {
        f (channel0.object);
        f (channel1.object);
        f (channel2.object);
    }

    ObjectChannel<Channel0> channel0;
    ObjectChannel<Channel1> channel1;
    ObjectChannel<Channel2> channel2;
};
