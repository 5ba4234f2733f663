#pragma once

#include "modules/frame/StageLaws.h"

#include <type_traits>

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

// Whether a stage of a chain is a designed stage: the stages that take the
// family's settings and say which they read are this class, never a stage of
// their own (isDesignedStageOf refuses a stand-alone one).
template <class Stage>
inline constexpr bool isDesignedStage = false;
template <class Base, class Settings>
inline constexpr bool isDesignedStage<DesignedStage<Base, Settings>> = true;

template <class Part>
consteval bool isDesignedStageOf()
{
    using Stage = std::remove_cvref_t<Part>;
    static_assert (isDesignedStage<Stage> || ! requires (Stage& s) { s.reads (0u); },
                   "a stage that reads the family's settings is a DesignedStage");
    return isDesignedStage<Stage>;
}

// Every designed stage of a chain (anything with forEachFilter) takes the settings.
template <class Chain, class Settings>
void sendSettings (Chain& chain, const Settings& settings)
{
    chain.forEachFilter (
        [&settings] (auto& f)
        {
            if constexpr (isDesignedStageOf<decltype (f)>())
                f.setSettings (settings);
        });
}

// The designed stages of a chain that read a setting recompute.
template <class Chain>
void recalcReaders (Chain& chain, unsigned setting)
{
    chain.forEachFilter (
        [setting] (auto& f)
        {
            if constexpr (isDesignedStageOf<decltype (f)>())
                if (f.reads (setting))
                    f.calc();
        });
}
