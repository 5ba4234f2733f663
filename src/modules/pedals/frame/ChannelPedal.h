#pragma once

#include "modules/frame/ParameterTable.h"
#include "modules/pedals/frame/PedalFrame.h"

#include <array>
#include <cstddef>
#include <tuple>

// The parameters of a pedal with channels (the second generation's preamps):
// on, input volume, the channel selector "ChannelType" at 2, the kind's
// knobs, then DryWet and Oversampling.
namespace ChannelPedalParameters
{
inline constexpr int onBypass = PedalLayout::onBypass;
inline constexpr int inputVolume = PedalLayout::inputVolume;
inline constexpr int channelType = 2;
inline constexpr int firstKnob = 3;

// A pedal of `count` parameters: its chains warmed up before they are
// heard, also after a clear from outside.
constexpr PedalLayout layoutOf (int count)
{
    return { count - 2, count - 1, channelType, true };
}

// Channel k of n stored as k / (n - 1); "ChannelType" in the state as k.
constexpr ParameterRow channelRow (int channels)
{
    return { "ChannelType", 0.0f, ParameterRow::Kind::stepped, channels - 1 };
}

// Two channels on a switch, off (channel 0) by default: stored as
// "true" / "false" in the state.
constexpr ParameterRow switchRow (const char* name)
{
    return { name, 0.0f, ParameterRow::Kind::onSwitch };
}

// A kind's rows: its channel selector and its knobs in index order.
template <std::size_t N>
constexpr std::array<ParameterRow, N + 5> rowsWith (const ParameterRow& selector, const ParameterRow (&knobs)[N])
{
    std::array<ParameterRow, N + 5> rows { FrameRows::onBypass, ParameterRow { "InputVolume", 0.5f }, selector };
    for (std::size_t i = 0; i < N; ++i)
        rows[firstKnob + i] = knobs[i];
    rows[N + 3] = { "DryWet", 1.0f };
    rows[N + 4] = FrameRows::oversampling;
    return rows;
}

// A kind's rows: its channel count ("ChannelType") and its knobs in index order.
template <std::size_t N>
constexpr std::array<ParameterRow, N + 5> rowsWith (int channels, const ParameterRow (&knobs)[N])
{
    return rowsWith (channelRow (channels), knobs);
}
} // namespace ChannelPedalParameters

// A pedal with channels: the pedal frame around its channels, channel k the
// k-th. The frame switches them: the service timer prepares and warms up
// the new channel while the old one sounds, the audio thread then
// crossfades over the rate band's length; a switch during a crossfade waits
// for its end, and without curves no channel ever runs. A kind routes its
// knobs (pushParameter, recomputeParameter), reads its curves and ends its
// constructor with finishConstruction.
template <class... Channels>
class ChannelPedalOf : public PedalFrame
{
public:
    static constexpr int channelCount = (int) sizeof...(Channels);

    // table: the kind's rows (ChannelPedalParameters::rowsWith).
    ChannelPedalOf (const char* coreName, const ParameterTable& table)
        : PedalFrame (ChannelPedalParameters::layoutOf (table.size()), table)
    {
        name = coreName;
    }

    // Channel K.
    template <int K>
    auto& channelObject()
    {
        return std::get<K> (channels);
    }

protected:
    int numChannels() const override { return channelCount; }
    // An index outside the channels plays the first.
    FrameChannel& channel (int index) override { return channelAt<0> (index); }

private:
    template <int K>
    FrameChannel& channelAt (int index)
    {
        if constexpr (K + 1 < channelCount)
            if (index != K)
                return channelAt<K + 1> (index);
        if (index != K)
            return std::get<0> (channels);
        return std::get<K> (channels);
    }

    std::tuple<Channels...> channels;
};

// A pedal whose channels are one object each (each the whole circuit of its
// channel, an OversampledChain): one ObjectChannel per object.
template <class... Objects>
class ChannelPedal : public ChannelPedalOf<ObjectChannel<Objects>...>
{
public:
    ChannelPedal (const char* coreName, const ParameterTable& table)
        : ChannelPedalOf<ObjectChannel<Objects>...> (coreName, table)
    {
    }

    // The object of channel K.
    template <int K>
    auto& object()
    {
        return this->template channelObject<K>().object;
    }
};
