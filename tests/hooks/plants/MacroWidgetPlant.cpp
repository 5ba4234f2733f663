// Refused: a widget with a macro menu is a MacroAssignable
// A panel widget with a macro index of its own beside the macro widgets'.
#include "modules/frame/ModulePanel.h"

class PlantedKnob : public ReportingSlider
{
public:
#ifdef PLANT
    int macroParameterIndex = 0;
#endif
};

class PlantedPanel : public ModulePanel
{
public:
    using ModulePanel::ModulePanel;
    void bindPlanted (PlantedKnob& knob) { setUpKnob (knob, 1, { 0, 0, 40, 40 }); }
};

void bindPlanted (PlantedPanel& panel, PlantedKnob& knob)
{
    panel.bindPlanted (knob);
}
