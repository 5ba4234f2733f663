#include "modules/amps/volmund/VolmundPreAmps.h"

void MBMVC1Preamp::chain (double& x)
{
    preFirstTube.process (x);
    tube1.process (x);
    toneStack.process (x);
    gainStage.process (x);
    preSecondTube.process (x);
    tube2.process (x);
    postSecondTube.process (x);
    x *= 0.464;
    tube3.process (x);
    masterBold.process (x);
    preFourthTube.process (x);
    tube4.process (x);
    postFourthTube.process (x);
    finish (x, sendLevel);
}

void MBMVC1Preamp::chain (double& left, double& right)
{
    preFirstTube.process (left, right);
    tube1.process (left, right);
    toneStack.process (left, right);
    gainStage.process (left, right);
    preSecondTube.process (left, right);
    tube2.process (left, right);
    postSecondTube.process (left, right);
    left *= 0.464;
    right *= 0.464;
    tube3.process (left, right);
    masterBold.process (left, right);
    preFourthTube.process (left, right);
    tube4.process (left, right);
    postFourthTube.process (left, right);
    finish (left, right, sendLevel);
}

void MBMVC2Preamp::chain (double& x)
{
    preFirstTubeThick.process (x);
    tube1.process (x);
    gainStage.process (x);
    preSecondTube.process (x);
    tube2.process (x);
    toneStack.process (x);
    postToneStack.process (x);
    preThirdTube.process (x);
    tube3.process (x);
    postThirdTube.process (x);
    preFourthTubeThick.process (x);
    tube4.process (x);
    masterStage.process (x);
    finish (x, sendLevel);
}

void MBMVC2Preamp::chain (double& left, double& right)
{
    preFirstTubeThick.process (left, right);
    tube1.process (left, right);
    gainStage.process (left, right);
    preSecondTube.process (left, right);
    tube2.process (left, right);
    toneStack.process (left, right);
    postToneStack.process (left, right);
    preThirdTube.process (left, right);
    tube3.process (left, right);
    postThirdTube.process (left, right);
    preFourthTubeThick.process (left, right);
    tube4.process (left, right);
    masterStage.process (left, right);
    finish (left, right, sendLevel);
}

void MBMVC3Preamp::chain (double& x)
{
    preFirstTube.process (x);
    tube1.process (x);
    toneStack.process (x);
    postToneStack.process (x);
    preSecondTube.process (x);
    tube2.process (x);
    double side = x;
    postSecondTube.process (side);
    gainStage.process (x);
    preThirdTube.process (x);
    tube3.process (x);
    postThirdTube.process (x);
    preFourthTubeBright.process (x);
    tube4.process (x);
    postFourthTube.process (x);
    x = (side + x) * 0.856;
    tube5.process (x);
    postFifthTube.process (x);
    preSixthTube.process (x);
    tube6.process (x);
    masterStage.process (x);
    finish (x, sendLevel);
}

void MBMVC3Preamp::chain (double& left, double& right)
{
    preFirstTube.process (left, right);
    tube1.process (left, right);
    toneStack.process (left, right);
    postToneStack.process (left, right);
    preSecondTube.process (left, right);
    tube2.process (left, right);
    double sideLeft = left, sideRight = right;
    postSecondTube.process (sideLeft, sideRight);
    gainStage.process (left, right);
    preThirdTube.process (left, right);
    tube3.process (left, right);
    postThirdTube.process (left, right);
    preFourthTubeBright.process (left, right);
    tube4.process (left, right);
    postFourthTube.process (left, right);
    left = (sideLeft + left) * 0.856;
    right = (sideRight + right) * 0.856;
    tube5.process (left, right);
    postFifthTube.process (left, right);
    preSixthTube.process (left, right);
    tube6.process (left, right);
    masterStage.process (left, right);
    finish (left, right, sendLevel);
}
