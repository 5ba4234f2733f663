#pragma once

// The optional hooks of a stage that an oversampled chain walks, declared by
// the stage as `stageHooks` with designated initialisers (a misspelt field
// does not compile). A chain refuses a stage that defines one of them and
// does not declare it, or declares it and does not define it, so a misspelt
// hook cannot leave a stage out (OversampledChain).
struct StageHooks
{
    // fillCoeffs(): at every block start, where a pending coefficient set
    // begins to ramp.
    bool fillCoeffs = false;
    // setOversampling (power): a table reader, which keeps the host rate and
    // takes the power at a rebuild; every other stage moves to the
    // oversampled rate.
    bool setOversampling = false;
};

// What a stage declares; a stage with none of these hooks declares nothing.
template <class Stage>
constexpr StageHooks stageHooksOf()
{
    if constexpr (requires { Stage::stageHooks; })
        return Stage::stageHooks;
    else
        return {};
}

// A stage's hooks are defined exactly where it declares them.
template <class Stage>
consteval bool stageHooksAsDeclared()
{
    constexpr StageHooks declared = stageHooksOf<Stage>();
    static_assert (declared.fillCoeffs == requires (Stage& s) { s.fillCoeffs(); },
                   "fillCoeffs(): declared in the stage's stageHooks and defined, or neither");
    static_assert (declared.setOversampling == requires (Stage& s) { s.setOversampling (0); },
                   "setOversampling (power): declared in the stage's stageHooks and defined, or neither");
    return true;
}
