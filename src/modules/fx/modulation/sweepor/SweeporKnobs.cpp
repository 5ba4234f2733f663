#include "modules/fx/modulation/sweepor/SweeporKnobs.h"

namespace
{
juce::String lfoModeText (int index)
{
    static const char* const texts[] { "SINE", "SQUARE", "TRIANGLE", "RAMP UP", "RAMP DOWN" };
    return index >= 0 && index < 5 ? texts[index] : "";
}

juce::String filterTypeText (int index)
{
    static const char* const texts[] { "LOWPASS", "HIGHPASS", "BANDPASS", "NOTCH" };
    return index >= 0 && index < 4 ? texts[index] : "";
}
} // namespace

namespace SweeporKnobRows
{
// The intervals as the panel's ranges give them: the top step lands just
// under 1, where the step still rounds to the last.
const IndexKnobRow lfoMode { 4, 0.24999937415122986f, lfoModeText };
const IndexKnobRow filterType { 3, 0.33333221077919006f, filterTypeText };
} // namespace SweeporKnobRows
