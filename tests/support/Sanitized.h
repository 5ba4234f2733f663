#pragma once

// Under a sanitizer the same code runs ten to thirty times slower. Sweeps that
// check numbers over a grid of settings (the Release run's job) take every
// third case there: enough to reach every path for the memory and
// undefined-behaviour checks, at a third of the time.
class CaseSpread
{
public:
    // Whether the next case of the sweep runs.
    bool take() { return ! sanitized || seen++ % 3 == 0; }

    static constexpr bool sanitized =
#ifdef QORBIT_SANITIZED
        true;
#else
        false;
#endif

private:
    int seen = 0;
};
