#include "modules/amps/volmund/VolmundPreAmps.h"

#include <array>
#include <tuple>

// Each chain is written once: x is one sample (mono) or a pair (stereo),
// and every stage takes the whole pack.
template <class... X>
void MBMVC1Preamp::run (X&... x)
{
    preFirstTube.process (x...);
    tube1.process (x...);
    toneStack.process (x...);
    gainStage.process (x...);
    preSecondTube.process (x...);
    tube2.process (x...);
    postSecondTube.process (x...);
    ((x *= 0.464), ...);
    tube3.process (x...);
    masterBold.process (x...);
    preFourthTube.process (x...);
    tube4.process (x...);
    postFourthTube.process (x...);
    finish (x..., sendLevel);
}

template <class... X>
void MBMVC2Preamp::run (X&... x)
{
    preFirstTubeThick.process (x...);
    tube1.process (x...);
    gainStage.process (x...);
    preSecondTube.process (x...);
    tube2.process (x...);
    toneStack.process (x...);
    postToneStack.process (x...);
    preThirdTube.process (x...);
    tube3.process (x...);
    postThirdTube.process (x...);
    preFourthTubeThick.process (x...);
    tube4.process (x...);
    masterStage.process (x...);
    finish (x..., sendLevel);
}

template <class... X>
void MBMVC3Preamp::run (X&... x)
{
    preFirstTube.process (x...);
    tube1.process (x...);
    toneStack.process (x...);
    postToneStack.process (x...);
    preSecondTube.process (x...);
    tube2.process (x...);
    std::array<double, sizeof...(X)> side { x... };
    std::apply ([this] (auto&... s) { postSecondTube.process (s...); }, side);
    gainStage.process (x...);
    preThirdTube.process (x...);
    tube3.process (x...);
    postThirdTube.process (x...);
    preFourthTubeBright.process (x...);
    tube4.process (x...);
    postFourthTube.process (x...);
    size_t k = 0;
    ((x = (side[k++] + x) * 0.856), ...);
    tube5.process (x...);
    postFifthTube.process (x...);
    preSixthTube.process (x...);
    tube6.process (x...);
    masterStage.process (x...);
    finish (x..., sendLevel);
}

void MBMVC1Preamp::chain (double& x)
{
    run (x);
}
void MBMVC1Preamp::chain (double& left, double& right)
{
    run (left, right);
}
void MBMVC2Preamp::chain (double& x)
{
    run (x);
}
void MBMVC2Preamp::chain (double& left, double& right)
{
    run (left, right);
}
void MBMVC3Preamp::chain (double& x)
{
    run (x);
}
void MBMVC3Preamp::chain (double& left, double& right)
{
    run (left, right);
}
