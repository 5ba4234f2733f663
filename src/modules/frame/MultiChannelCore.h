#pragma once

#include "modules/frame/ModuleFrame.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// The curves of a core that computes them: no files to read.
struct NoCurveFiles
{
    bool load (const juce::File&) { return true; }
    template <class Channel>
    void giveTo (Channel&, int) const
    {
    }
};

// What a family's Knobs have beyond what all Knobs give, declared by name
// (see MultiChannelCore): a misspelt field does not compile.
struct FrameKnobTraits
{
    bool live = false;
};

// A core of one or more channels on the module frame (channel pairs of a
// preamp and a power amp, or one-object channels): the routing, the knobs
// pushed to every channel, a recompute in the playing channel only, the live
// parameters and the curves handed to every channel. The frame does the
// crossfade and the per-channel rebuilds. A family says only what differs:
//
// Knobs (what a parameter reaches, static members)
//   traits                a FrameKnobTraits naming its optional hooks ({}
//                         for none); one declared and not defined, or defined
//                         and not declared, does not compile
//   push (channel, channelIndex, parameter, value)
//                         the stored values of a channel's objects take it
//   recompute (channel, channelIndex, parameter)
//                         the stages of the playing channel that read it
//   live (channel, core)  .live = true: values that act without a recompute,
//                         after Bias and Sag (the table's rows of those
//                         names reach the playing channel pair's power amp)
// Curves (what the channels read, built from the core's curve arguments)
//   load (folder)         every set, in reading order; false at the first
//                         missing or refused one (the module then passes its
//                         input through)
//   giveTo (channel, channelIndex)
//                         after a full load
//   or NoCurveFiles: no folder, never short of its curves.
// A channel's index reaches them as a std::integral_constant (an int to a
// family that takes one), so that channels of other types may be told apart
// at compile time.
template <class Knobs, class Curves, class... Channels>
class MultiChannelCore : public ModuleFrame
{
public:
    static constexpr int channelCount = (int) sizeof...(Channels);

    // A core whose curves are files, read from the folder.
    template <class... CurveArguments>
    MultiChannelCore (const ModuleFrameConfig& frameConfig, const ParameterTable& table, const char* coreName,
                      const juce::File& folder, CurveArguments&&... curveArguments)
        : ModuleFrame (frameConfig, table),
          biasParameter (table.indexOf (FrameRows::bias.name)),
          sagParameter (table.indexOf (FrameRows::sag.name)),
          curveSet (std::forward<CurveArguments> (curveArguments)...)
    {
        name = coreName;
        const bool loaded = curveSet.load (folder);
        if (loaded)
            forEachChannel ([this] (auto& c, auto index) { curveSet.giveTo (c, index); });
        finishConstruction (loaded);
    }

    // A core whose curves are computed.
    MultiChannelCore (const ModuleFrameConfig& frameConfig, const ParameterTable& table, const char* coreName)
        requires std::is_same_v<Curves, NoCurveFiles>
        : ModuleFrame (frameConfig, table),
          biasParameter (table.indexOf (FrameRows::bias.name)),
          sagParameter (table.indexOf (FrameRows::sag.name))
    {
        name = coreName;
        finishConstruction (true);
    }

    ~MultiChannelCore() override { stopService(); }

    // A channel by its index, for the family and its tests.
    template <std::size_t index>
    auto& channelAt()
    {
        return std::get<index> (channels);
    }

protected:
    int numChannels() const final { return channelCount; }
    // Outside the channels: the first.
    FrameChannel& channel (int index) final
    {
        FrameChannel* found = &std::get<0> (channels);
        withChannel (index, [&found] (auto& c, int) { found = &c; });
        return *found;
    }

    void pushParameter (int index, float value) final
    {
        forEachChannel ([index, value] (auto& c, auto channelIndex) { Knobs::push (c, channelIndex, index, value); });
    }

    void recomputeParameter (int index, int channelIndex) final
    {
        withChannel (channelIndex, [index] (auto& c, auto i) { Knobs::recompute (c, i, index); });
    }

    void applyLiveParameters (int channelIndex) final
    {
        withChannel (channelIndex,
                     [this] (auto& c, int)
                     {
                         if constexpr (isChannelPair<std::remove_cvref_t<decltype (c)>>)
                         {
                             static_assert (requires { c.power.setBias (0.0f); c.power.setSag (0.0f); },
                                            "a channel pair's power amp takes Bias and Sag (setBias, setSag)");
                             if (biasParameter >= 0 && sagParameter >= 0)
                             {
                                 c.power.setBias (getParameter (biasParameter));
                                 c.power.setSag (getParameter (sagParameter));
                             }
                         }
                         static_assert (Knobs::traits.live == requires { Knobs::live (c, *this); },
                                        "live (channel, core): declared in the Knobs' traits and defined, or neither");
                         if constexpr (Knobs::traits.live)
                             Knobs::live (c, *this);
                     });
    }

    template <class F>
    void forEachChannel (F&& f)
    {
        [this, &f]<std::size_t... i> (std::index_sequence<i...>)
        { (f (std::get<i> (channels), std::integral_constant<int, (int) i> {}), ...); }(
            std::index_sequence_for<Channels...> {});
    }

    // Nothing for an index outside the channels.
    template <class F>
    void withChannel (int index, F&& f)
    {
        forEachChannel (
            [index, &f] (auto& c, auto i)
            {
                if (i == index)
                    f (c, i);
            });
    }

private:
    // The table's Bias and Sag; -1: none.
    const int biasParameter, sagParameter;
    // Before the channels, which hold on to them.
    Curves curveSet;
    std::tuple<Channels...> channels;
};
