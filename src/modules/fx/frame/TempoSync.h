#pragma once

#include <array>

// Tempo synchronisation of the effects' oscillators (and of the delays'
// times): the rate-sync table, the synced-rate law with its floor, and the
// tempo check at a block start.
namespace TempoSync
{
// One oscillator cycle in beats, by the nearest whole number to 18 x RateSync
// ("8/1" .. "1/32T"); the triplets are kept as rounded as the presets know
// them (1.333, 0.6665, 0.083).
inline constexpr int rateSyncSteps = 18;
inline constexpr std::array<float, rateSyncSteps + 1> rateSyncBeats { 32.0f,  16.0f, 8.0f,    4.0f,  3.0f,   2.0f,    1.333f,
                                                                      1.5f,   1.0f,  0.6665f, 0.75f, 0.5f,   0.333f,  0.375f,
                                                                      0.25f,  0.1665f, 0.1875f, 0.125f, 0.083f };

// No oscillator runs slower: a rate of 0 would stand it still.
inline constexpr float minimumRate = 0.01f;

// The beats of a RateSync value: halves to the even entry; 1 beat for a value
// whose index falls outside the table.
float beatsOfRateSync (float value);

// One delay in beats, by the nearest whole number to 16 x DelaySync
// ("1/32T" .. "2/1"), rounded as the rate-sync entries are.
inline constexpr int delaySyncSteps = 16;
inline constexpr std::array<float, delaySyncSteps + 1> delaySyncBeats { 0.083f,  0.125f, 0.1875f, 0.1665f, 0.25f, 0.375f,
                                                                        0.333f,  0.5f,   0.75f,   0.6665f, 1.0f,  1.5f,
                                                                        1.333f,  2.0f,   3.0f,    4.0f,    8.0f };

// The beats of a DelaySync value: halves to the even entry; half a beat for a
// value whose index falls outside the table.
float beatsOfDelaySync (float value);

// A delay of `beats` at `bpm`, in milliseconds.
inline float syncedMs (float beats, float bpm) { return 60.0f / bpm * beats * 1000.0f; }

// The rate in Hz of one cycle of `beats` at `bpm`.
inline float syncedRate (float beats, float bpm) { return 1.0f / (60.0f / bpm * beats); }

// Raised to minimumRate (a NaN too).
float withFloor (float hz);

// Whether a host tempo can be applied: finite and above 0.
bool isUsableTempo (float bpm);
} // namespace TempoSync

// The tempo a synced effect runs at, owned by the thread that computes its
// rates (the audio thread at a block start, or the set-up while no block
// runs). A tempo that is not finite or not above 0 keeps the last one
// applied.
class TempoFollower
{
public:
    // The host tempo at a block start (or when a rate is computed): true when
    // it differs from the one applied, which it then becomes.
    bool follow (float hostBpm);
    // The tempo applied; 120 until the host gives one.
    float bpm() const { return applied; }

private:
    float applied = 120.0f;
};
