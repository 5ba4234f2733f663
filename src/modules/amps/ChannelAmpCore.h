#pragma once

#include "modules/frame/MultiChannelCore.h"

// Channels on the module frame, each a whole oversampled amplifier (a
// one-object channel), no warm-up and computed curves. The knobs reach every
// channel's setters; only the playing channel recomputes, the others when
// they are switched to. A family gives its parameter table, the wet gains
// around the channels and the amplifiers.
struct ChannelAmpLayout
{
    const char* processingName;
    const ParameterTable& parameters;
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

// What the knobs of the layout reach in an amplifier.
template <const ChannelAmpLayout& layout>
struct ChannelAmpKnobs
{
    static constexpr FrameKnobTraits traits {};
    template <class Channel>
    static void push (Channel& c, int, int index, float v)
    {
        auto& a = c.object;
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
            a.setPresence (v);
    }

    template <class Channel>
    static void recompute (Channel& c, int, int index)
    {
        auto& a = c.object;
        if (index == layout.gain)
            a.calcGain();
        else if (index == layout.low || index == layout.mid || index == layout.high)
            a.calcToneStack();
        else if (index == layout.master)
            a.calcMaster();
        else if (index == layout.presence)
            a.calcPresence();
    }
};

template <const ChannelAmpLayout& layout, class... Amplifiers>
class ChannelAmpCore
    : public MultiChannelCore<ChannelAmpKnobs<layout>, NoCurveFiles, ObjectChannel<Amplifiers>...>
{
public:
    ChannelAmpCore() : ChannelAmpCore::MultiChannelCore (layout.frameConfig(), layout.parameters, layout.processingName)
    {
    }

    // An amplifier, for tests.
    template <int index>
    auto& amplifier()
    {
        return this->template channelAt<index>().object;
    }
};
