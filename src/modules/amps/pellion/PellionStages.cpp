/*
 * Turns pot positions into the coefficients of analogue transfer functions, for gain networks and
 * tone stacks. A pot with its output at the wiper is split there into two legs that add up to the
 * whole track, and the solved network is written out in ascending powers of s. Nothing is kept
 * between calls, so a result depends on the arguments alone. The constant term of each numerator
 * is zero, which blocks DC at every knob setting.
 */
#include "modules/amps/pellion/PellionStages.h"

#include <cmath>

using StageLaws::audioTaper;

namespace PellionDesigns
{
float steepTaper (float v)
{
    // The inner curve maps 0..1 onto 0..1 and bends the exponent of the outer one, so the ends
    // stay at 0 and 1. For v = 0.5 it gives about 0.3, the exponent is about 1.5 and the result
    // (2.828 - 1) / 31, about 0.059.
    const float shaped = 5.0f * ((std::pow (5.445f, v) - 1.0f) / 4.445f);
    return (std::exp2 (shaped) - 1.0f) / 31.0f;
}

// ra is the leg below the wiper and c2 sits across rb, the leg above it, so highs get around rb at
// low gain. With rb at 0 both s squared terms vanish and a first-order high-pass remains; with ra
// at 0 the numerator is all zero and the stage is silent.
void ampAGain1 (float gain, double* den, double* num)
{
    const double ra = 250000.0 * (double) audioTaper (gain);
    const double rb = 250000.0 - ra;
    const double r1 = 470.0e3, c1 = 4.7e-9, c2 = 100.0e-12;
    num[0] = 0.0;
    num[1] = r1 * c1 * ra;
    num[2] = r1 * c1 * c2 * ra * rb;
    den[0] = ra + rb + r1;
    den[1] = c2 * ra * rb + r1 * c1 * ra + r1 * (c1 + c2) * rb;
    den[2] = r1 * c1 * c2 * ra * rb;
}

// ra + rb is the whole track, so the denominator does not move with the knob: 720000 / 258.5 is
// about 2785 rad/s, a corner near 443 Hz. Gain only scales the level.
void ampAGain2 (float gain, double* den, double* num)
{
    const double ra = 250000.0 * (double) audioTaper (gain);
    const double rb = 250000.0 - ra;
    const double r1c = 470.0e3 * 2.2e-9;
    num[0] = 0.0;
    num[1] = r1c * ra;
    den[0] = ra + rb + 470.0e3;
    den[1] = r1c * (ra + rb);
}

// The network of ampAGain1 with r2 added in series with c1; setting r2 to 0 gives back the same
// terms. Because of r2 the response stays below 1 even at high frequencies.
void ampBGain1 (float gain, double* den, double* num)
{
    const double ra = 1000000.0 * (double) StageLaws::base32Taper (gain);
    const double rb = 1000000.0 - ra;
    const double r1 = 470.0e3, r2 = 220.0e3, c1 = 1.0e-9, c2 = 100.0e-12;
    num[0] = 0.0;
    num[1] = r1 * c1 * ra;
    num[2] = r1 * c1 * c2 * ra * rb;
    den[0] = ra + rb + r1;
    den[1] = r1 * r2 * c1 + (r1 + r2) * c1 * (ra + rb) + c2 * ra * rb + r1 * c2 * rb;
    den[2] = r1 * r2 * c1 * c2 * rb + (r1 + r2) * c1 * c2 * ra * rb;
}

// ampBGain1 without the capacitor across rb, which leaves first order and a corner that stays near
// 134 Hz at every gain.
void ampBGain2 (float gain, double* den, double* num)
{
    const double ra = 1000000.0 * (double) StageLaws::base32Taper (gain);
    const double rb = 1000000.0 - ra;
    const double r1 = 470.0e3, r2 = 220.0e3, c = 2.2e-9;
    num[0] = 0.0;
    num[1] = r1 * c * ra;
    den[0] = ra + rb + r1;
    den[1] = r1 * r2 * c + (r1 + r2) * c * (ra + rb);
}

// The numerator ends at s squared while the denominator reaches s cubed, so between the ends of
// the pot the response falls again at high frequencies. At either end of the pot den[3] becomes 0
// and the order drops.
void ampCGain1 (float gain, double* den, double* num)
{
    const double rg = 1000000.0 * (double) StageLaws::base16Taper (gain);
    const double rc = 1000000.0 - rg;
    const double r = 220.0e3, cb = 100.0e-12, cx = 1.0e-9, tau = 1.034e-4;
    num[0] = 0.0;
    num[1] = cx * r * rg;
    num[2] = cb * cx * r * rc * rg;
    num[3] = 0.0;
    den[0] = rc + rg + r;
    den[1] = cb * rc * rg + (2.0 * cx * r + tau + cb * r) * rc + (2.0 * cx * r + tau) * rg + cx * r * r;
    den[2] = cb * (2.0 * cx * r + tau) * rc * rg + cx * r * (tau + cb * r) * rc + cx * r * tau * rg;
    den[3] = cb * cx * r * tau * rc * rg;
}

// With these values the coefficients come out equal to those of ampBGain2 for the same wiper
// position: c * ra and c * r * rk match its r1 * c and r1 * r2 * c. The two stages differ in the
// taper, so at gain 0.5 rg is 200 kOhm here against about 150 kOhm there.
void ampCGain2 (float gain, double* den, double* num)
{
    const double rg = 1000000.0 * (double) StageLaws::base16Taper (gain);
    const double rc = 1000000.0 - rg;
    const double c = 22.0e-9, ra = 47.0e3, rk = 22.0e3, r = 470.0e3;
    num[0] = 0.0;
    num[1] = c * ra * rg;
    den[0] = rc + rg + r;
    den[1] = c * ((ra + rk) * (rc + rg) + r * rk);
}

// The last argument is unnamed because this network has no Master; it is there to fit the design
// signature PellionToneStack expects. Bass and middle are plain series resistances, so only treble
// has two legs. With rb, rm and rt all at 0 every numerator term is zero and the stack is silent.
PellionToneStackAnalog ampAToneStack (const PellionAToneStackParts& p, float bass, float middle, float treble, float)
{
    const double rb = 250000.0 * (double) audioTaper (bass);
    const double rm = 25000.0 * (double) middle;
    const double rt = 250000.0 * (double) treble, rtLower = 250000.0 - rt;
    const double c1 = p.c1, c2 = 22.0e-9, c3 = 22.0e-9, r4 = p.r4;
    // The full treble track, 250 kOhm at every setting. b[3] differs from a[3] by having rt in its
    // place, so with treble at 1 the two are equal and the highs pass at full level.
    const double track = rt + rtLower;
    PellionToneStackAnalog h {};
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

namespace
{
// The Master pot's share at its wiper.
double masterShare (const PellionLoadedToneStackParts& p, float master)
{
    // The flag is set in the channel 1 parts of amps B and C and clear in those of channel 2.
    return (double) (p.taperTwice ? audioTaper (audioTaper (master)) : audioTaper (master));
}
} // namespace

// The Master pot hangs on the treble wiper, so its whole track rv loads the network and enters the
// denominator, while rvl, the leg below its wiper, multiplies every numerator term. Master
// therefore sets the level without moving the poles, and rvl = 0 means silence.
PellionToneStackAnalog ampBToneStack (const PellionLoadedToneStackParts& p, float bass, float middle, float treble,
                                      float master)
{
    const double c1 = p.c1, c2 = 22.0e-9, c3 = 22.0e-9, rs = p.r1;
    const double rtu = 250000.0 * (1.0 - (double) treble), rtl = 250000.0 * (double) treble;
    const double rb = 500000.0 * (double) audioTaper (bass);
    const double rmu = 25000.0 * (1.0 - (double) middle), rml = 25000.0 * (double) middle;
    const double rvl = p.masterPot * masterShare (p, master), rvu = p.masterPot - rvl;
    const double rt = rtu + rtl, rm = rmu + rml, rv = rvu + rvl;
    // k collects the treble and Master products shared by a[2] and a[3]; a and bm are the bass
    // resistance plus the upper part of the mid pot and plus all of it.
    const double k = rtl * rtu + rt * rv, a = rb + rmu, bm = rb + rm;
    PellionToneStackAnalog h {};
    h.b[0] = 0.0;
    h.b[1] = rvl * (c1 * (bm + rtl) + c2 * bm + c3 * rml);
    h.b[2] = rvl
             * (c1 * c2 * (bm * (rs + rt) + rs * rtl) + c1 * c3 * (rml * (a + rt) + rs * (bm + rtl))
                + c2 * c3 * rml * a);
    h.b[3] = rvl * c1 * c2 * c3 * a * (rml * (rs + rt) + rs * rtl);
    h.a[0] = bm + rtl + rv;
    h.a[1] = c1 * ((bm + rtl) * (rtu + rv) + rtu * rv) + c2 * (bm * (rs + rtl + rv) + rs * (rtl + rv))
             + c3 * (rml * (a + rtl + rv) + rs * (bm + rtl + rv));
    h.a[2] = c1 * c2 * (bm * (rs * (rtu + rv) + k) + rs * k)
             + c1 * c3 * ((rml * a + rs * bm) * (rtu + rv) + (rml + rs) * k)
             + c2 * c3 * a * (rml * (rs + rtl + rv) + rs * (rtl + rv));
    h.a[3] = c1 * c2 * c3 * a * (rml * (rs * (rtu + rv) + k) + rs * k);
    return h;
}

// Multiplies out to the same transfer function as ampBToneStack, only grouped differently, so a
// change to the network belongs in both. Mind the names: rm and rv are the lower legs here, but
// the whole tracks there.
PellionToneStackAnalog ampCToneStack (const PellionLoadedToneStackParts& p, float bass, float middle, float treble,
                                      float master)
{
    const double c1 = p.c1, c2 = 22.0e-9, c3 = 22.0e-9, r1 = p.r1;
    const double rt = 250000.0 * (double) treble, rtU = 250000.0 - rt, track = rt + rtU;
    const double rb = 500000.0 * (double) audioTaper (bass);
    const double rm = 25000.0 * (double) middle, rmU = 25000.0 - rm, mid = rm + rmU;
    const double rvTrack = p.masterPot, rv = rvTrack * masterShare (p, master);
    const double s = rt + rb + mid + rvTrack;
    const double shared = rtU * s + rvTrack * (s - rvTrack);
    const double lower = rb + rmU;
    const double treblePair = rt * rtU + rvTrack * track;
    PellionToneStackAnalog h {};
    h.a[0] = s;
    h.a[1] = c1 * shared + c2 * (r1 * s + (rb + mid) * (rt + rvTrack)) + c3 * (r1 * s + rm * (s - rm));
    h.a[2] = c1 * c2 * (r1 * shared + (rb + mid) * treblePair)
             + c1 * c3 * (r1 * shared + rm * (rtU * (s - rm) + rvTrack * (s - rm - rvTrack)))
             + c2 * c3 * lower * (r1 * (rm + rt + rvTrack) + rm * (rt + rvTrack));
    h.a[3] = c1 * c2 * c3 * lower * (r1 * (rm * (rtU + rvTrack) + treblePair) + rm * treblePair);
    h.b[0] = 0.0;
    h.b[1] = rv * (c1 * (rt + rb + mid) + c2 * (rb + mid) + c3 * rm);
    h.b[2] = rv
             * (c1 * c2 * (r1 * (rt + rb + mid) + (rb + mid) * track) + c1 * c3 * (r1 * (rt + rb + mid) + rm * (lower + track))
                + c2 * c3 * rm * lower);
    h.b[3] = rv * c1 * c2 * c3 * lower * (r1 * (rm + rt) + rm * track);
    return h;
}
} // namespace PellionDesigns
