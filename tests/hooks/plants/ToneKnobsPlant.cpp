// Refused: a tone stack's setters: setBass, setMiddle, setTreble or setLow, setMid, setHigh
// A tone stack with one of its three setters misspelt.
#include "modules/frame/KnobLinks.h"

struct PlantedToneStack
{
    void setBass (float) {}
#ifdef PLANT
    void setMidle (float) {}
#else
    void setMiddle (float) {}
#endif
    void setTreble (float) {}
};

void turnPlanted (PlantedToneStack& stack)
{
    setToneKnobs (stack, 0.25f, 0.5f, 0.75f);
}
