#pragma once

#include "modules/fx/filters/hplp/ModuleFxHPLPFilterModel.h"
#include "modules/fx/frame/FxPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <array>

// The HPLP filter's panel: the two corner knobs side by side at the top, a
// column of four slope buttons below each (6 dB per octave at the top, 24 at
// the bottom), each column a radio group of its own.
class ModuleFxHPLPFilterViewController final : public FxPanel
{
public:
    ModuleFxHPLPFilterViewController (ModuleFxHPLPFilterModel* model, juce::Component* editor, const juce::String& name);

    Tolvex2StateButtonMI& getOnSwitch() { return onSwitch; }
    // Slope button k (slope index k) of the high-pass or the low-pass column.
    Tolvex2StateButton& getSlopeButton (bool highpass, int k) { return (highpass ? hpSlopes : lpSlopes)[(size_t) k]; }
    HPLPHighpassKnobMI& getHighpassKnob() { return hpKnob; }
    HPLPLowpassKnobMI& getLowpassKnob() { return lpKnob; }

private:
    Tolvex2StateButtonMI onSwitch;
    std::array<Tolvex2StateButton, HPLPFilterParameters::sections> hpSlopes, lpSlopes;
    HPLPHighpassKnobMI hpKnob;
    HPLPLowpassKnobMI lpKnob;
};
