#pragma once

// Closed-form pentode and triode plate-current curves, normalised to 0 at
// input 0 and approaching -1 below cut-off, for the amplifier that runs
// without data files.
class NrmPentode
{
public:
    double process (double x) const;

private:
    // Plate and screen at 260 V, kp 48, mu 8.7, kvb 12.
    const double kp = 48.0, ex = 1.35, kg1 = 1460.0;
    const double screenOverKp = 5.416666666666667, inverseMu = 0.1149425287356322;
    const double plateKnee = 1.5246752107803854; // atan (260 / kvb)
    const double normaliser = 0.20518393822769618;
};

class NrmTube
{
public:
    double process (double x) const;

private:
    // Plate at 217 V, mu 100.2, kvb 153.
    const double kp = 746.0, ex = 1.443, kg1 = 1694.3;
    const double plateOverKp = 0.29088472073583116, inverseMu = 0.00998003992015968;
    const double root = 217.35225033184184; // sqrt (kvb + plate voltage^2)
    const double normaliser = 0.00485617848609403;
};
