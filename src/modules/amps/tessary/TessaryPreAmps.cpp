#include "modules/amps/tessary/TessaryPreAmps.h"

// Amp A clean: 0.5, first tube, Gain, second tube, tone stack.
void JTM45CleanPreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    toneStack.setMaster (masterValue);
}

void JTM45CleanPreAmp::chain (double& x)
{
    x *= 0.5;
    firstTube.process (x);
    gainStage.process (x);
    secondTube.processTube (x);
    toneStack.process (x);
}

void JTM45CleanPreAmp::chain (double& left, double& right)
{
    left *= 0.5;
    right *= 0.5;
    firstTube.process (left, right);
    gainStage.process (left, right);
    secondTube.process (left, right);
    toneStack.process (left, right);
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

void JTM45DrivePreAmp::chain (double& x)
{
    double branch = x;
    firstTube.process (x);
    gainStage.process (x);
    firstTube2.process (branch);
    parallelGainStage.process (branch);
    x += branch;
    secondTube.processTube (x);
    toneStack.process (x);
}

void JTM45DrivePreAmp::chain (double& left, double& right)
{
    double branchLeft = left, branchRight = right;
    firstTube.process (left, right);
    gainStage.process (left, right);
    firstTube2.process (branchLeft, branchRight);
    parallelGainStage.process (branchLeft, branchRight);
    left += branchLeft;
    right += branchRight;
    secondTube.process (left, right);
    toneStack.process (left, right);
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

void M800CleanPreAmp::chain (double& x)
{
    gainStage.process (x);
    secondTube.processTube (x);
    postSecondTube.process (x);
    thirdTube.processTube (x);
    toneStack.process (x);
}

void M800CleanPreAmp::chain (double& left, double& right)
{
    gainStage.process (left, right);
    secondTube.process (left, right);
    postSecondTube.process (left, right);
    thirdTube.process (left, right);
    toneStack.process (left, right);
}

void M800DrivePreAmp::sendValues()
{
    gainStage.setGain (gainValue);
    toneStack.setBass (bassValue);
    toneStack.setMiddle (middleValue);
    toneStack.setTreble (trebleValue);
    toneStack.setMaster (masterValue);
}

void M800DrivePreAmp::chain (double& x)
{
    firstTube.process (x);
    gainStage.process (x);
    secondTube.processTube (x);
    postSecondTube.process (x);
    thirdTube.processTube (x);
    toneStack.process (x);
}

void M800DrivePreAmp::chain (double& left, double& right)
{
    firstTube.process (left, right);
    gainStage.process (left, right);
    secondTube.process (left, right);
    postSecondTube.process (left, right);
    thirdTube.process (left, right);
    toneStack.process (left, right);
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

void M900CleanPreAmp::chain (double& x)
{
    x *= 0.6;
    inputHighPass.process (x);
    firstTube.process (x);
    gainStage.process (x);
    diodeStage.process (x);
    thirdTube.processTube (x);
    toneStack.process (x);
    masterStage.process (x);
}

void M900CleanPreAmp::chain (double& left, double& right)
{
    left *= 0.6;
    right *= 0.6;
    inputHighPass.process (left, right);
    firstTube.process (left, right);
    gainStage.process (left, right);
    diodeStage.process (left, right);
    thirdTube.process (left, right);
    toneStack.process (left, right);
    masterStage.process (left, right);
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

void M900DrivePreAmp::chain (double& x)
{
    inputHighPass.process (x);
    firstTube.process (x);
    postFirstTube.process (x);
    secondTube.processTube (x);
    gainStage.process (x);
    diodeStage.process (x);
    thirdTube.processTube (x);
    toneStack.process (x);
    masterStage.process (x);
}

void M900DrivePreAmp::chain (double& left, double& right)
{
    inputHighPass.process (left, right);
    firstTube.process (left, right);
    postFirstTube.process (left, right);
    secondTube.process (left, right);
    gainStage.process (left, right);
    diodeStage.process (left, right);
    thirdTube.process (left, right);
    toneStack.process (left, right);
    masterStage.process (left, right);
}
