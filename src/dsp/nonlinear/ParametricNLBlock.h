#pragma once

#include "dsp/nonlinear/ParametricShaper.h"

// A saturator with adjustable knees: input gain, the shaper's table, post gain.
class ParametricNLBlock : public FxModuleBase
{
public:
    void setUpperThreshold (double value) { shaper.setUpperThreshold (value); }
    void setLowerThreshold (double value) { shaper.setLowerThreshold (value); }
    void setPostGain (double value) { postGain = value; }
    double getUpperThreshold() const { return shaper.getUpperThreshold(); }
    double getLowerThreshold() const { return shaper.getLowerThreshold(); }
    double getPostGain() const { return postGain; }

    void calc() override { shaper.calc(); }

    void process (double& x)
    {
        double v = x * inputGain;
        shaper.process (v);
        x = (double) (float) (v * postGain);
    }
    void process (double& left, double& right)
    {
        process (left);
        process (right);
    }
    void process (float* samples, int count) override;
    void process (float* left, float* right, int count) override;

protected:
    ParametricShaper shaper;
    const double inputGain = 0.2;
    double postGain = 1.0;
};

// An op-amp stage between two supply rails: the bias position sets the
// thresholds, the rails the output swing.
class OpampNLBlock : public ParametricNLBlock
{
public:
    void setUpperRail (double value) { upperRail = value; }
    void setLowerRail (double value) { lowerRail = value; }
    void setBiasVoltage (double value) { bias = value; }

    void calc() override;

private:
    double upperRail = 4.5, lowerRail = -4.5, bias = 0.0;
};
