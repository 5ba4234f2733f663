#pragma once

#include "modules/frame/ModuleFrame.h"

#include <tuple>
#include <utility>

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

template <const ChannelAmpLayout& layout, class... Amplifiers>
class ChannelAmpCore : public ModuleFrame
{
public:
    ChannelAmpCore() : ModuleFrame (layout.frameConfig(), layout.parameters)
    {
        name = layout.processingName;
        finishConstruction (true);
    }
    ~ChannelAmpCore() override { stopService(); }

    // An amplifier, for tests.
    template <int index>
    auto& amplifier()
    {
        return std::get<index> (channels).object;
    }

protected:
    int numChannels() const override { return (int) sizeof...(Amplifiers); }
    FrameChannel& channel (int index) override
    {
        FrameChannel* found = &std::get<0> (channels);
        forEachChannel (
            [index, &found] (auto& c, int i)
            {
                if (i == index)
                    found = &c;
            });
        return *found;
    }

    void pushParameter (int index, float v) override
    {
        forEachChannel (
            [index, v] (auto& c, int)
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
                {
                    if constexpr (requires { a.setPresence (v); })
                        a.setPresence (v);
                }
            });
    }

    void recomputeParameter (int index, int channelIndex) override
    {
        forEachChannel (
            [index, channelIndex] (auto& c, int i)
            {
                if (i != channelIndex)
                    return;
                auto& a = c.object;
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
            });
    }

private:
    template <class F>
    void forEachChannel (F&& f)
    {
        [this, &f]<size_t... i> (std::index_sequence<i...>) { (f (std::get<i> (channels), (int) i), ...); }(
            std::index_sequence_for<Amplifiers...> {});
    }

    std::tuple<ObjectChannel<Amplifiers>...> channels;
};
