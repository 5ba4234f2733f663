#include "modules/amps/pellion/PellionStages.h"

#include "modules/frame/StageLaws.h"

namespace PellionDesigns
{
void ampAGain1 (float gain, double* den, double* num)
{
    const double ra = 250000.0 * (double) StageLaws::audioTaper (gain);
    const double rb = 250000.0 - ra;
    const double r1 = 470.0e3, c1 = 4.7e-9, c2 = 100.0e-12;
    num[0] = 0.0;
    num[1] = r1 * c1 * ra;
    num[2] = r1 * c1 * c2 * ra * rb;
    den[0] = ra + rb + r1;
    den[1] = c2 * ra * rb + r1 * c1 * ra + r1 * (c1 + c2) * rb;
    den[2] = r1 * c1 * c2 * ra * rb;
}

void ampAGain2 (float gain, double* den, double* num)
{
    const double ra = 250000.0 * (double) StageLaws::audioTaper (gain);
    const double rb = 250000.0 - ra;
    const double r1c = 470.0e3 * 2.2e-9;
    num[0] = 0.0;
    num[1] = r1c * ra;
    den[0] = ra + rb + 470.0e3;
    den[1] = r1c * (ra + rb);
}

void ampAMaster (float master, double* den, double* num)
{
    const double ra = 1000000.0 * (double) StageLaws::audioTaper (master);
    const double rb = 1000000.0 - ra;
    const double c = 100.0e-9, r = 100.0e3;
    num[0] = 0.0;
    num[1] = 0.0;
    num[2] = c * c * r * ra;
    den[0] = 1.0;
    den[1] = c * r + 2.0 * c * ra + c * rb;
    den[2] = c * c * ra * rb + c * c * r * (ra + rb);
}
} // namespace PellionDesigns

PellionAToneStack::Analog PellionAToneStack::analog (const PellionAToneStackParts& p, float bass, float middle,
                                                     float treble)
{
    const double rb = 250000.0 * (double) StageLaws::audioTaper (bass);
    const double rm = 25000.0 * (double) middle;
    const double rt = 250000.0 * (double) treble, rtLower = 250000.0 - rt;
    const double c1 = p.c1, c2 = 22.0e-9, c3 = 22.0e-9, r4 = p.r4;
    const double track = rt + rtLower;
    Analog h {};
    h.a[0] = 1.0;
    h.a[1] = c1 * track + (c1 + c2) * rb + (c1 + c2 + c3) * rm + (c2 + c3) * r4;
    h.a[2] = (c1 + c2) * c3 * rb * rm + c1 * c2 * rb * track + c1 * (c2 + c3) * rm * track
             + (c2 * c3 + c1 * c2 + c1 * c3) * r4 * rb + c1 * (c2 + c3) * r4 * (rm + track);
    h.a[3] = c1 * c2 * c3 * rb * rm * track + c1 * c2 * c3 * r4 * rb * (rm + track);
    h.b[0] = 0.0;
    h.b[1] = (c1 + c2) * rb + (c1 + c2 + c3) * rm + c1 * rt;
    h.b[2] = (c1 + c2) * c3 * rb * rm + c1 * c2 * rb * track + c1 * (c2 + c3) * rm * track
             + c1 * (c2 + c3) * r4 * (rb + rm + rt);
    h.b[3] = c1 * c2 * c3 * rb * rm * track + c1 * c2 * c3 * r4 * rb * (rm + rt);
    return h;
}

void PellionAToneStack::calc()
{
    auto h = analog (parts, bass, middle, treble);
    StageLaws::setAnalog (*this, h.a, h.b, order);
}
