#include "modules/pedals/distortion/pro/ProDistortionStages.h"

#include "modules/frame/StageLaws.h"

double ProDistortionGainStage::resistance (float gain)
{
    return 100000.0 * (double) StageLaws::audioTaper (gain);
}

void ProDistortionGainStage::design (float gain, double* den, double* num)
{
    const double r = resistance (gain);
    num[0] = 1.0;
    num[1] = 0.0027354 + 6.9001e-6 * r;
    num[2] = 2.721488e-7 + 6.27665354e-9 * r;
    num[3] = 2.721488e-17 * r;
    den[0] = 1.0;
    den[1] = 0.0027354 + 1e-10 * r;
    den[2] = 2.721488e-7 + 2.7354e-13 * r;
    den[3] = num[3];
}

void ProDistortionGainStage::calc()
{
    double den[4], num[4];
    design (gainSetting, den, num);
    // At Distortion 0 the third-order terms vanish. The law raises the pole
    // off Nyquist; the numerator's follows it, so the stage stays 1 far above
    // the band and the identity at 0.
    StageLaws::boundHighestPoles (den, 3);
    num[3] = den[3];
    StageLaws::setAnalog (*this, den, num, 3);
}

double ProDistortionFilterStage::resistance (float filter)
{
    return (1.0 - (double) StageLaws::reverseAudioTaper (filter)) * 100000.0 + 1500.0;
}

void ProDistortionFilterStage::design (float filter, double* den, double* num)
{
    num[0] = 1.0;
    num[1] = 0.0;
    den[0] = 1.0;
    den[1] = 3.3e-9 * resistance (filter);
}

void ProDistortionFilterStage::calc()
{
    double den[2], num[2];
    design (filterSetting, den, num);
    StageLaws::setAnalog (*this, den, num, 1);
}
