#pragma once

#include "dsp/core/ModuleBase.h"
#include "dsp/dynamics/SmoothVolume.h"

#include <array>
#include <cstddef>

// The members of a many-voice modulation engine walked as one: its LFO, its
// lines, every stage with a rate, a history and coefficients, and its
// volumes. An engine builds one per call (members()) over its own objects.
template <class Lfo, class Lines, std::size_t stageCount, std::size_t volumeCount>
struct ModulationMembers
{
    Lfo& lfo;
    Lines& lines;
    std::array<ModuleBase*, stageCount> stages;
    std::array<SmoothVolume*, volumeCount> volumes;

    void setSampleRate (float fs)
    {
        lfo.setSampleRate (fs);
        lines.setSampleRate (fs);
        for (ModuleBase* stage : stages)
            stage->setSampleRate (fs);
        for (SmoothVolume* volume : volumes)
            volume->setSampleRate (fs);
    }

    // Constant time: the lines' contents read as silence.
    void resetBuffer()
    {
        lfo.resetBuffer();
        lines.resetBuffer();
        for (ModuleBase* stage : stages)
            stage->resetBuffer();
    }

    void resetCoeffs()
    {
        lfo.resetCoeffs();
        lines.resetCoeffs();
        for (ModuleBase* stage : stages)
            stage->resetCoeffs();
        settleVolumes();
    }

    // A chorus's volumes come wet ones first, then the dry one, then the
    // level: each wet volume at Mix, the dry one at 1 - Mix, the level at
    // twice Level. The apply forms also start their ramps (a knob moved
    // while playing).
    void setMix (float mix)
    {
        static_assert (volumeCount >= 3);
        for (std::size_t i = 0; i + 2 < volumeCount; ++i)
            volumes[i]->setValue (mix);
        volumes[volumeCount - 2]->setValue (1.0f - mix);
    }
    void setLevel (float level) { volumes[volumeCount - 1]->setValue (2.0f * level); }
    void applyMix (float mix)
    {
        setMix (mix);
        for (std::size_t i = 0; i + 1 < volumeCount; ++i)
            volumes[i]->calc();
    }
    void applyLevel (float level)
    {
        setLevel (level);
        volumes[volumeCount - 1]->calc();
    }

    // The volumes stand on their targets.
    void settleVolumes()
    {
        for (SmoothVolume* volume : volumes)
            volume->resetCoeffs();
    }

    // Every coefficient; the lines keep their write positions.
    void calc()
    {
        lines.calc();
        for (ModuleBase* stage : stages)
            stage->calc();
        for (SmoothVolume* volume : volumes)
            volume->calc();
    }
};
