#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <optional>

// Tap tempo: the intervals between taps, averaged over the last seven, set
// the tempo parameter at once; a sequence ends 3 s after its last tap, and
// the change it made then becomes one undo entry of the window's.
//
// Threads: tap from the window (message thread) or from MIDI (audio thread),
// advance on the message thread (the processor's timer), the window's poll on
// the message thread; everything they share is atomic. The clock is set
// before the first tap.
class TapTempo
{
public:
    // readTempo gives the tempo parameter's normalised value (20..480 BPM),
    // writeTempo sets it through the host.
    TapTempo (std::function<float()> readTempo, std::function<void (float)> writeTempo);

    // Wall-clock milliseconds; the system's clock unless a test sets one.
    void setClock (std::function<juce::int64()> clock) { now = std::move (clock); }

    void tap();
    // One tick of the processor's 250 ms timer.
    void advance();

    // The tempo of the taps, in whole BPM.
    int getTappedTempo() const { return tappedTempo.load(); }
    // The window's poll: true on each of the first five polls after a tap,
    // while the tapped tempo is shown.
    bool countDisplayPoll();

    struct Change
    {
        float from, to;
    };
    // The tempo change of the sequence that just ended, given once.
    std::optional<Change> takeEndedChange();

private:
    static constexpr int sequenceEndMs = 3000;
    static constexpr int timerTickMs = 250;
    static constexpr int displayPollsPerTap = 5;

    std::function<float()> readTempo;
    std::function<void (float)> writeTempo;
    std::function<juce::int64()> now;

    std::atomic<juce::int64> lastTapMs { 0 };
    std::array<std::atomic<float>, 7> history {};
    std::atomic<int> elapsedMs { sequenceEndMs };
    std::atomic<float> startTempo { 0.0f };
    std::atomic<int> count { 0 };

    std::atomic<int> tappedTempo { 120 };
    std::atomic<int> displayPolls { displayPollsPerTap };
    std::atomic<float> endedFrom { 120.0f }, endedTo { 120.0f };
    std::atomic<bool> endedPending { false };
};
