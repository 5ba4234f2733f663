/*
 * Loads the tube curves, then passes each parameter change to the clean or drive chain in two
 * steps. pushParameter stores the value in the chain that owns it, and recomputeParameter rebuilds
 * the filter it affects, so the push has to come first.
 */
#include "modules/pedals/preamp/rovane_hb/RovaneHBPreamp.h"

#include "modules/frame/CurveSets.h"

RovaneHBPreamp::RovaneHBPreamp (const juce::File& folder) : ChannelPedal ("RovaneHBPreamp", RovaneHBParameters::table)
{
    const bool loaded = loadAll (folder, curves (firstTube, "RHB00TP1"), curves (secondTube, "RHB00TP2"),
                                 curves (thirdTube, "RHB00TP3"), curves (fourthTube, "RHB00TP4"));
    if (loaded)
    {
        clean.setCurves (firstTube);
        drive.setCurves (firstTube, secondTube, thirdTube, fourthTube);
    }
    finishConstruction (loaded);
}

void RovaneHBPreamp::pushParameter (int index, float value)
{
    using namespace RovaneHBParameters;
    switch (index)
    {
        case cleanLevel: clean.setCleanLevel (value); break;
        case driveGain: drive.setDriveGain (value); break;
        case driveLow: drive.setDriveLow (value); break;
        case driveHigh: drive.setDriveHigh (value); break;
        case driveLevel: drive.setDriveLevel (value); break;
        // Frame parameters such as dryWet have no stage in either chain, so nothing is passed on
        // here.
        default: break;
    }
}

// The playing channel only: the other takes its stored values when it is
// next prepared.
void RovaneHBPreamp::recomputeParameter (int index, int channelIndex)
{
    using namespace RovaneHBParameters;
    if (channelIndex == RovaneHBParameters::cleanChannel)
    {
        if (index == cleanLevel)
            clean.calcCleanVolume();
        return;
    }
    switch (index)
    {
        case driveGain: drive.calcGain(); break;
        // Low, High and Level sit in one network, so a change to one of them needs the whole set
        // of coefficients again.
        case driveLow:
        case driveHigh:
        case driveLevel: drive.calcToneStack(); break;
        default: break;
    }
}
