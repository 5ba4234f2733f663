/*
 * Turns the spacing of taps into a tempo and writes it out normalised. tap() starts a sequence or
 * extends the running one, depending on the time advance() has counted since the last tap.
 * advance(), called from the processor's timer, closes the sequence and leaves the change for
 * takeEndedChange() to collect. Taps can come from MIDI on the audio thread, so the state shared
 * with the timer and the window is atomic.
 */
#include "plugin/processor/TapTempo.h"

#include "plugin/documents/StateXml.h"
#include "plugin/processor/HostParameters.h"

#include <algorithm>
#include <cmath>

namespace HP = HostParameters;

TapTempo::TapTempo (std::function<float()> tempoReader, std::function<void (float)> tempoWriter)
    : readTempo (std::move (tempoReader)), writeTempo (std::move (tempoWriter)),
      now ([] { return juce::Time::currentTimeMillis(); })
{
    for (auto& t : history)
        t = 0.0f;
}

void TapTempo::tap()
{
    const auto tapMs = now();
    if (elapsedMs.load() >= sequenceEndMs)
    {
        // The first tap only starts a sequence.
        startTempo = readTempo();
        for (auto& t : history)
            t = 0.0f;
        count = 0;
    }
    else
    {
        // At least 1 ms, so two taps on the same clock reading, or a clock set back, cannot divide
        // by zero or go negative.
        const auto interval = std::max<juce::int64> (1, tapMs - lastTapMs.load());
        // Whole beats per minute, rounded down: 700 ms gives 85.
        const float t = std::trunc (60.0f / (float) interval * 1000.0f);
        for (size_t k = history.size() - 1; k > 0; --k)
            history[k] = history[k - 1].load();
        history[0] = t;
        count = std::min (count.load() + 1, (int) history.size());

        float sum = 0.0f;
        for (auto& h : history)
            sum += h.load();
        // Unfilled slots are zero, so dividing by count averages the real intervals only: 120 and
        // 100 give 110.
        int tempoNow = StateXml::nearest ((double) (sum / (float) count.load()));
        tempoNow = std::min (tempoNow, (int) HP::maxTempo);
        if (tempoNow < 21)
            tempoNow = (int) HP::minTempo;
        tappedTempo = tempoNow;
        displayPolls = 0;
        writeTempo (HP::normalisedTempo ((float) tempoNow));
    }
    lastTapMs = tapMs;
    elapsedMs = 0;
}

void TapTempo::advance()
{
    if (elapsedMs.load() >= sequenceEndMs)
        return;
    elapsedMs += timerTickMs;
    // Tests for equality so that the end is handled once; this needs sequenceEndMs to be a
    // multiple of timerTickMs.
    if (elapsedMs.load() != sequenceEndMs)
        return;
    const float ended = (float) juce::jlimit ((int) HP::minTempo, (int) HP::maxTempo, tappedTempo.load());
    const float old = HP::tempoOf (startTempo.load());
    if (std::abs (old - ended) > 0.01f)
    {
        writeTempo (HP::normalisedTempo (ended));
        endedFrom = old;
        endedTo = ended;
        // Raised last, so whoever takes the flag finds both tempos already stored.
        endedPending = true;
    }
}

bool TapTempo::countDisplayPoll()
{
    // A tap resets the counter while the window counts it up: a
    // read-modify-write, so a tap between the read and the write is kept.
    int polls = displayPolls.load();
    // A failed exchange reloads polls, so the loop goes on from a tap's reset to 0.
    while (polls < displayPollsPerTap)
        if (displayPolls.compare_exchange_weak (polls, polls + 1))
            return true;
    return false;
}

std::optional<TapTempo::Change> TapTempo::takeEndedChange()
{
    if (! endedPending.exchange (false))
        return std::nullopt;
    return Change { endedFrom.load(), endedTo.load() };
}
