#include "modules/amps/tessary/TessaryPreAmps.h"

#include <array>
#include <tuple>

// Each chain is written once: x is one sample (mono) or a pair (stereo), or
// runs of them (SubSampleBlock), whose stages are walked as one skewed group.

// Amp A clean: 0.5, first tube, Gain, second tube, tone stack.
void JTM45CleanPreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    toneStack.setMaster (masterValue);
}

template <class... X>
void JTM45CleanPreAmp::chain (X&... x)
{
    through (stages (eachSample ([] (auto&... v) { ((v *= 0.5), ...); }), firstTube, gainStage, secondTube, toneStack),
             x...);
}

// Amp A drive: two branches on the same sample (tube and 3rd-order Gain
// network; tube and 1st-order Gain network), summed into the second tube.
void JTM45DrivePreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    parallelGainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    toneStack.setMaster (masterValue);
}

template <class... X>
void JTM45DrivePreAmp::chain (X&... x)
{
    std::array<std::common_type_t<X...>, sizeof...(X)> branch;
    through (stages (copyInto (branch), firstTube, gainStage,
                     aside (branch, [this] (auto&... b) { firstTube2.process (b...); }),
                     aside (branch, [this] (auto&... b) { parallelGainStage.process (b...); }),
                     joinWith (branch, [] (double& v, double b) { v += b; }), secondTube, toneStack),
             x...);
}

// Amp B: (first tube,) Gain, second tube, coupling network, third tube, tone stack.
void M800CleanPreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    toneStack.setMaster (masterValue);
}

template <class... X>
void M800CleanPreAmp::chain (X&... x)
{
    through (stages (gainStage, secondTube, postSecondTube, thirdTube, toneStack), x...);
}

void M800DrivePreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    toneStack.setMaster (masterValue);
}

template <class... X>
void M800DrivePreAmp::chain (X&... x)
{
    through (stages (firstTube, gainStage, secondTube, postSecondTube, thirdTube, toneStack), x...);
}

// Amp C clean: 0.6, 10 Hz high-pass, first tube, Gain, diode, third tube,
// tone stack, Master.
void M900CleanPreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    masterStage.setMaster (masterValue);
}

template <class... X>
void M900CleanPreAmp::chain (X&... x)
{
    through (stages (eachSample ([] (auto&... v) { ((v *= 0.6), ...); }), inputHighPass, firstTube, gainStage,
                     diodeStage, thirdTube, toneStack, masterStage),
             x...);
}

// Amp C drive: 10 Hz high-pass, first tube, coupling band-pass, second tube,
// Gain, diode, third tube, tone stack, Master.
void M900DrivePreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    masterStage.setMaster (masterValue);
}

template <class... X>
void M900DrivePreAmp::chain (X&... x)
{
    through (stages (inputHighPass, firstTube, postFirstTube, secondTube, gainStage, diodeStage, thirdTube, toneStack,
                     masterStage),
             x...);
}

QORBIT_CHAIN_FORMS (JTM45CleanPreAmp)
QORBIT_CHAIN_FORMS (JTM45DrivePreAmp)
QORBIT_CHAIN_FORMS (M800CleanPreAmp)
QORBIT_CHAIN_FORMS (M800DrivePreAmp)
QORBIT_CHAIN_FORMS (M900CleanPreAmp)
QORBIT_CHAIN_FORMS (M900DrivePreAmp)
