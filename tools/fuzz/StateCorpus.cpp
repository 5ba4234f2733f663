/*
 * Turns a table of named setups into seed files: each entry's callback configures its own newly
 * built processor, whose saved state goes to the entry's name plus ".state" in the folder given on
 * the command line. A further seed needs only a further table entry. The exit code is 2 for a
 * wrong argument count, 1 at the first file that cannot be written and 0 otherwise.
 */
#include "plugin/processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>

// Writes real host state chunks into a folder, as seeds for the state fuzzer:
// qorbit_state_corpus <folder>
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qorbit_state_corpus <folder>\n";
        return 2;
    }
    // Declared before the processors so that it outlives them: JUCE has to be running while they
    // are built and destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory; getChildFile takes an
    // absolute path as it stands.
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    out.createDirectory();
    juce::TemporaryFile presets;

    using Setup = std::function<void (QuorvelOneV2PluginAudioProcessor&)>;
    const std::pair<const char*, Setup> states[] = {
        { "default", [] (QuorvelOneV2PluginAudioProcessor&) {} },
        { "modules",
          [] (QuorvelOneV2PluginAudioProcessor& p) {
              for (int id : { 300, 106, 200, 1900, 2000, 2101 })
                  p.getMainFloor().addModule (0, id, nullptr);
              p.getMainFloor().getModule (1)->liveSwitches().set (2, true);
              p.getPresetSession().setCurrentPresetPath ("Live/Set 1.tqorbp");
          } },
        { "container",
          [] (QuorvelOneV2PluginAudioProcessor& p) {
              auto& floor = p.getMainFloor();
              floor.addModule (0, 300, nullptr);
              floor.addModule (0, 2201, nullptr)->setParameter (1, 1.0f);
              floor.addModule (1, 106, nullptr);
              floor.addModule (2, 1300, nullptr);
              floor.addModule (2, 2101, nullptr);
          } },
        { "settings",
          [] (QuorvelOneV2PluginAudioProcessor& p) {
              // Stepping by 37 modulo 100 gives the 29 indices 29 different values from 0 to 0.99:
              // index 3 gets 111 % 100 = 11, so 0.11.
              for (int i = 0; i < 29; ++i)
                  p.getHostParameters().setParameterNotifyingHostFromIndex (i, (float) ((i * 37) % 100) / 100.0f);
              // Angle brackets, an ampersand, quotes and bytes beyond ASCII put text into the
              // chunk that needs escaping or encoding.
              for (int i = 0; i < TextParameterTable::count; ++i)
                  p.getTextParameters().setTextParameter (i, "Name <" + juce::String (i) + "> & \"\xc3\xa9\"");
              p.getControls().setLockInputChannel (true);
              auto& midi = p.getMidiControl().getMapping();
              midi.setProgramChangeType (1);
              midi.setProgramPerBank (4);
              // The differing moduli vary the fields independently: slot 5 gets true, 5, 15 and 1.
              for (int slot = 0; slot < MidiMapping::numSlots; ++slot)
                  midi.assignments.set (slot, { slot % 5 == 0, slot % 17, slot * 3, slot % 4 });
              p.getPresetSession().setMidiSettingFilePath (juce::File ("/nonexistent/pedals.qvormidisetting"));
              p.getMainFloor().addModule (0, 4242, nullptr);
          } },
    };
    for (const auto& [name, setup] : states)
    {
        // Built anew in each pass, so nothing set by one entry reaches the next chunk.
        QuorvelOneV2PluginAudioProcessor processor (presets.getFile());
        setup (processor);
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        if (! out.getChildFile (juce::String (name) + ".state").replaceWithData (chunk.getData(), chunk.getSize()))
            return 1;
    }
    return 0;
}
