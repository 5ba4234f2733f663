#pragma once

#include "modules/frame/StageLaws.h"

// A filter stage whose analogue transfer function is a design over the
// settings of its family (voicing, switches, pots), of which it keeps a
// copy; calc() turns them into coefficients through StageLaws::setAnalog.
// `reads` names the settings (a family's bits) whose change recomputes it.
template <class Base, class Settings>
class DesignedStage : public Base
{
public:
    // Ascending powers of s, denominator first; unused high coefficients stay 0.
    using Design = void (*) (const Settings&, double* den, double* num);
    static constexpr int stageOrder = Base::order;

    // reads: none for a fixed stage.
    explicit DesignedStage (Design d, unsigned reads = 0) : design (d), readSettings (reads) { this->reset(); }

    void setSettings (const Settings& s) { settings = s; }
    bool reads (unsigned setting) const { return (readSettings & setting) != 0; }

    void calc() override
    {
        double den[stageOrder + 1] {}, num[stageOrder + 1] {};
        design (settings, den, num);
        StageLaws::setAnalog (*this, den, num, stageOrder);
    }

private:
    Design design;
    unsigned readSettings;
    Settings settings;
};

// The designed stages of a chain (anything with forEachFilter) that read a
// setting recompute.
template <class Chain>
void recalcReaders (Chain& chain, unsigned setting)
{
    chain.forEachFilter (
        [setting] (auto& f)
        {
            if constexpr (requires { f.reads (0u); })
                if (f.reads (setting))
                    f.calc();
        });
}
