#pragma once

#include "dsp/core/ModuleBase.h"

// Soft clipper of the bucket-brigade lines: x - x^2/8 - x^3/18, flat beyond
// its turning points.
class BBDNonLinear : public ModuleBase
{
public:
    static double curve (double x)
    {
        if (x >= 1.811737835407257)
            return 1.0710587333780515;
        if (x <= -3.311737847328186)
            return -2.664808733338052;
        return (x - 0.125 * x * x) - 0.0555555555555556 * x * x * x;
    }

    void process (double& x) override { x = curve (x); }
    void process (double& left, double& right) override
    {
        left = curve (left);
        right = curve (right);
    }
};

// The same cubic around the bias point 0.74, shifted so that 0 gives 0.
class BBDNonLinearBiased
{
public:
    static double curve (double x)
    {
        const double v = x - 0.74;
        if (v >= 1.811737835407257)
            return 1.856996288933607;
        if (v <= -3.311737847328186)
            return -1.8788711777824965;
        return ((v - 0.125 * v * v) - 0.0555555555555556 * v * v * v) + 0.125 + 0.6609375555555556;
    }

    void process (double& x) { x = curve (x); }
    void process (double& left, double& right)
    {
        left = curve (left);
        right = curve (right);
    }
};
