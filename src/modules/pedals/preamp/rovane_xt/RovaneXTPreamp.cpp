#include "modules/pedals/preamp/rovane_xt/RovaneXTPreamp.h"

namespace
{
template <class Chain>
void recompute (Chain& c, int index)
{
    using namespace RovaneXTParameters;
    switch (index)
    {
        case edge: c.calcEdge(); break;
        case gain: c.calcGain(); break;
        case low:
        case high:
        case level: c.calcToneStack(); break;
        default: break;
    }
}
} // namespace

RovaneXTPreamp::RovaneXTPreamp (const juce::File& folder) : ChannelPedal ("RovaneXTPreamp", RovaneXTParameters::table)
{
    const bool loaded = tables.load (folder);
    if (loaded)
    {
        clean.setCurves (tables.second, tables.third, tables.fourth);
        boost.setFirstCurve (tables.first);
        boost.setCurves (tables.second, tables.third, tables.fourth);
    }
    finishConstruction (loaded);
}

void RovaneXTPreamp::pushParameter (int index, float value)
{
    using namespace RovaneXTParameters;
    if (index == boostLevel)
    {
        // The boost object's stored value at once, whichever channel plays.
        boost.setBoostLevel (value);
        return;
    }
    const auto store = [index, value] (auto& c)
    {
        switch (index)
        {
            case edge: c.setEdge (value); break;
            case gain: c.setGain (value); break;
            case low: c.setLow (value); break;
            case high: c.setHigh (value); break;
            case level: c.setLevel (value); break;
            default: break;
        }
    };
    store (clean);
    store (boost);
}

// The playing channel only: the other takes its stored values when the
// frame next prepares it (a BoostLevel turned while the clean channel plays
// is heard the moment the boost comes in).
void RovaneXTPreamp::recomputeParameter (int index, int channelIndex)
{
    if (channelIndex == RovaneXTParameters::boostChannel)
    {
        if (index == RovaneXTParameters::boostLevel)
            boost.calcBoost();
        else
            recompute (boost, index);
    }
    else
    {
        recompute (clean, index);
    }
}
