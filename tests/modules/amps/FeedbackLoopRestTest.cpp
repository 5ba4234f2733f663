// The power amps whose global feedback closes one sub-sample late through the
// generated curves come to rest after loud notes at their hottest settings:
// Gain and Master full, Bias 1, Sag 1, the most treble fed back (Presence 0)
// and, on NNT A, the least bass fed back (Resonance 1), without oversampling
// at the host rates where the loop's delay weighs most.
#include "support/modules/SoundMeasures.h"

#include <gtest/gtest.h>

namespace feedback_loop_rest_test
{
using namespace sound_test;

namespace
{
struct LoopKind
{
    int id;
    std::vector<Setting> extra;
};

const LoopKind kinds[] {
    { 118, {} },
    { 119, {} },
    { 120, {} },
    { 121, { { "Resonance", 1.0f } } },
    { 122, { { "Resonance", 1.0f } } },
    { 123, { { "Resonance", 1.0f } } },
};
} // namespace

TEST (FeedbackLoops, ComeToRestAfterLoudNotesAtTheHottestSettings)
{
    GeneratedLibraries libraries;
    for (const auto& kind : kinds)
        for (float channel : { 0.0f, 0.5f, 1.0f })
            for (double rate : { 8000.0, 32000.0, 44100.0 })
            {
                SCOPED_TRACE (getModuleNameFromId (kind.id).toStdString() + ", channel " + std::to_string (channel)
                              + " at " + std::to_string (rate));
                std::vector<Setting> settings { { "Channel", channel }, { "Gain", 1.0f }, { "Master", 1.0f },
                                                { "Bias", 1.0f },       { "Sag", 1.0f },  { "Presence", 0.0f } };
                settings.insert (settings.end(), kind.extra.begin(), kind.extra.end());
                // Notes peaking at full scale.
                auto x = pluck (rate);
                for (auto& v : x)
                    v *= 4.0f;
                const auto y = play (kind.id, settings, x, rate);
                ASSERT_TRUE (y.made);
                EXPECT_GT (rmsDb (y, 0, notesEnd (rate)), -20.0) << "it plays";
                // A loop that rings on holds its tone near full scale.
                EXPECT_LT (rmsDb (y, (size_t) (4.5 * rate)), -90.0);
            }
}
} // namespace feedback_loop_rest_test
