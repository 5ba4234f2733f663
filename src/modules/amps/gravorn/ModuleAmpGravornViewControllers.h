#pragma once

#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"

// The Gravorn panels: the role design of BrisanePanel (power 0, three
// channel buttons for parameter 1, the knobs from parameter 2 on, then
// oversampling) with the Gravorn faces and places.
class GravornPanel : public BrisanePanel
{
public:
    // The faces of the kinds.
    static Look gravornALook();
    static Look gravornBLook();
    static Look gravornCLook();

protected:
    using BrisanePanel::BrisanePanel;
};

using ModuleAmpGravornAViewController = AmpKindPanel<GravornPanel, ModuleAmpGravornAModel, GravornPanel::gravornALook>;
using ModuleAmpGravornBViewController = AmpKindPanel<GravornPanel, ModuleAmpGravornBModel, GravornPanel::gravornBLook>;
using ModuleAmpGravornCViewController = AmpKindPanel<GravornPanel, ModuleAmpGravornCModel, GravornPanel::gravornCLook>;
