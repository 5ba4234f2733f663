#pragma once

#include "modules/amps/brisane/ModuleAmpBrisaneViewControllers.h"
#include "modules/amps/gravorn/ModuleAmpGravornModels.h"

// The Gravorn panels: the role design of BrisanePanel (power 0, three
// channel buttons for parameter 1, the knobs from parameter 2 on, then
// oversampling) with the Gravorn faces and places.
class GravornPanel : public BrisanePanel
{
public:
    static Look lookOf (int kindId);

protected:
    using BrisanePanel::BrisanePanel;
};

using ModuleAmpGravornAViewController = AmpKindPanel<GravornPanel, ModuleAmpGravornAModel, 118>;
using ModuleAmpGravornBViewController = AmpKindPanel<GravornPanel, ModuleAmpGravornBModel, 119>;
using ModuleAmpGravornCViewController = AmpKindPanel<GravornPanel, ModuleAmpGravornCModel, 120>;
