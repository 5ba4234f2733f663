#pragma once

#include "plugin/FloorModel.h"
#include "plugin/ModuleFactory.h"

#include <juce_core/juce_core.h>

#include <string>

// Short names for the kinds the floor tests use.
namespace FloorKinds
{
constexpr int amp = 106;      // Tessary Amp A
constexpr int drive = 300;    // Blues Overdrive
constexpr int delay = 1900;   // Digital Delay
constexpr int panner = 2101;  // Stereo Panner (always stereo)
constexpr int reverb = 2000;  // Room Reverb
constexpr int container = 2201;
} // namespace FloorKinds

// "Tessary Amp A,Blues Overdrive" for the modules of one floor.
inline std::string floorNames (FloorModel& floor)
{
    juce::StringArray names;
    for (int i = 0; i < floor.getModuleNum(); ++i)
        names.add (floor.getModule (i)->getName());
    return names.joinIntoString (",").toStdString();
}

inline std::string moduleName (int id)
{
    return getModuleNameFromId (id).toStdString();
}
