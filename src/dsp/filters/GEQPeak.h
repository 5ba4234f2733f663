#pragma once

// One band section of a circuit-modelled graphic equalizer: a slider pot whose
// two ends sit on the op-amp's two input nodes (one common voltage v), its
// wiper driving a series resistor, a capacitor and an inductor to ground
// (capacitor next to the resistor), solved with trapezoidal companion states.
//
// The owner writes the component fields and the rate directly, then calc();
// the six alpha/beta weights enter its node solution, and per sample it
// advances the states with stateUpdate. Resistances, C, L and the rate must be
// above 0.
class GEQPeak
{
public:
    // What calc() derives: everything a state update needs.
    struct Coefficients
    {
        double stateFactor = 2.0;
        double mIn = 0.0, mIceq = 0.0, mIleq = 0.0; // wiper voltage weights
        double nVm = 0.0, nIceq = 0.0, nIleq = 0.0; // inner node weights
        double kLC = 0.0, dLC = 0.0;                // capacitor-inductor junction
        double gCap = 0.0, gInd = 0.0;              // companion conductances
    };

    virtual ~GEQPeak() = default;

    virtual void calc();
    void stateUpdate (double v) { stateUpdate (v, iceqL, ileqL); }
    void stateUpdate (double vLeft, double vRight)
    {
        stateUpdate (vLeft, iceqL, ileqL);
        stateUpdate (vRight, iceqR, ileqR);
    }
    virtual void stateUpdate (double v, double& iceq, double& ileq) { advance (coefficients, v, iceq, ileq); }

    // One channel's states advanced for the node voltage v.
    // Value is double, or dsp::Pair for both channels at once.
    template <class Value>
    static void advance (const Coefficients& c, Value v, Value& iceq, Value& ileq)
    {
        const Value vm = c.mIn * v + c.mIceq * iceq + c.mIleq * ileq;
        const Value vn = c.nVm * vm + c.nIceq * iceq + c.nIleq * ileq;
        const Value vp = c.kLC * vn - c.dLC * iceq + c.dLC * ileq;
        iceq = c.stateFactor * c.gCap * (vn - vp) - iceq;
        ileq = ileq - c.stateFactor * c.gInd * vp;
    }

    double get_iceqL() const { return iceqL; }
    double get_iceqR() const { return iceqR; }
    double get_ileqL() const { return ileqL; }
    double get_ileqR() const { return ileqR; }
    // The section draws alpha_vm v - alpha_iceq c - alpha_ileq l from the pot
    // end on the input node, and the beta forms from the end on the feedback node.
    double get_alpha_vm() const { return gAlpha - coefficients.mIn * gAlpha; }
    double get_alpha_iceq() const { return gAlpha * coefficients.mIceq; }
    double get_alpha_ileq() const { return gAlpha * coefficients.mIleq; }
    double get_beta_vm() const { return gBeta - coefficients.mIn * gBeta; }
    double get_beta_iceq() const { return gBeta * coefficients.mIceq; }
    double get_beta_ileq() const { return gBeta * coefficients.mIleq; }

    const Coefficients& getCoefficients() const { return coefficients; }

    // Components, written by the owner.
    double rAlpha = 500.0;  // pot half toward the input node
    double rBeta = 500.0;   // pot half toward the feedback node
    double rSeries = 1000.0;
    double capacitance = 1e-6;
    double inductance = 1.0;
    double sampleRate = 48000.0;

    double iceqL = 0.0, iceqR = 0.0, ileqL = 0.0, ileqR = 0.0;

protected:
    double gAlpha = 0.0, gBeta = 0.0;
    Coefficients coefficients;
};

// The top band's section: the same pot and series resistor, the wiper loaded
// by the capacitor alone (no inductor: its weights and states stay 0). The
// owner leaves `inductance` unread.
class GEQHighShelf : public GEQPeak
{
public:
    // The one- and two-channel forms reach the override below.
    using GEQPeak::stateUpdate;

    void calc() override;
    void stateUpdate (double v, double& iceq, double& ileq) override
    {
        advance (coefficients, v, iceq);
        ileq = 0.0;
    }

    // One channel's capacitor state advanced for the node voltage v.
    template <class Value>
    static void advance (const Coefficients& c, Value v, Value& iceq)
    {
        const Value vm = c.mIn * v + c.mIceq * iceq;
        const Value vn = c.nVm * vm + c.nIceq * iceq;
        iceq = c.stateFactor * c.gCap * vn - iceq;
    }
};
