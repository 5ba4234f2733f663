#pragma once

#include "modules/frame/OversampledStage.h"

// An oversampled object described by its members: the derived class lists
// its filter stages (forEachFilter, chain order) and curve readers
// (forEachReader), hands its stored knob values to them (sendValues) and runs
// them (chain). Hooks with empty defaults: fixedSetup (fixed corners, at
// every calc) and, for members that are neither, onSampleRate, onRate (the
// rebuild's oversampled rate), onResetBuffer, onCalc.
template <class Derived>
class OversampledChain : public OversampledStage<Derived>
{
public:
    void setSampleRate (float fs) override
    {
        DspBase::setSampleRate (fs);
        self().forEachReader ([fs] (auto& r) { r.setSampleRate (fs); });
        self().forEachFilter ([fs] (auto& f) { f.setSampleRate (fs); });
        self().onSampleRate (fs);
        this->setOversamplingSampleRate (fs);
    }

    void resetBuffer() override
    {
        self().forEachReader ([] (auto& r) { r.resetBuffer(); });
        self().forEachFilter ([] (auto& f) { f.resetBuffer(); });
        self().onResetBuffer();
        this->resetOversamplingBuffer();
    }

    void resetCoeffs() override
    {
        self().forEachFilter ([] (auto& f) { f.resetCoeffs(); });
        this->resetOversamplingCoeffs();
    }

    void calc() override
    {
        self().fixedSetup();
        self().forEachFilter ([] (auto& f) { f.calc(); });
        self().forEachReader ([] (auto& r) { r.calc(); });
        self().onCalc();
    }

    void recalcOversamplingCoeffs() override { this->rebuildOversampling(); }

    // The stages' block start: pending coefficient sets begin to ramp.
    void fillCoeffs()
    {
        self().forEachFilter ([] (auto& f) { fillIfRamped (f, 0); });
        self().onBlockStart();
    }

    float outputGain() const { return 1.0f; }

    // Called by the rebuild at the oversampled rate.
    void configureForRate (float rate, int power)
    {
        self().sendValues();
        self().forEachFilter ([rate] (auto& f) { f.setSampleRate (rate); });
        self().forEachReader ([power] (auto& r) { r.setOversampling (power); });
        self().onRate (rate);
    }

    void fixedSetup() {}
    void onSampleRate (float) {}
    void onRate (float) {}
    void onResetBuffer() {}
    void onCalc() {}
    void onBlockStart() {}

private:
    Derived& self() { return static_cast<Derived&> (*this); }

    template <class Stage>
    static auto fillIfRamped (Stage& s, int) -> decltype (s.fillCoeffs(), void())
    {
        s.fillCoeffs();
    }
    template <class Stage>
    static void fillIfRamped (Stage&, long)
    {
    }
};
