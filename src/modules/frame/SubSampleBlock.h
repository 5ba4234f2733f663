#pragma once

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

// A run of one channel's sub-samples that a chain walks as a group of stages
// (see through (Stages, ...)). Each stage still sees its samples in order, so
// the results are those of the sample-by-sample walk, while the processor
// overlaps the work of neighbouring sub-samples and stages instead of waiting
// on one sample's long path through every stage.
struct SubSampleBlock
{
    // A 128-sample block at 8x in one or two runs: at a run's ends the
    // stages do not all overlap, so those ends come rarely.
    static constexpr int capacity = 1024;
    double v[capacity];
    int n = 0;
};

// f applied sample by sample: to the values themselves when the arguments are
// samples (one channel or a pair), to each position of the runs when they are
// runs of equal length.
template <class F, class... X>
inline void perSample (F&& f, X&... x)
{
    if constexpr ((std::is_same_v<X, SubSampleBlock> && ...))
    {
        int n = 0;
        ((n = x.n), ...);
        for (int j = 0; j < n; ++j)
            f (x.v[j]...);
    }
    else
    {
        f (x...);
    }
}

// A value of a run at a position, or a sample itself (the position is then 0).
inline double& valueAt (SubSampleBlock& run, int i)
{
    return run.v[i];
}
inline double& valueAt (double& sample, int)
{
    return sample;
}

// A stage of a group given as a callable f (position, values...): for steps
// that also reach other runs at the same position (a side branch, a join).
template <class F>
struct AtPosition
{
    F f;
};
template <class F>
AtPosition<F> atPosition (F f)
{
    return { std::move (f) };
}

// A callable on the values (one or a pair) as a stage of a group.
template <class F>
auto eachSample (F f)
{
    return atPosition ([f] (int, auto&... v) mutable { f (v...); });
}

// A scaling by a constant as a stage of a group.
inline auto scaledBy (double k)
{
    return eachSample ([k] (auto&... v) { ((v *= k), ...); });
}

// A step that leaves the values as they are: a place a configuration keeps
// empty.
inline auto noStep()
{
    return eachSample ([] (auto&...) {});
}

// A stage slot a configuration leaves empty (no step in the group).
struct NoStage
{
};
template <class S>
decltype (auto) optionalStage (S& stage)
{
    if constexpr (std::is_same_v<S, NoStage>)
        return noStep();
    else
        return (stage);
}

// The values of a side branch, per channel and position: a group walks it
// alongside its own runs (or samples, at position 0).
struct SideBranch
{
    double v[2][SubSampleBlock::capacity] {};
};

// A branch's step: the branch's values at the position, taken through a
// stage of the owner's.
template <class Stage>
struct Aside
{
    Stage& stage;
    SideBranch& branch;
};
template <class Stage>
Aside<Stage> aside (SideBranch& branch, Stage& stage)
{
    return { stage, branch };
}

// Where a branch starts: the values at the position copied into it, scaled
// by a constant (1: the values themselves, to the bit).
inline auto copyInto (SideBranch& branch, double gain = 1.0)
{
    return atPosition (
        [&branch, gain] (int i, auto&... v)
        {
            int k = 0;
            ((branch.v[k++][i] = gain * v), ...);
        });
}

// Where a branch joins: f (value, the branch's value) at the position.
template <class F>
auto joinWith (SideBranch& branch, F f)
{
    return atPosition (
        [&branch, f] (int i, auto&... v)
        {
            int k = 0;
            (f (v, branch.v[k++][i]), ...);
        });
}

// Consecutive stages walked together: see through (Stages, ...).
template <class... S>
struct Stages
{
    std::tuple<S...> members;
};
// Stage objects are held by reference, steps made on the spot (AtPosition,
// Aside) by value, so a group can be returned by the function that makes it.
template <class... S>
Stages<S...> stages (S&&... s)
{
    return { std::tuple<S...> (std::forward<S> (s)...) };
}

namespace SubSampleDetail
{
// A member stage is a complete object: its process is called without the
// virtual dispatch, so that it can be inlined into the group's loop.
template <class S, class... X>
[[gnu::always_inline]] inline void stepAt (S& stage, int i, X&... x)
{
    stage.S::process (valueAt (x, i)...);
}
template <class F, class... X>
[[gnu::always_inline]] inline void stepAt (AtPosition<F>& stage, int i, X&... x)
{
    stage.f (i, valueAt (x, i)...);
}
template <class Stage, class... X>
[[gnu::always_inline]] inline void stepAt (Aside<Stage>& step, int i, X&...)
{
    if constexpr (sizeof...(X) == 1)
        step.stage.Stage::process (step.branch.v[0][i]);
    else
        step.stage.Stage::process (step.branch.v[0][i], step.branch.v[1][i]);
}

// The stage objects a member of a group holds: itself, the stage of a
// branch, or none (a step given as a callable).
template <class S, class F>
void visitStage (S& stage, F& f)
{
    f (stage);
}
template <class Stage, class F>
void visitStage (Aside<Stage>& step, F& f)
{
    f (step.stage);
}
template <class Fn, class F>
void visitStage (AtPosition<Fn>&, F&)
{
}

// The group's steps from..to-1 at either end of a run, where some stages
// have no position: kept out of the flattened loop, as they are few and
// would only multiply its code.
template <class... S, class... X>
[[gnu::noinline]] void edgeSteps (std::tuple<S...>& members, int from, int to, int n, X&... x)
{
    for (int j = from; j < to; ++j)
        [&]<size_t... g> (std::index_sequence<g...>)
        {
            (((j - (int) g >= 0 && j - (int) g < n) ? stepAt (std::get<g> (members), j - (int) g, x...) : void()),
             ...);
        }(std::make_index_sequence<sizeof...(S)> {});
}
} // namespace SubSampleDetail

// A group of stages over the samples, one stage after another, or over runs,
// skewed: in each step stage g takes the position g places behind the first
// stage's. A stage still sees its positions in order, after the stage before
// it, so the results are those of walking the stages one after another; but
// each step's stages work on different positions, independent of each other,
// so their recursions run side by side instead of each stage's latency
// adding up over the whole run. Flattened: every stage's step is inlined
// into the one loop.
template <class... S, class... X>
[[gnu::flatten]] inline void through (Stages<S...> group, X&... x)
{
    constexpr int count = (int) sizeof...(S);
    const auto all = [&group, &x...] (auto&& step)
    {
        [&]<size_t... g> (std::index_sequence<g...>)
        {
            (step (std::get<g> (group.members), (int) g), ...);
        }(std::make_index_sequence<sizeof...(S)> {});
    };
    if constexpr ((std::is_same_v<X, SubSampleBlock> && ...))
    {
        int n = 0;
        ((n = x.n), ...);
        const int full = std::min (count - 1, n);
        SubSampleDetail::edgeSteps (group.members, 0, full, n, x...);
        for (int j = full; j < n; ++j)
            all ([&] (auto& stage, int g) { SubSampleDetail::stepAt (stage, j - g, x...); });
        SubSampleDetail::edgeSteps (group.members, n, n + count - 1, n, x...);
    }
    else
    {
        all ([&] (auto& stage, int) { SubSampleDetail::stepAt (stage, 0, x...); });
    }
}

// Every stage object of a group, in order, each once per place it holds.
template <class... S, class F>
void forEachStageOf (Stages<S...>& group, F&& f)
{
    std::apply ([&f] (auto&... member) { (SubSampleDetail::visitStage (member, f), ...); }, group.members);
}
