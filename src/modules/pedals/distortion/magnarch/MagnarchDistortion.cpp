/*
 * Binds the three channel chains to the pedal frame. The constructor loads two shared curves and
 * hands them to the chains; after that a knob takes two steps, pushParameter storing its value in
 * all three chains and recomputeParameter rebuilding coefficients in one. Both steps end in
 * templates that turn a parameter index into a chain call.
 */
#include "modules/pedals/distortion/magnarch/MagnarchDistortion.h"

#include "modules/frame/CurveSets.h"

MagnarchDistortion::MagnarchDistortion (const juce::File& folder)
    : PedalFrame (MagnarchParameters::layout, MagnarchParameters::table)
{
    name = "MagnarchDistortion";
    const bool loaded = loadAll (folder, curves (firstCurve, "MQD00D1"), curves (secondCurve, "MQD00D2"));
    if (loaded)
    {
        drive.object.useCurve (firstCurve);
        governor.object.useCurve (firstCurve);
        shred.object.useCurve (secondCurve);
    }
    finishConstruction (loaded);
}

// Indices other than 1 and 2 fall back to the first channel; recomputeParameter makes the same
// choice, so the two must change together.
FrameChannel& MagnarchDistortion::channel (int index)
{
    if (index == 1)
        return governor;
    if (index == 2)
        return shred;
    return drive;
}

namespace
{
template <class Chain>
void push (Chain& chain, int index, float value)
{
    using namespace MagnarchParameters;
    switch (index)
    {
        case gain: chain.setGain (value); break;
        case low: chain.setLow (value); break;
        case mid: chain.setMid (value); break;
        case high: chain.setHigh (value); break;
        case level: chain.setLevel (value); break;
        default: break;
    }
}

template <class Chain>
void recompute (Chain& chain, int index)
{
    using namespace MagnarchParameters;
    switch (index)
    {
        case gain: chain.calcGain(); break;
        // Low, Mid and High share one recalculation, since a tone stack's coefficients mix its
        // pots; the stored values of the other two are read again.
        case low:
        case mid:
        case high: chain.calcToneStack(); break;
        case level: chain.calcLevel(); break;
        default: break;
    }
}
} // namespace

void MagnarchDistortion::pushParameter (int index, float value)
{
    push (drive.object, index, value);
    push (governor.object, index, value);
    push (shred.object, index, value);
}

// The playing chain only: the others take their stored values when they are
// next prepared.
void MagnarchDistortion::recomputeParameter (int index, int channelIndex)
{
    if (channelIndex == 1)
        recompute (governor.object, index);
    else if (channelIndex == 2)
        recompute (shred.object, index);
    else
        recompute (drive.object, index);
}
