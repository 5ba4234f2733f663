/*
 * Supplies the distortion's input and tone designs as analog polynomials and instantiates its
 * oversampled chain.
 */
#include "modules/fx/modulation/sweepor/SweeporDistortion.h"

#include "modules/frame/ChainWalk.h"
#include "modules/frame/StageLaws.h"

QORBIT_CHAIN_FORMS (OversampledChain<SweeporDistortion>)

QORBIT_CHAIN_OBJECT (SweeporDistortion)

void sweeporInputDesign (float, double* den, double* num)
{
    HeavyInputStage::design (den, num);
}

// Level scales the whole numerator, so 0 gives silence. At tone 0 the squared term vanishes and
// the highs roll off; turning tone up restores it and lowers the bass.
void SweeporToneLevelStage::design (float tone, float level, double* den, double* num)
{
    const double t = (double) tone, l = (double) level;
    num[0] = 2.68e9 * l - 2e9 * l * t;
    num[1] = 530640.0 * l - 96800.0 * l * t;
    num[2] = 203.456 * l * t;
    den[0] = 3542240000.0 + 4e8 * t - 4e8 * t * t;
    den[1] = 2415118.016 + 423334.4 * t - 351200.0 * t * t;
    den[2] = 291.66016 + 58.332032 * t - 53.856 * t * t;
}

void SweeporToneLevelStage::calc()
{
    double den[3], num[3];
    design (tonePosition, levelPosition, den, num);
    StageLaws::setAnalog (*this, den, num, 2);
}
