#pragma once

// Under a sanitizer the same code runs ten to thirty times slower. Sweeps that
// check numbers over a grid of settings (the Release run's job) take every
// third case there: enough to reach every path for the memory and
// undefined-behaviour checks, at a third of the time. A sweep whose cases
// each run seconds there takes every `step`-th.
class CaseSpread
{
public:
    explicit CaseSpread (int step = 3) : every (step) {}

    // Whether the next case of the sweep runs.
    bool take() { return ! sanitized || seen++ % every == 0; }

    static constexpr bool sanitized =
#ifdef QORBIT_SANITIZED
        true;
#else
        false;
#endif

private:
    int every;
    int seen = 0;
};
