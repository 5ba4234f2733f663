#pragma once

#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>

// A knob's way to its stages, declared once as data. A link names the
// parameter, the stage of the chain that takes it (by its type in the
// chain's objects), the setter, and optionally the part of the stage that
// holds the setter (an accessor such as a clipper's pre-filter). A link to a
// stage the chain lacks or to a misspelt setter does not compile.
//
// A parameter's value goes through every link of that parameter in the
// order the links are declared; its recompute calls calc() on the linked
// stages in the same order, once per link.
template <int parameter, class Stage, auto setter, auto part = nullptr>
struct KnobLink
{
    template <class Chain>
    static auto& target (Chain& chain)
    {
        auto& stage = std::get<Stage> (chain.objects);
        if constexpr (std::is_same_v<decltype (part), std::nullptr_t>)
            return stage;
        else
            return (stage.*part)();
    }

    template <class Chain>
    static void push (Chain& chain, int i, float value)
    {
        if (i == parameter)
            (target (chain).*setter) (value);
    }

    template <class Chain>
    static void recompute (Chain& chain, int i)
    {
        if (i == parameter)
            target (chain).calc();
    }
};

// A family's links: which parameter reaches which stages of its chain.
template <class... Links>
struct KnobLinks
{
    template <class Chain>
    static void push (Chain& chain, int index, float value)
    {
        (Links::push (chain, index, value), ...);
    }

    template <class Chain>
    static void recompute (Chain& chain, int index)
    {
        (Links::recompute (chain, index), ...);
    }
};

// The amplifiers' way, one step further from the stages: a family's table
// names which parameter is which knob of its chains (ChainKnobParameters),
// and each chain hands a knob on to the stages that take it (KnobChain,
// ChannelAmplifier).

// What a knob reaches: its stages recompute.
enum class ChainKnob
{
    gain,
    tone,
    master,
    presence
};

// Which parameter of a family moves which knob of its knob chains (-1:
// none), so that a family hands its knobs to a chain and recomputes them by
// this one table.
struct ChainKnobParameters
{
    int gain = -1, bass = -1, middle = -1, treble = -1, master = -1, presence = -1;

    // A family's parameters named gain, low, mid, high and master in its
    // Index enumeration.
    template <class Index>
    static constexpr ChainKnobParameters gainToneMaster()
    {
        return { .gain = Index::gain, .bass = Index::low, .middle = Index::mid, .treble = Index::high,
                 .master = Index::master };
    }

    // The chain stores the value (setGain, setBass, ...): false when the
    // parameter moves none of these knobs.
    template <class Chain>
    bool push (Chain& chain, int index, float v) const
    {
        if (index < 0)
            return false;
        if (index == gain)
            chain.setGain (v);
        else if (index == bass)
            chain.setBass (v);
        else if (index == middle)
            chain.setMiddle (v);
        else if (index == treble)
            chain.setTreble (v);
        else if (index == master)
            chain.setMaster (v);
        else if (index == presence)
            chain.setPresence (v);
        else
            return false;
        return true;
    }

    // The knob a parameter moves (the three tone knobs: tone), if any.
    std::optional<ChainKnob> knobOf (int index) const
    {
        if (index < 0)
            return std::nullopt;
        if (index == gain)
            return ChainKnob::gain;
        if (index == bass || index == middle || index == treble)
            return ChainKnob::tone;
        if (index == master)
            return ChainKnob::master;
        if (index == presence)
            return ChainKnob::presence;
        return std::nullopt;
    }
};

// The knobs a stage of a knob chain takes: Gain by setGain, the tone knobs by
// setBass/setMiddle/setTreble (or setLow/setMid/setHigh), Presence by
// setPresence, Master by setMaster.
struct StageKnobs
{
    bool gain = false, tone = false, presence = false, master = false;
};

// The two names a tone stack's three knobs go by; a stack that has neither
// set whole (a misspelt setter) is refused where its knobs are set.
template <class Stage>
inline constexpr bool bassNamedTone = requires (Stage& s) {
    s.setBass (0.0f);
    s.setMiddle (0.0f);
    s.setTreble (0.0f);
};
template <class Stage>
inline constexpr bool lowNamedTone = requires (Stage& s) {
    s.setLow (0.0f);
    s.setMid (0.0f);
    s.setHigh (0.0f);
};

// The tone knobs, low to high, to a stack under either of its names.
template <class Stage>
void setToneKnobs (Stage& stack, float low, float middle, float high)
{
    static_assert (bassNamedTone<Stage> != lowNamedTone<Stage>,
                   "a tone stack's setters: setBass, setMiddle, setTreble or setLow, setMid, setHigh");
    if constexpr (bassNamedTone<Stage>)
    {
        stack.setBass (low);
        stack.setMiddle (middle);
        stack.setTreble (high);
    }
    else
    {
        stack.setLow (low);
        stack.setMid (middle);
        stack.setHigh (high);
    }
}
