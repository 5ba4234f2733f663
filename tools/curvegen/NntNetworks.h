#pragma once

#include "NetworkGains.h"

// The linear networks of NNT Amps B and C between their curves, and the
// largest gains they give (over every knob that sets them), which calibrate
// the curves' axes.
namespace NntNetworks
{
// The tone stacks with their master volumes are passive and pass at most
// their input.
constexpr double toneStack = 1.0;

struct AmpB
{
    double toFirst;            // the input network, from the host
    double toSecond;           // behind the first tube, channels 1 and 2 (each its gain network)
    double toThird;            // behind the second tube, channels 1 and 2
    double toChannel3Second;   // channel 3's gain network
    double toChannel3Third;    // its coupling network and 0.0586875
    double toChannel3Fourth;   // low-pass and high-pass
    double toChannel3Fifth;    // coupling networks
    double toChannel3Sixth;
    double toDriverFromThird;  // channels 1 and 2: pre-tone-stack, tone stack, driver input
    double toDriverFromSixth;  // channel 3
    double toInverter;         // the driver's output network
    double toPowerTubes;       // behind the inverter
    double feedback;           // the presence and resonance network and its high-pass
};

struct AmpC
{
    double toSecond;          // the gain networks of channels 1 and 2
    double toThird;           // their coupling networks
    double toFourth;
    double toFifth;           // channel 2, DC-coupled: its largest gain is at DC
    double toZener;           // channel 3's pre-gain and gain networks
    double toChannel3Third;   // coupling network and 0.2
    double toChannel3Fourth;
    double toChannel3Fifth;
    double toChannel3Sixth;
    double toInverterFromFourth;  // channel 1's output network and tone stack, the input high-pass
    double toInverterFromFifth;   // channel 2's
    double toInverterFromSixth;   // channel 3's
    double toPowerTubes;
    double feedback;
};

AmpB ampB();
AmpC ampC();

// The feedback networks at a Presence and Resonance setting.
NetworkGains::Rational ampBFeedback (float presence, float resonance);
NetworkGains::Rational ampCFeedback (float presence, float resonance);
} // namespace NntNetworks
