#include "modules/amps/volmund/VolmundPreAmps.h"

#include <array>
#include <tuple>

// Each chain is written once: x is one sample (mono) or a pair (stereo), or
// runs of them (SubSampleBlock), and every stage takes the whole pack.
template <class... X>
void MBMVC1Preamp::chain (X&... x)
{
    through (preFirstTube, x...);
    through (tube1, x...);
    through (toneStack, x...);
    through (gainStage, x...);
    through (preSecondTube, x...);
    through (tube2, x...);
    through (postSecondTube, x...);
    perSample ([] (auto&... v) { ((v *= 0.464), ...); }, x...);
    through (tube3, x...);
    through (masterBold, x...);
    through (preFourthTube, x...);
    through (tube4, x...);
    through (postFourthTube, x...);
    finish (sendLevel, x...);
}

template <class... X>
void MBMVC2Preamp::chain (X&... x)
{
    through (preFirstTubeThick, x...);
    through (tube1, x...);
    through (gainStage, x...);
    through (preSecondTube, x...);
    through (tube2, x...);
    through (toneStack, x...);
    through (postToneStack, x...);
    through (preThirdTube, x...);
    through (tube3, x...);
    through (postThirdTube, x...);
    through (preFourthTubeThick, x...);
    through (tube4, x...);
    through (masterStage, x...);
    finish (sendLevel, x...);
}

template <class... X>
void MBMVC3Preamp::chain (X&... x)
{
    through (preFirstTube, x...);
    through (tube1, x...);
    through (toneStack, x...);
    through (postToneStack, x...);
    through (preSecondTube, x...);
    through (tube2, x...);
    std::array<std::common_type_t<X...>, sizeof...(X)> side { x... };
    std::apply ([this] (auto&... s) { through (postSecondTube, s...); }, side);
    through (gainStage, x...);
    through (preThirdTube, x...);
    through (tube3, x...);
    through (postThirdTube, x...);
    through (preFourthTubeBright, x...);
    through (tube4, x...);
    through (postFourthTube, x...);
    size_t k = 0;
    (perSample ([] (double& v, double s) { v = (s + v) * 0.856; }, x, side[k++]), ...);
    through (tube5, x...);
    through (postFifthTube, x...);
    through (preSixthTube, x...);
    through (tube6, x...);
    through (masterStage, x...);
    finish (sendLevel, x...);
}

QORBIT_CHAIN_FORMS (MBMVC1Preamp)
QORBIT_CHAIN_FORMS (MBMVC2Preamp)
QORBIT_CHAIN_FORMS (MBMVC3Preamp)
