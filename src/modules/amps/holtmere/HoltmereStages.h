#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/DesignedStage.h"

// The filter stages of the Holtmere preamps and power amps: designs over the
// amp's knob settings (ascending powers of s), each handed over through
// StageLaws::setAnalog.
struct HoltmereSettings
{
    float normalVolume = 0.0f, boostVolume = 0.0f, boostLow = 0.0f, boostHigh = 0.0f, toneCut = 0.0f, master = 0.0f;
};

// The settings a stage's design reads.
enum HoltmereSetting : unsigned
{
    onNormalVolume = 1u,
    onBoostVolume = 2u,
    onToneStack = 4u,
    onToneCutMaster = 8u
};

template <class Base>
using HoltmereStage = DesignedStage<Base, HoltmereSettings>;

namespace HoltmereDesigns
{
using Design = HoltmereStage<SZBase1s>::Design;

// Amp A.
void normalVolumeA (const HoltmereSettings&, double* den, double* num);
void boostVolumeA (const HoltmereSettings&, double* den, double* num);
void toneStackA (const HoltmereSettings&, double* den, double* num);
// Fixed: blocks DC, about 0.27 through the mids, rising above 1 kHz.
void highShelfA (const HoltmereSettings&, double* den, double* num);
void toneCutMasterA (const HoltmereSettings&, double* den, double* num);

// Amp B: an order-1 normal volume network that does not invert, a tone stack
// whose unnormalised denominator follows both knobs.
void normalVolumeB (const HoltmereSettings&, double* den, double* num);
void boostVolumeB (const HoltmereSettings&, double* den, double* num);
void toneStackB (const HoltmereSettings&, double* den, double* num);
void toneCutMasterB (const HoltmereSettings&, double* den, double* num);

// Amp C.
void normalVolumeC (const HoltmereSettings&, double* den, double* num);
void boostVolumeC (const HoltmereSettings&, double* den, double* num);
void toneStackC (const HoltmereSettings&, double* den, double* num);
// Fixed, before the third tube: about 0.038 low, a zero near 4.8 kHz and a
// pole near 30.5 kHz.
void preThirdTubeC (const HoltmereSettings&, double* den, double* num);
void toneCutMasterC (const HoltmereSettings&, double* den, double* num);
} // namespace HoltmereDesigns
