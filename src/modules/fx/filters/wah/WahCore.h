#pragma once

#include "modules/fx/filters/wah/WahCircuit.h"
#include "modules/fx/filters/wah/WahControls.h"
#include "modules/fx/filters/wah/WahParameters.h"
#include "modules/fx/frame/FxFrame.h"

#include <array>

// The core the wah pedals share on the effect frame: the ten parameters, the
// control chain (WahControls) and a voicing's circuit. Per sample the four
// smoothers step, the follower adds the envelope of the unprocessed input to
// the pedal, the taper goes through the circuit, and the circuit's output
// (narrowed to single precision) is scaled by the smoothed level.
//
// Threads: a knob's target, the follower's settings and the switches change
// at a block start on the audio thread (or in forceCalcParams, while no
// block runs); the smoothers, the follower and the taper then carry the
// change into the audio. forceCalcParams puts the smoothers on their targets;
// the clear at a fade-out's end sets them back to 1e-20, so a module switched
// on again glides up from zero behind its fade-in.
template <class Voicing>
class WahCore : public FxCore
{
public:
    static constexpr const char* dspName = Voicing::dspName;
    static constexpr const ParameterTable& parameters = WahParameters::table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true };

    void setSampleRate (float fs) override;
    void resetBuffer() override;
    void resetCoeffs() override;
    // The follower's coefficients.
    void calc() override;

    // The audio thread's view, for tests on that thread.
    const WahControls<WahLaws>& getControls() const { return controls; }
    WahCircuit<Voicing>& getCircuit() { return circuit; }

protected:
    void apply (int index);
    void forceCalc();
    void beginBlock (int);
    void processMono (float* block, int n);
    void processStereo (float* left, float* right, int n);

private:
    // A knob's target, or the follower's setting, from its parameter.
    void take (int index);

    WahControls<WahLaws> controls;
    WahCircuit<Voicing> circuit;
};

extern template class WahCore<CBWahVoicing>;
extern template class WahCore<AXWahVoicing>;
extern template class WahCore<VGWahVoicing>;
