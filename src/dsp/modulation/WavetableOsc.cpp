#include "dsp/modulation/WavetableOsc.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;

float tableX (int k)
{
    return (float) k / (float) WavetableOscBase::tableSize;
}

// The unipolar triangle: 0 at x = 0, 1 at x = 0.5.
float triangle (float x)
{
    return x < 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
}

// Raised cosine of one cycle, shifted by offset cycles.
void fillRaisedCosine (WavetableOscBase::Table& table, float offset)
{
    for (int k = 0; k < WavetableOscBase::tableSize; ++k)
        table[(size_t) k] = 0.5f + 0.5f * std::cos (twoPi * (tableX (k) + offset));
}

void fillRaisedSine (WavetableOscBase::Table& table)
{
    for (int k = 0; k < WavetableOscBase::tableSize; ++k)
        table[(size_t) k] = 0.5f + 0.5f * std::sin (twoPi * tableX (k));
}

// ln(K / (K - (K - 1) t)) / ln K with K = 2.2313356: 0 .. 1, steepening towards t = 1.
float steepeningCurve (float t)
{
    constexpr float k = 2.2313356f;
    return std::log (k / (k - (k - 1.0f) * t)) / 0.8026003f;
}

// 2 ln(1 + (b - 1) t) / ln b - 1: -1 .. 1, flattening towards t = 1.
float flatteningCurve (float t, float bMinusOne, float logB)
{
    return 2.0f * std::log (1.0f + bMinusOne * t) / logB - 1.0f;
}
} // namespace

WavetableOscBase::WavetableOscBase()
{
    name = "DspBase";
    setSampleRate (44100.0f);
}

void WavetableOscBase::resetBuffer()
{
    OscBaseClass::resetBuffer();
    position = 0.0f;
}

void WavetableOscBase::resetCoeffs()
{
    OscBaseClass::resetCoeffs();
    position = 0.0f;
}

void WavetableOscBase::calc()
{
    const float speed = frequency * (float) tableSize / sampleRate;
    targetSpeed = speed == speed ? std::clamp (speed, 0.0f, (float) tableSize) : 0.0f;
}

float WavetableOscBase::wrapPosition (float p)
{
    if (p < 0.0f)
        p += (float) tableSize;
    return p >= 0.0f && p < (float) tableSize ? p : 0.0f;
}

template <typename Curve>
void WavetableTwoTableOsc::fillFromTriangle (Curve curve)
{
    for (int k = 0; k < tableSize; ++k)
    {
        const float t = triangle (tableX (k));
        tableA[(size_t) k] = curve (t);
        tableB[(size_t) k] = curve (1.0f - t);
    }
}

WavetableSineOsc::WavetableSineOsc() { fillRaisedSine (tableA); }
WavetableSineRotaryOsc::WavetableSineRotaryOsc() { fillRaisedSine (tableA); }
WavetableCosOsc::WavetableCosOsc() { fillRaisedCosine (tableA, 0.0f); }
WavetableCosRotaryOsc::WavetableCosRotaryOsc() { fillRaisedCosine (tableA, 0.0f); }
WavetableVibratoOsc::WavetableVibratoOsc() { fillRaisedCosine (tableA, 0.0f); }

WavetableTriangleOsc::WavetableTriangleOsc() { fillFromTriangle (steepeningCurve); }
WavetableDelayOsc::WavetableDelayOsc() { fillFromTriangle (steepeningCurve); }
WavetableTriOscILP30::WavetableTriOscILP30() { fillFromTriangle (steepeningCurve); }

WavetablePhaserTriOsc::WavetablePhaserTriOsc()
{
    fillFromTriangle ([] (float t) { return flatteningCurve (t, 4.445f, 1.6946977f); });
}

WavetablePhaserTriOsc90::WavetablePhaserTriOsc90()
{
    fillFromTriangle ([] (float t) { return flatteningCurve (t, 1.2313356f, 0.8026003f); });
}

WavetableVibeOsc::WavetableVibeOsc()
{
    fillFromTriangle ([] (float t) { return t; });
}

WavetableTriChorusOsc::WavetableTriChorusOsc()
{
    fillRaisedCosine (tableA, 0.5f);
    fillRaisedCosine (tableB, 0.5f + 2.0f / 3.0f);
    fillRaisedCosine (tableC, 0.5f + 1.0f / 3.0f);
}
