#pragma once

#include "dsp/convolution/ZeroLatencyChain.h"
#include "dsp/core/StagingGate.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The cabinet's two convolution channels without latency and the hand-over
// of their responses: a builder stages a pair (into the low-rate chains below
// 68 kHz, the high-rate ones above) and publishes it; the audio thread takes
// it whole before it convolves. A pair equal to the one the same chains were
// given last is not staged again.
//
// Threads: setLowRate, stage, flush on the builders (under the cabinet's
// build lock); take and process on the audio thread; resetBuffer on either
// while no block runs.
class CabinetConvolvers
{
public:
    // The processed signal's level against the convolution's.
    static constexpr double outputFactor = 0.2;

    CabinetConvolvers();

    void setLowRate (bool low) { lowRate.store (low, std::memory_order_relaxed); }
    bool isLowRate() const { return lowRate.load (std::memory_order_relaxed); }

    // Copies the pair into the chains' staging areas and publishes it; waits
    // only for a take in progress (a bounded copy), never for a block.
    void stage (const std::array<std::vector<double>, 2>& responses);
    // Whether a staged pair waits for the audio thread.
    bool isReady() const { return gate.isPending(); }
    // A staged pair not taken yet is not taken.
    void dropStaged();
    // Empty chains, and the next pair is staged whatever it holds.
    void flush();
    void resetBuffer();

    // Audio thread: takes a published pair into the chains in use.
    void take() noexcept;
    // The channel's chain (the left for a mono signal), scaled by outputFactor.
    void process (float* block, int n) noexcept;
    void process (float* left, float* right, int n) noexcept;

private:
    // How the right chain's signal stands to the left's, per pair of chains
    // (low rate, high rate). A signal that reaches both channels alike, with
    // one response for both, is convolved once while the right chain's own
    // signal stays behind: `mirrored` means it is taken to be the left's and
    // is copied over before the right chain runs again.
    enum class Twin { separate, equal, mirrored };

    template <typename Chain>
    void convolve (Chain& l, Chain& r, int pair, float* block, int n) noexcept;
    template <typename Chain>
    void convolve (Chain& l, Chain& r, int pair, float* left, float* right, int n) noexcept;

    std::array<std::unique_ptr<LowRateConvolutionChain>, 2> lowChains;
    std::array<std::unique_ptr<HighRateConvolutionChain>, 2> highChains;
    std::atomic<bool> lowRate { true };
    StagingGate gate;

    // What the chains were last given (the builders').
    std::array<std::vector<double>, 2> lastStaged;
    bool lastStagedLowRate = true;
    bool chainsHoldNothing = true;

    // Whether both channels' responses are one: staged (written under the
    // gate by the builders), taken (the audio thread's).
    std::array<bool, 2> stagedAlike { true, true };
    std::array<bool, 2> takenAlike { true, true };
    // The audio thread's (and flush or resetBuffer's while no block runs).
    std::array<Twin, 2> twins { Twin::equal, Twin::equal };
};
