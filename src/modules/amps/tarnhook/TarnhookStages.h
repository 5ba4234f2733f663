#pragma once

#include "dsp/filters/ModSZFilters.h"
#include "dsp/filters/SZFilters.h"
#include "modules/frame/FixedAnalogStage.h"
#include "modules/frame/KnobLinks.h"
#include "modules/frame/StageLaws.h"

// The Tarnhook tone-and-volume networks and the fixed interstage network:
// pot positions (0..1) and the bright switch stored by plain setters, turned
// by calc() into the networks' exact analogue polynomials (ascending powers
// of s), which the base converts at the stage's own rate and ramps in.

// Numerator b and denominator a of a tone stack of up to fifth order.
struct TarnhookToneStackAnalog
{
    double b[6];
    double a[6];
};

// What the Amp A and Amp B networks differ in.
struct TarnhookToneStackParts
{
    double midCapacitor;
    float (*bassTaper) (float);
};

namespace TarnhookDesigns
{
// Amps A and B: 250 pF treble, 100 kOhm slope, 100 nF bass and the mid
// capacitor into the bass and mid rheostats, output at the volume wiper
// below the treble wiper, 120 pF across the upper volume part while bright
// is on. Order 4 (3 with bright off).
TarnhookToneStackAnalog lowerTapToneStack (const TarnhookToneStackParts& parts, float bass, float middle, float treble,
                                            float volume, bool bright);
// Amp C: the treble track's tap tied to the bass rheostat's top, 6.8 nF
// from the track's bottom to ground, 330 pF treble; the form by the wiper's
// side of the tap. Order 5 (4 with bright off).
TarnhookToneStackAnalog tappedToneStack (float bass, float middle, float treble, float volume, bool bright);

// The network between the Vibrato channel's second and third triodes.
inline constexpr FixedAnalog<2> postSecondTube { { 1.0, 0.075933, 1.089e-7 }, { 0.0, 0.0033, 1.089e-7 } };
} // namespace TarnhookDesigns

namespace TarnhookParts
{
inline constexpr TarnhookToneStackParts ampA { 47.0e-9, StageLaws::audioTaper };
inline constexpr TarnhookToneStackParts ampB { 22.0e-9, StageLaws::base32Taper };
} // namespace TarnhookParts

// A tone stack on its design: the five values stored, the whole set
// computed at calc.
template <class Base, TarnhookToneStackAnalog (*design) (float, float, float, float, bool)>
class TarnhookToneStack : public Base
{
public:
    TarnhookToneStack() { this->reset(); }
    static constexpr StageKnobs chainKnobs { .tone = true };

    void setBass (float v) { bass = v; }
    void setMiddle (float v) { middle = v; }
    void setTreble (float v) { treble = v; }
    void setVolume (float v) { volume = v; }
    void setBrightOn (bool on) { bright = on; }

    void calc() override
    {
        auto h = design (bass, middle, treble, volume, bright);
        StageLaws::setAnalog (*this, h.a, h.b, Base::order);
    }

private:
    float bass = 0.0f, middle = 0.0f, treble = 0.0f, volume = 0.0f;
    bool bright = false;
};

namespace TarnhookDesigns
{
template <const TarnhookToneStackParts& parts>
TarnhookToneStackAnalog lowerTapToneStackOf (float bass, float middle, float treble, float volume, bool bright)
{
    return lowerTapToneStack (parts, bass, middle, treble, volume, bright);
}
} // namespace TarnhookDesigns

using TarnhookAToneStack = TarnhookToneStack<ModSZBase4y, TarnhookDesigns::lowerTapToneStackOf<TarnhookParts::ampA>>;
using TarnhookBToneStack = TarnhookToneStack<ModSZBase4y, TarnhookDesigns::lowerTapToneStackOf<TarnhookParts::ampB>>;
using TarnhookCToneStack = TarnhookToneStack<ModSZBase5y, TarnhookDesigns::tappedToneStack>;
using TarnhookAPostSecondTubeStage = FixedAnalogStage<SZBase2s, TarnhookDesigns::postSecondTube>;
// Amp B's interstage network is Amp A's.
using TarnhookBPostSecondTubeStage = TarnhookAPostSecondTubeStage;
