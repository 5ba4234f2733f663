#pragma once

#include "modules/frame/ParameterTable.h"

// The Chordiva Harmonizer's 29 parameters and their laws. The semitone
// parameters are stored as steps 0..48 (-24..+24 semitones).
namespace ChordivaParameters
{
enum Index
{
    onBypass,
    dryAlignOn,
    dryLevel,
    dryPanning,
    pitch1Level,
    pitch1Panning,
    pitch1SemiTone,
    pitch2Level,
    pitch2Panning,
    pitch2SemiTone,
    pitch3Level,
    pitch3Panning,
    pitch3SemiTone,
    pitch4Level,
    pitch4Panning,
    pitch4SemiTone,
    detuneDryIn,
    detuneP1P2In,
    detuneP3P4In,
    detuneCent,
    detuneLevel,
    envelopeLinkOn,
    envelopeDryIn,
    envelopeSensitivity,
    envelopeAttack,
    lowpassDryIn,
    lowpassFreq,
    lowpassQ,
    level,
    count
};

// A voice's level, pan and semitone parameters: pitch1Level + 3 k ...
constexpr int levelOf (int voice) { return pitch1Level + 3 * voice; }
constexpr int panningOf (int voice) { return pitch1Panning + 3 * voice; }
constexpr int semiToneOf (int voice) { return pitch1SemiTone + 3 * voice; }

// 0 dB on the gain law.
inline constexpr float unityLevel = 0.8088788f;

using Kind = ParameterRow::Kind;
inline constexpr ParameterRow semiTone (const char* name, float defaultValue)
{
    return { name, defaultValue, Kind::stepped, 48 };
}

inline constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "DryAlignOn", 0.0f, Kind::onSwitch },
    { "DryLevel", unityLevel },
    { "DryPanning", 0.5f },
    { "Pitch1Level", 0.0f },
    { "Pitch1Panning", 0.5f },
    semiTone ("Pitch1SemiTone", 0.0f),
    { "Pitch2Level", 0.0f },
    { "Pitch2Panning", 0.5f },
    semiTone ("Pitch2SemiTone", 0.25f),
    { "Pitch3Level", 0.0f },
    { "Pitch3Panning", 0.5f },
    semiTone ("Pitch3SemiTone", 0.75f),
    { "Pitch4Level", 0.0f },
    { "Pitch4Panning", 0.5f },
    semiTone ("Pitch4SemiTone", 1.0f),
    { "DetuneDryIn", 0.0f, Kind::onSwitch },
    { "DetuneP1P2In", 0.0f, Kind::onSwitch },
    { "DetuneP3P4In", 1.0f, Kind::onSwitch },
    { "DetuneCent", 0.5f },
    { "DetuneLevel", 0.0f },
    { "EnvelopeLinkOn", 1.0f, Kind::onSwitch },
    { "EnvelopeDryIn", 0.0f, Kind::onSwitch },
    { "EnvelopeSensitivity", 0.0f },
    { "EnvelopeAttack", 0.5f },
    { "LowpassDryIn", 0.0f, Kind::onSwitch },
    { "LowpassFreq", 1.0f },
    { "LowpassQ", 0.0f },
    { "Level", unityLevel },
};
inline constexpr ParameterTable table { rows };

// The level law G(p) = 2 (2^(5p) - 1) / 31: 0 dB at 0.8088788, 2 at 1.
float gainOf (float p);
// A voice's ratio 2^((48 p - 24) / 12), not snapped to whole steps.
float ratioOf (float p);
// Whole cents -50..+50: [100 p] (halves away from zero) - 50.
int centsOf (float p);
// The envelope's rise time 4 (81^p - 1) / 80 s.
double attackSeconds (float p);
// The output low-pass's Q 0.707 + 2.121 (81^p - 1) / 80.
float lowpassQOf (float p);
} // namespace ChordivaParameters
