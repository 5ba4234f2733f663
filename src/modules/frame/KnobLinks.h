#pragma once

#include <cstddef>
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
