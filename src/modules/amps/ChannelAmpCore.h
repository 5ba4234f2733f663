#pragma once

#include "modules/frame/KnobLinks.h"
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
    // Which parameter is which knob (-1: the family has no such knob).
    ChainKnobParameters knobs;
    int oversampling;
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

// The knobs of the layout reach an amplifier by its knob setters (setGain,
// setBass, ...) and its recalc of the knob.
template <const ChannelAmpLayout& layout>
struct ChannelAmpKnobs
{
    static constexpr FrameKnobTraits traits {};
    template <class Channel>
    static void push (Channel& c, int, int index, float v)
    {
        layout.knobs.push (c.object, index, v);
    }

    template <class Channel>
    static void recompute (Channel& c, int, int index)
    {
        if (const auto knob = layout.knobs.knobOf (index))
            c.object.recalc (*knob);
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
