// Refused: a line that tunes a smoother is a ModulatingDelaySmoothed
// A delay line with a smoother of its own beside the family's smoothed lines.
#include "modules/fx/delay/DelayCore.h"

#include <array>

class PlantedLine : public ModulatingDelayLine
{
public:
#ifdef PLANT
    void tuneSmoother() {}
#endif
};

class PlantedCircuit : public CircuitStages<PlantedCircuit>
{
public:
    static constexpr const char* dspName = "PlantedCircuit";
    using Line = PlantedLine;
    static constexpr DelayCircuitTraits traits {};

    void setFixed() {}
    std::array<ModuleBase*, 0> stages() { return {}; }
};

static_assert (sizeof (DelayCore<PlantedCircuit>) > 0);
