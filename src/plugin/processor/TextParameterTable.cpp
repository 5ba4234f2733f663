/*
 * Keeps 28 editable texts beside two constant tables in the same order, one with each slot's fixed
 * name and one with its default. Reads and single writes share one range check, so an index
 * outside 0..27 never reaches an array. The constructor fills the texts through resetToDefaults,
 * which can be called again later to drop every edit.
 */
#include "plugin/processor/TextParameterTable.h"

namespace
{
// Slots 0 to 7 are live switches, 8 to 15 macro toggles, 16 to 27 macro parameters: index 18 is
// "MacroParameterName3", whose default is "3". Reordering one table means reordering the other.
const char* const textParameterNames[TextParameterTable::count] = {
    "LiveSwitchName1",     "LiveSwitchName2",     "LiveSwitchName3",      "LiveSwitchName4",      "LiveSwitchName5",
    "LiveSwitchName6",     "LiveSwitchName7",     "LiveSwitchName8",      "MacroToggleName1",     "MacroToggleName2",
    "MacroToggleName3",    "MacroToggleName4",    "MacroToggleName5",     "MacroToggleName6",     "MacroToggleName7",
    "MacroToggleName8",    "MacroParameterName1", "MacroParameterName2",  "MacroParameterName3",  "MacroParameterName4",
    "MacroParameterName5", "MacroParameterName6", "MacroParameterName7",  "MacroParameterName8",  "MacroParameterName9",
    "MacroParameterName10", "MacroParameterName11", "MacroParameterName12",
};

const char* const textParameterDefaults[TextParameterTable::count] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "1", "2", "3", "4", "5", "6",
    "7", "8", "Exp. 1", "Exp. 2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
};

bool inTable (int index)
{
    // The lower bound matters too: -1 cast to size_t would become a huge index.
    return index >= 0 && index < TextParameterTable::count;
}
} // namespace

void TextParameterTable::setTextParameter (int index, juce::String value)
{
    if (inTable (index))
        texts[(size_t) index] = std::move (value);
}

juce::String TextParameterTable::getTextParameter (int index)
{
    return inTable (index) ? texts[(size_t) index] : juce::String();
}

const char* TextParameterTable::getTextParameterName (int index)
{
    return inTable (index) ? textParameterNames[index] : "";
}

juce::String TextParameterTable::getDefaultTextParameter (int index)
{
    return inTable (index) ? juce::String (textParameterDefaults[index]) : juce::String();
}

void TextParameterTable::resetToDefaults()
{
    for (int i = 0; i < count; ++i)
        texts[(size_t) i] = textParameterDefaults[i];
}
