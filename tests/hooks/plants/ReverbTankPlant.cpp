// Refused: process (x, w, n): declared in the tank's traits and defined, or neither
// A reverb tank whose traits declare mono runs, with the hook misspelt.
#include "modules/fx/reverb/ReverbCore.h"

struct PlantedTank
{
    static constexpr const char* dspName = "PlantedTank";
    static constexpr ReverbTankTraits traits { .monoRuns = true };
    double process (double x) { return x; }
#ifdef PLANT
    void proces (const double*, double*, int) {}
#else
    void process (const double*, double*, int) {}
#endif
};

static_assert (sizeof (ReverbCore<PlantedTank>) > 0);
