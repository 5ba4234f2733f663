#pragma once

#include "dsp/dynamics/Compressor251.h"
#include "dsp/filters/OnePole.h"
#include "dsp/nonlinear/BBDNonLinear.h"
#include "modules/fx/chorus_flanger_phaser/ModulationLines.h"
#include "modules/fx/chorus_flanger_phaser/ModulationParameters.h"
#include "plugin/floor/ModuleModel.h"

#include <array>
#include <cstddef>

// What the bucket-brigade choruses share around their voices: the LFO, the
// lines (7 ms plus a sweep of up to 10 ms), the line's curve, the compressor,
// the 10 Hz input and output high-passes, the set-up and the block-start
// changes of Depth, Mix and Level. Engine lists every member it walks
// (members(), a ModulationMembers) and sets its voices' own parts up in
// setUpVoices().
//
// Threads: the set-up (setSampleRate, setUp, calc, settle) runs while no
// block does; apply runs at a block start on the audio thread.
template <class Engine, class LfoType, int lineCount, std::size_t lfoOutputs>
class BbdChorusEngine
{
public:
    using Parameter = ChorusParameters::Index;
    static constexpr const ParameterTable& table = ChorusParameters::table;
    using Lfo = LfoType;
    using Lines = ModulationLineSet<lineCount>;

    static constexpr float centreDelayMs = 7.0f;

    void setSampleRate (float fs) { engine().members().setSampleRate (fs); }
    // Every history; constant time (the end of a fade-out runs it).
    void resetBuffer()
    {
        engine().members().resetBuffer();
        lastModulation = {};
    }
    void resetCoeffs() { engine().members().resetCoeffs(); }
    // forceCalcParams' own settings: every history cleared (it restarts from
    // silence), corners, capacitors, the centre delay, the sweep and the
    // volumes standing on their targets.
    void setUp (const ModuleModel& parameters)
    {
        resetBuffer();
        lines.setDelay (centreDelayMs);
        // 0.47 uF behind 10 kOhm: the compander's detectors at about 33.9 Hz.
        compressor.setCap (4.7e-7f);
        engine().setUpVoices();
        inputHighpass.setFrequency (10.0f);
        outputHighpass.setFrequency (10.0f);
        setSweep (parameters.getParameter (Parameter::depth));
        auto all = engine().members();
        all.settleVolumes();
        all.setMix (parameters.getParameter (Parameter::mix));
        all.setLevel (parameters.getParameter (Parameter::level));
    }
    // Every coefficient; the lines keep their write positions.
    void calc() { engine().members().calc(); }
    // The end of forceCalcParams: the lines jump to their targets, cleared.
    void settle() { lines.settle(); }
    // A block start: Depth, Mix or Level.
    void apply (int index, const ModuleModel& parameters)
    {
        const float value = parameters.getParameter (index);
        switch (index)
        {
            case Parameter::depth:
                setSweep (value);
                lines.calcSweepWidth();
                break;
            case Parameter::mix:
                engine().members().applyMix (value);
                break;
            case Parameter::level:
                engine().members().applyLevel (value);
                break;
            default:
                break;
        }
    }

    Lfo& lfo() { return oscillator; }
    const Lfo& lfo() const { return oscillator; }

    // Test seam: the largest magnitude line k (from 0) holds.
    double lineHeld (int line) const { return lines.largestHeld (line); }

protected:
    BbdChorusEngine() = default;

    void setSweep (float depth) { lines.setSweepWidth (9.99f * depth + 0.01f); }

    Lfo oscillator;
    Lines lines { centreDelayMs };
    BBDNonLinearBiased curve;
    Compressor251 compressor;
    OnePole inputHighpass, outputHighpass;
    // The LFO values of the last sample.
    std::array<float, lfoOutputs> lastModulation {};

private:
    Engine& engine() { return static_cast<Engine&> (*this); }
};
