/*
 * Routes the pedal's parameters to four circuits, a normal and a biased one in each of two
 * channels. A knob change takes two steps: pushParameter stores the value in all four circuits,
 * then recomputeParameter turns the stored values into filter coefficients for one channel. Bias
 * skips both steps and reaches a channel as its blend. The constructor hands out the curves, if
 * they loaded, before it finishes construction.
 */
#include "modules/pedals/preamp/rovane_td/RovaneTDPreamp.h"

namespace
{
// Every circuit of both channels, normal first.
template <class F>
void eachCircuit (RovaneTDPreamp& p, F&& f)
{
    f (p.channelZero.normal);
    f (p.channelZero.biased);
    f (p.channelOne.normal);
    f (p.channelOne.biased);
}

template <class Channel>
void recompute (Channel& c, int index)
{
    using namespace RovaneTDParameters;
    // Low, High and Level share one tone stack, so a change to one of them recalculates the whole
    // stack, while Gain touches the drive alone.
    if (index == gain)
    {
        c.normal.calcGain();
        c.biased.calcGain();
    }
    else if (index == low || index == high || index == level)
    {
        c.normal.calcToneStack();
        c.biased.calcToneStack();
    }
}
} // namespace

RovaneTDPreamp::RovaneTDPreamp (const juce::File& folder) : ChannelPedalOf ("RovaneTDPreamp", RovaneTDParameters::table)
{
    const bool loaded = tables.load (folder);
    if (loaded)
    {
        channelZero.normal.setCurves (tables.tube, tables.tube);
        channelZero.biased.setCurves (tables.biasTube, tables.biasTube);
        channelOne.normal.setCurves (tables.tube, tables.tube);
        channelOne.biased.setCurves (tables.biasTube, tables.biasTube);
    }
    finishConstruction (loaded);
}

void RovaneTDPreamp::pushParameter (int index, float value)
{
    using namespace RovaneTDParameters;
    switch (index)
    {
        case gain: eachCircuit (*this, [value] (auto& c) { c.setGain (value); }); break;
        case low: eachCircuit (*this, [value] (auto& c) { c.setLow (value); }); break;
        case high: eachCircuit (*this, [value] (auto& c) { c.setHigh (value); }); break;
        case level: eachCircuit (*this, [value] (auto& c) { c.setLevel (value); }); break;
        // Bias ends here without being stored; applyLiveParameters reads it from the parameter
        // itself.
        default: break;
    }
}

// The playing channel only: the other takes its stored values when it is
// next prepared.
void RovaneTDPreamp::recomputeParameter (int index, int channelIndex)
{
    if (channelIndex == 1)
        recompute (channelOne, index);
    else
        recompute (channelZero, index);
}

// Bias glides from a block start, in both channels alike.
void RovaneTDPreamp::applyLiveParameters (int channelIndex)
{
    const float blend = getParameter (RovaneTDParameters::bias);
    if (channelIndex == 1)
        channelOne.setBlend (blend);
    else
        channelZero.setBlend (blend);
}
