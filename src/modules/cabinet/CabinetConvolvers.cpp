/*
 * Convolves the cabinet signal with a pair of responses that another thread may replace while
 * audio runs. stage() copies a pair into the chains of the current rate and publishes it through
 * the gate; take() moves it into use, and process() then runs those chains in place. Two equal
 * inputs meeting two equal responses are convolved once and copied, with twins recording how far
 * the right chain's signal lags behind. The rate flag picks the chains in stage(), take() and
 * process(), so a staged pair is reached only while the flag stays as it was at staging.
 */
#include "modules/cabinet/CabinetConvolvers.h"

#include "modules/cabinet/CabinetImpulse.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Below 1e-30 a float output would be on its way to a subnormal number.
struct CabinetOutput
{
    float operator() (double y) const noexcept
    {
        const auto v = (float) (CabinetConvolvers::outputFactor * y);
        return std::abs (v) < 1.0e-30f ? 0.0f : v;
    }
};

constexpr int lowPair = 0;
constexpr int highPair = 1;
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
    // Emptied chains hold the same silent response on both sides, so they count as alike until
    // another pair is taken.
    stagedAlike.fill (true);
    takenAlike.fill (true);
    twins.fill (Twin::equal);
}

void CabinetConvolvers::resetBuffer()
{
    for (int c = 0; c < 2; ++c)
    {
        lowChains[(size_t) c]->resetBuffer();
        highChains[(size_t) c]->resetBuffer();
    }
    twins.fill (Twin::equal);
}

void CabinetConvolvers::stage (const std::array<std::vector<double>, 2>& responses)
{
    const bool low = lowRate.load (std::memory_order_relaxed);
    // With nothing in the chains the rate does not matter: an all-zero pair equals the cleared
    // lastStaged and is skipped at either rate.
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
    // Written between beginWrite() and publish(), so take() reads it together with the responses
    // it describes.
    stagedAlike[(size_t) (low ? lowPair : highPair)] = responses[0] == responses[1];
    gate.publish();
}

void CabinetConvolvers::dropStaged()
{
    // Ends the take at once without moving a response, so the chains go on with the ones they
    // have.
    if (gate.beginTake())
        gate.endTake();
}

void CabinetConvolvers::take() noexcept
{
    if (! gate.beginTake())
        return;
    const bool low = lowRate.load (std::memory_order_relaxed);
    for (int c = 0; c < 2; ++c)
    {
        if (low)
            lowChains[(size_t) c]->takeResponse();
        else
            highChains[(size_t) c]->takeResponse();
    }
    const auto pair = (size_t) (low ? lowPair : highPair);
    // The flag changes only when the responses do, so convolve() judges by the pair in use and not
    // by one still waiting. A mirrored twin may remain here; the next block that is not alike
    // settles it.
    takenAlike[pair] = stagedAlike[pair];
    gate.endTake();
}

template <typename Chain>
void CabinetConvolvers::convolve (Chain& l, Chain& r, int pair, float* block, int n) noexcept
{
    // The right chain stays where it was while the left one runs.
    auto& twin = twins[(size_t) pair];
    if (twin == Twin::mirrored)
        r.copySignalFrom (l);
    // The left chain is about to take in a block the right one never gets, so the two signals can
    // no longer count as one.
    twin = Twin::separate;
    l.process (block, block, n, CabinetOutput {});
}

template <typename Chain>
void CabinetConvolvers::convolve (Chain& l, Chain& r, int pair, float* left, float* right, int n) noexcept
{
    auto& twin = twins[(size_t) pair];
    // Bit for bit: the same inputs into the same chains give the same outputs.
    const bool alike = takenAlike[(size_t) pair] && std::memcmp (left, right, sizeof (float) * (size_t) n) == 0;
    // Once separate, the chains hold different pasts, and equal inputs no longer promise equal
    // outputs. Only flush() or resetBuffer() brings the shortcut back.
    if (alike && twin != Twin::separate)
    {
        l.process (left, left, n, CabinetOutput {});
        std::copy (left, left + n, right);
        twin = Twin::mirrored;
        return;
    }
    // This has to come before the left chain runs: afterwards its signal would already include the
    // current block, and the right chain would process that block on top of it.
    if (twin == Twin::mirrored)
        r.copySignalFrom (l);
    twin = Twin::separate;
    l.process (left, left, n, CabinetOutput {});
    r.process (right, right, n, CabinetOutput {});
}

void CabinetConvolvers::process (float* block, int n) noexcept
{
    if (lowRate.load (std::memory_order_relaxed))
        convolve (*lowChains[0], *lowChains[1], lowPair, block, n);
    else
        convolve (*highChains[0], *highChains[1], highPair, block, n);
}

void CabinetConvolvers::process (float* left, float* right, int n) noexcept
{
    if (lowRate.load (std::memory_order_relaxed))
        convolve (*lowChains[0], *lowChains[1], lowPair, left, right, n);
    else
        convolve (*highChains[0], *highChains[1], highPair, left, right, n);
}
