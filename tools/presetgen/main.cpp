// Writes the factory presets, as the plug-in itself writes them, into a
// folder laid out like the shared "Default Presets/QuorvelOrbit" folder:
// qorbit_presetgen <folder>
#include "FactoryPresetCatalogue.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qorbit_presetgen <folder>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    return FactoryPresetCatalogue::writeAll (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])) ? 0 : 1;
}
