#include "modules/cabinet/CabinetConvolvers.h"

#include "modules/cabinet/CabinetImpulse.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below 1e-30 a float output would be on its way to a subnormal number.
inline float cabinetOutput (double y)
{
    const auto v = (float) (CabinetConvolvers::outputFactor * y);
    return std::abs (v) < 1.0e-30f ? 0.0f : v;
}

template <typename Chain>
void convolveWith (Chain& chain, float* block, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        block[i] = cabinetOutput (chain.process ((double) block[i]));
}

template <typename Chain>
void convolveWith (Chain& l, Chain& r, float* left, float* right, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        left[i] = cabinetOutput (l.process ((double) left[i]));
        right[i] = cabinetOutput (r.process ((double) right[i]));
    }
}
} // namespace

CabinetConvolvers::CabinetConvolvers()
{
    for (auto& channel : lastStaged)
        channel.assign (CabinetFiles::responseLength, 0.0);
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c] = std::make_unique<LowRateConvolutionChain>();
        highChains[(size_t) c] = std::make_unique<HighRateConvolutionChain>();
    }
}

void CabinetConvolvers::flush()
{
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c]->flush();
        highChains[(size_t) c]->flush();
        std::fill (lastStaged[(size_t) c].begin(), lastStaged[(size_t) c].end(), 0.0);
    }
    chainsHoldNothing = true;
}

void CabinetConvolvers::resetBuffer()
{
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c]->resetBuffer();
        highChains[(size_t) c]->resetBuffer();
    }
}

void CabinetConvolvers::stage (const std::array<std::vector<double>, 2>& responses)
{
    const bool low = lowRate.load (std::memory_order_relaxed);
    if ((chainsHoldNothing || lastStagedLowRate == low) && lastStaged == responses)
        return;
    lastStaged = responses;
    lastStagedLowRate = low;
    chainsHoldNothing = false;

    // Waits only for a take in progress, never for a block to come.
    gate.beginWrite();
    for (int c = 0; c < 2; ++c)
    {
        if (low)
            lowChains[(size_t) c]->stageResponse (responses[(size_t) c].data());
        else
            highChains[(size_t) c]->stageResponse (responses[(size_t) c].data());
    }
    gate.publish();
}

void CabinetConvolvers::dropStaged()
{
    if (gate.beginTake())
        gate.endTake();
}

void CabinetConvolvers::take() noexcept
{
    if (! gate.beginTake())
        return;
    for (int c = 0; c < 2; ++c)
    {
        if (lowRate.load (std::memory_order_relaxed))
            lowChains[(size_t) c]->takeResponse();
        else
            highChains[(size_t) c]->takeResponse();
    }
    gate.endTake();
}

void CabinetConvolvers::process (float* block, int n) noexcept
{
    if (lowRate.load (std::memory_order_relaxed))
        convolveWith (*lowChains[0], block, n);
    else
        convolveWith (*highChains[0], block, n);
}

void CabinetConvolvers::process (float* left, float* right, int n) noexcept
{
    if (lowRate.load (std::memory_order_relaxed))
        convolveWith (*lowChains[0], *lowChains[1], left, right, n);
    else
        convolveWith (*highChains[0], *highChains[1], left, right, n);
}
