#include "modules/amps/volmund/VolmundPreAmps.h"

#include <array>
#include <tuple>

// Each chain is written once: x is one sample (mono) or a pair (stereo), or
// runs of them (SubSampleBlock), and every stage takes the whole pack. Runs
// walk each chain's stages as one skewed group.
template <class... X>
void MBMVC1Preamp::chain (X&... x)
{
    through (stages (preFirstTube, tube1, toneStack, gainStage, preSecondTube, tube2, postSecondTube,
                     eachSample ([] (auto&... v) { ((v *= 0.464), ...); }), tube3, masterBold, preFourthTube, tube4,
                     postFourthTube, dcBlocking(), equalizing(), sendLevel),
             x...);
}

template <class... X>
void MBMVC2Preamp::chain (X&... x)
{
    through (stages (preFirstTubeThick, tube1, gainStage, preSecondTube, tube2, toneStack, postToneStack,
                     preThirdTube, tube3, postThirdTube, preFourthTubeThick, tube4, masterStage, dcBlocking(),
                     equalizing(), sendLevel),
             x...);
}

template <class... X>
void MBMVC3Preamp::chain (X&... x)
{
    // The side branch after the second tube, joined before the fifth.
    std::array<std::common_type_t<X...>, sizeof...(X)> side;
    through (stages (preFirstTube, tube1, toneStack, postToneStack, preSecondTube, tube2, copyInto (side),
                     aside (side, [this] (auto&... s) { postSecondTube.process (s...); }), gainStage, preThirdTube,
                     tube3, postThirdTube, preFourthTubeBright, tube4, postFourthTube,
                     joinWith (side, [] (double& v, double s) { v = (s + v) * 0.856; }), tube5, postFifthTube,
                     preSixthTube, tube6, masterStage, dcBlocking(), equalizing(), sendLevel),
             x...);
}

QORBIT_CHAIN_FORMS (MBMVC1Preamp)
QORBIT_CHAIN_FORMS (MBMVC2Preamp)
QORBIT_CHAIN_FORMS (MBMVC3Preamp)
