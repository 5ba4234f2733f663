#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/DesignedStage.h"

// The filter stages of the Volmund preamps and power amps. Every stage keeps
// a copy of the settings it depends on (voicing, mode switch, pots) and, in
// calc(), turns them into an analogue transfer function by its design.
struct VolmundStageSettings
{
    int channel = 0;   // voicing 0..2
    bool mode = false; // bold, thick or bright, by amp
    float gain = 0.0f, master = 0.0f, low = 0.0f, mid = 0.0f, high = 0.0f, presence = 0.0f;
};

// Ascending powers of s, denominator first; unused high coefficients stay 0.
using VolmundDesign = void (*) (const VolmundStageSettings&, double* den, double* num);

// The settings a stage's design reads: a change of one recomputes the stages
// that read it.
enum VolmundSetting : unsigned
{
    onChannel = 1u,
    onMode = 2u,
    onGain = 4u,
    onTone = 8u,
    onMaster = 16u,
    onPresence = 32u
};

template <class Base>
using VolmundStage = DesignedStage<Base, VolmundStageSettings>;

using VolmundFixed1 = VolmundStage<SZBase1s>;
using VolmundFixed2 = VolmundStage<SZBase2s>;
using VolmundFixed3 = VolmundStage<SZBase3s>;
using VolmundRamped1 = VolmundStage<ModSZBase1y>;
using VolmundRamped2 = VolmundStage<ModSZBase2y>;
using VolmundRamped3 = VolmundStage<ModSZBase3y>;
using VolmundRamped4 = VolmundStage<ModSZBase4y>;

// The designs, by amp (1 A, 2 B, 3 C) and stage.
namespace VolmundDesigns
{
void aPreFirstTube (const VolmundStageSettings&, double*, double*);
void aToneStack (const VolmundStageSettings&, double*, double*);
void aGain (const VolmundStageSettings&, double*, double*);
void aPreSecondTube (const VolmundStageSettings&, double*, double*);
void aPostSecondTube (const VolmundStageSettings&, double*, double*);
void aMasterBold (const VolmundStageSettings&, double*, double*);
void aPreFourthTube (const VolmundStageSettings&, double*, double*);
void aPostFourthTube (const VolmundStageSettings&, double*, double*);
void sendLevel (const VolmundStageSettings&, double*, double*);

void bPreFirstTubeThick (const VolmundStageSettings&, double*, double*);
void bGain (const VolmundStageSettings&, double*, double*);
void bPreSecondTube (const VolmundStageSettings&, double*, double*);
void bToneStack (const VolmundStageSettings&, double*, double*);
void bPostToneStack (const VolmundStageSettings&, double*, double*);
void bPreThirdTube (const VolmundStageSettings&, double*, double*);
void bPostThirdTube (const VolmundStageSettings&, double*, double*);
void bPreFourthTubeThick (const VolmundStageSettings&, double*, double*);
void bMaster (const VolmundStageSettings&, double*, double*);

void cPreFirstTube (const VolmundStageSettings&, double*, double*);
void cToneStack (const VolmundStageSettings&, double*, double*);
void cPostToneStack (const VolmundStageSettings&, double*, double*);
void cPreSecondTube (const VolmundStageSettings&, double*, double*);
void cPostSecondTube (const VolmundStageSettings&, double*, double*);
void cGain (const VolmundStageSettings&, double*, double*);
void cPreThirdTube (const VolmundStageSettings&, double*, double*);
void cPostThirdTube (const VolmundStageSettings&, double*, double*);
void cPreFourthTubeBright (const VolmundStageSettings&, double*, double*);
void cPostFourthTube (const VolmundStageSettings&, double*, double*);
void cPostFifthTube (const VolmundStageSettings&, double*, double*);
void cPreSixthTube (const VolmundStageSettings&, double*, double*);
void cMaster (const VolmundStageSettings&, double*, double*);
void cSendLevel (const VolmundStageSettings&, double*, double*);

// Power amps: amp 1..3.
void outputStage (const VolmundStageSettings&, double*, double*);
void prePhaseInverterAB (const VolmundStageSettings&, double*, double*);
void prePhaseInverterC (const VolmundStageSettings&, double*, double*);
void postPresenceAB (const VolmundStageSettings&, double*, double*);
void postPresenceC (const VolmundStageSettings&, double*, double*);
void presenceA (const VolmundStageSettings&, double*, double*);
void presenceB (const VolmundStageSettings&, double*, double*);
void presenceC (const VolmundStageSettings&, double*, double*);
} // namespace VolmundDesigns
