// The jump table: every parameter of every real module kind jumped from 0 to
// 1 and back while a clean 220 Hz tone at -12 dBFS plays (48 kHz, stereo,
// 128-sample blocks), as an automation, scene, macro or preset jump lands
// within one block. The largest step between two output samples after a
// jump stays within three times the steady step of the settings on either
// side of it, unless the parameter's exemption row says why. The rate rows
// play again at 44.1, 96 and 192 kHz, where a glide counted in samples or a
// step taken at once stands out against the tone's smaller steps.
#include "plugin/floor/ModuleCatalogue.h"
#include "support/modules/SoundMeasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// This directory's tests compile as one unit: names of its own.
namespace jump_table_test
{
using namespace sound_test;

namespace
{
struct Exemption
{
    int id; // 0: the parameter of that name in every kind
    const char* parameter;
    const char* why;
};

const std::vector<Exemption> exemptions {
    { 0, "Oversampling", "a new power fades to silence, rebuilds the chain and fades back in (the frame's fade)" },
    // The on switches' fades, in from the dry signal over chains cleared when
    // switched off: the cleared lines' first reads of the tone step.
    { 1201, "OnBypass", "its fade in over the lines cleared at the last switch-off (x5.4)" },
    { 1202, "OnBypass", "its fade in over the lines cleared at the last switch-off (x4.1)" },
    { 1603, "OnBypass", "its fade in over the line cleared at the last switch-off (x13)" },
    { 1800, "OnBypass", "its fade in over the histories cleared at the last switch-off (x4.3)" },
    { 1802, "OnBypass", "its fade in over the voices cleared at the last switch-off (x7.3)" },
    // Circuit types that switch at once by design.
    { 305, "Type", "the circuit type: the diode curve and output factor switch at once, no crossfade (x4.0)" },
    { 306, "Type", "the circuit type: every stage's parts switch at once and two stages clear, no crossfade (x10)" },
    // Taken at the bottom of a dip, but what the new path reads afterwards
    // was left unwritten or cleared.
    { 1800, "LinkOn", "it restarts the engine's histories: their first reads step after the dip (x4.0)" },
    { 1800, "Mode", "the new engine starts on cleared histories: their first reads step after the dip (x4.0)" },
    { 1201, "StereoOn", "the lines the switched-off side left unwritten step when read, after the dip (x7.7)" },
    { 1202, "StereoOn", "the lines the switched-off side left unwritten step when read, after the dip (x8.6)" },
    // Swells, not steps: the settings between the ends play louder.
    { 107, "Bias", "the middle of the bias plays far louder than either end (peaks 0.75 against 0.17): the glide "
                   "passes it, stepping as the settings it passes (x4.2)" },
    { 1402, "Depth", "the bounds' glide takes the stages through a notch at the tone: the level swings in 10 ms (x4.4)" },
    // The compressor's own detector: a new sustain moves the bias current
    // faster than the 10 uF node follows.
    { 800, "Compressor", "0 to 1 overshoots to 2.8 for 6 ms (the detector's node), the sustain's own ramp aside (x31)" },
    // Responses built off the audio thread and taken whole.
    { 200, "CabOnA", "a cabinet on or off rebuilds the response, taken whole; both off: transparent at once (x35)" },
    { 200, "CabOnB", "a cabinet on or off rebuilds the response, taken whole; both off: transparent at once (x35)" },
    { 2105, "StereoOn", "the slots are rebuilt into one response, taken whole (x17)" },
    { 2105, "IR1On", "baked into the combined response, rebuilt and taken whole (x35)" },
    { 2105, "IR1PhaseOn", "baked into the combined response, rebuilt and taken whole (x69)" },
    { 2105, "IR1Delay", "baked into the combined response, rebuilt and taken whole (x26)" },
    { 2105, "IR1Level", "baked into the combined response, rebuilt and taken whole (x35)" },
};

// Laws kept as they are, played like any row: the jump passes, and why it
// may look otherwise.
//   1603 DepthRise: 0 takes the depth straight back to full after an onset's
//   fall, as its law has it; the held tone has no onset, and the sweep's
//   depth moves nothing by itself (x1.0 both ways).

// The rows that also play at the other rates (id 0: every amplifier that has
// the parameter).
struct RateRow
{
    int id;
    const char* parameter;
};

const std::vector<RateRow> rateRows {
    { 1904, "Delay" },         { 2000, "Reverb" },       { 2001, "Reverb" },       { 2002, "Reverb" },
    { 2003, "Reverb" },        { 2004, "Reverb" },       { 601, "Bias" },          { 0, "Gain" },
    { 0, "Master" },           { 115, "OnBypass" },      { 2001, "OnBypass" },     { 1104, "HPOrderType" },
    { 1104, "LPOrderType" },   { 1104, "HPFreq" },       { 1104, "LPFreq" },       { 1604, "FilStartFreq" },
    { 1800, "LowpassFreq" },   { 1802, "LowpassFreq" },  { 1802, "Harmony1Delay" },
};

bool playsAtOtherRates (int id, const char* parameter)
{
    for (const auto& row : rateRows)
        if ((row.id == id || (row.id == 0 && ModuleCatalogue::isAmp (id))) && std::strcmp (row.parameter, parameter) == 0)
            return true;
    return false;
}

const Exemption* exemptionOf (int id, const char* parameter)
{
    for (const auto& e : exemptions)
        if ((e.id == id || e.id == 0) && std::strcmp (e.parameter, parameter) == 0)
            return &e;
    return nullptr;
}

constexpr double toneHz = 220.0;
// -12 dBFS.
const double toneAmplitude = std::pow (10.0, -12.0 / 20.0);
// A step below this counts as this: quiet settings are not held to
// rounding noise.
constexpr double stepFloor = 2.0e-4;
constexpr double allowedRatio = 3.0;

// In 128-sample blocks at 48 kHz: 53 ms to settle, 21 ms of steady steps on
// either side of a jump, 56 ms after each jump (the glides, 43 ms at the
// most, and the steady end). 21 blocks move the tone's phase by 115
// degrees: one of the two jumps of a parameter meets its difference near
// its peak. At a multiple of the rate, that many times the blocks: the same
// times.
constexpr int settleBlocks = 20, steadyBlocks = 8, afterBlocks = 21;
// Switched on, a module frame's chain starts from the rest it was cleared
// to at the switch-off, and its sound takes longer than the glides to
// settle (a power amp's sag detector: Holtmere Amp A at 192 kHz steps at
// most 0.026 a sample 35 to 56 ms after, 0.073 from 150 ms on): the on
// side's steady steps are taken 160 ms later.
constexpr int settledOnBlocks = 60;
constexpr double otherRates[] { 44100.0, 96000.0, 192000.0 };

// The kind on its defaults, prepared as the floor prepares it, playing the
// tone on both inputs; settings change at block starts as automation does.
class Player
{
public:
    Player (int id, double fs) : module (createNewModuleModel (id)), rate (fs)
    {
        left.resize ((size_t) blockSize);
        right.resize ((size_t) blockSize);
        restart();
    }

    ModuleModel& model() { return *module; }
    // The module frame's kinds keep no long memory, and their preparation
    // warms their chains up: they play on from one parameter to the next.
    bool playsOn() const { return dynamic_cast<ModuleFrame*> (module.get()) != nullptr; }

    // Prepared again on the settings stored, the tone fading in from silence.
    void restart()
    {
        module->reset();
        module->setSampleRate ((float) rate);
        module->setExpectedSampleFrame (blockSize, true);
        module->setBpm (120.0f);
        module->setInputsUsed (2);
        module->forceCalcParams();
        service();
        sample = 0;
        lastLeft = lastRight = 0.0;
    }

    void set (int index, float value)
    {
        module->setParameter (index, value);
        module->calcParameter (index);
        service();
    }

    // Plays the tone for `blocks` blocks: the largest step over them all and
    // over the last `tailBlocks`.
    struct Steps
    {
        double whole = 0.0, tail = 0.0;
    };
    Steps play (int blocks, int tailBlocks = 0)
    {
        const int tailFrom = blocks - tailBlocks;
        Steps s;
        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < blockSize; ++i, ++sample)
            {
                const double t = (double) sample / rate;
                const double fadeIn = std::min (1.0, t / 0.01);
                left[(size_t) i] = right[(size_t) i] =
                    (float) (fadeIn * toneAmplitude * std::sin (2.0 * M_PI * toneHz * t));
            }
            if (b % 8 == 0)
                service();
            module->processBlock (left.data(), right.data(), blockSize);
            for (int i = 0; i < blockSize; ++i)
            {
                double step = std::max (std::abs ((double) left[(size_t) i] - lastLeft),
                                        std::abs ((double) right[(size_t) i] - lastRight));
                if (! std::isfinite (step))
                    step = INFINITY;
                lastLeft = left[(size_t) i];
                lastRight = right[(size_t) i];
                s.whole = std::max (s.whole, step);
                if (b >= tailFrom)
                    s.tail = std::max (s.tail, step);
            }
        }
        return s;
    }

private:
    void service()
    {
        if (auto* frame = dynamic_cast<ModuleFrame*> (module.get()))
            frame->serviceRequests();
    }

    std::unique_ptr<ModuleModel> module;
    const double rate;
    std::vector<float> left, right;
    double lastLeft = 0.0, lastRight = 0.0;
    long sample = 0;
};

struct Jump
{
    double largest, steady;
    double ratio() const { return largest / std::max (steady, stepFloor); }
};

struct ParameterJumps
{
    Jump up, down;
};

// Each parameter that plays in turn, the others at their defaults: at 0 for
// a while, then jumped to 1 and back to 0.
template <class Plays>
std::vector<ParameterJumps> jumpEach (int id, double rate, Plays&& plays)
{
    Player player (id, rate);
    auto& m = player.model();
    const int count = m.getParameterNum();
    const int k = std::max (1, (int) std::lround (rate / defaultRate));
    std::vector<ParameterJumps> jumps ((size_t) count);
    int previous = -1;
    for (int p = 0; p < count; ++p)
    {
        if (! plays (m.getParameterName (p)))
            continue;
        if (previous >= 0)
            player.set (previous, m.getDefaultParameter (previous));
        player.set (p, 0.0f);
        // What an earlier jump left in a line or a tank is not heard again.
        if (! player.playsOn())
            player.restart();
        previous = p;
        player.play (settleBlocks * k);
        const auto before = player.play (steadyBlocks * k);
        player.set (p, 1.0f);
        const int settling = p == 0 && player.playsOn() ? settledOnBlocks : 0;
        const auto atOne = player.play ((afterBlocks + settling) * k, steadyBlocks * k);
        player.set (p, 0.0f);
        const auto atZero = player.play (afterBlocks * k, steadyBlocks * k);
        jumps[(size_t) p].up = { atOne.whole, std::max (before.whole, atOne.tail) };
        jumps[(size_t) p].down = { atZero.whole, std::max (atOne.tail, atZero.tail) };
    }
    return jumps;
}

// The factory's ids.
std::vector<int> catalogueIds()
{
    std::vector<int> ids;
    for (int id : getAllModuleIds())
        if (id != ModuleIds::container && id != ModuleIds::notAvailable)
            ids.push_back (id);
    return ids;
}

// The kinds a rate row may name (registered before main: no kind is made).
std::vector<int> rateRowIds()
{
    std::vector<int> ids;
    for (int id : catalogueIds())
        if (ModuleCatalogue::isAmp (id)
            || std::any_of (rateRows.begin(), rateRows.end(), [id] (const RateRow& row) { return row.id == id; }))
            ids.push_back (id);
    return ids;
}

// Prints each row's figures and expects them within the rule.
void expectWithinTheRule (int id, double rate, const std::vector<ParameterJumps>& jumps,
                          const std::function<bool (const char*)>& played)
{
    auto m = createNewModuleModel (id);
    for (int p = 0; p < (int) jumps.size(); ++p)
    {
        const char* name = m->getParameterName (p);
        if (! played (name))
            continue;
        const auto& j = jumps[(size_t) p];
        std::printf ("%d %s %s at %.0f Hz: 0 to 1 %.4f (steady %.4f, x%.1f), 1 to 0 %.4f (steady %.4f, x%.1f)\n", id,
                     m->getName(), name, rate, j.up.largest, j.up.steady, j.up.ratio(), j.down.largest, j.down.steady,
                     j.down.ratio());
        EXPECT_LE (j.up.ratio(), allowedRatio) << id << " " << m->getName() << " " << name << " 0 to 1 at " << rate;
        EXPECT_LE (j.down.ratio(), allowedRatio) << id << " " << m->getName() << " " << name << " 1 to 0 at " << rate;
    }
}

std::string kindName (const ::testing::TestParamInfo<int>& info)
{
    return std::to_string (info.param);
}

class JumpTable : public ::testing::TestWithParam<int>
{
protected:
    GeneratedLibraries libraries;
};

class JumpTableAtOtherRates : public JumpTable
{
};
} // namespace

TEST (JumpTableExemptions, NameParametersOfRealKindsAndSayWhy)
{
    GeneratedLibraries libraries;
    const auto kinds = realKinds();
    for (const auto& e : exemptions)
    {
        EXPECT_GT (std::strlen (e.why), 0u) << e.id << " " << e.parameter;
        if (e.id == 0)
            continue;
        EXPECT_NE (std::find (kinds.begin(), kinds.end(), e.id), kinds.end()) << e.id << " is no real kind";
        auto m = createNewModuleModel (e.id);
        EXPECT_GE (parameterIndex (*m, e.parameter), 0) << e.id << " has no parameter " << e.parameter;
    }
}

TEST (JumpTableRateRows, NameParametersOfRealKinds)
{
    GeneratedLibraries libraries;
    const auto kinds = realKinds();
    for (const auto& row : rateRows)
    {
        if (row.id == 0)
            continue;
        EXPECT_NE (std::find (kinds.begin(), kinds.end(), row.id), kinds.end()) << row.id << " is no real kind";
        auto m = createNewModuleModel (row.id);
        EXPECT_GE (parameterIndex (*m, row.parameter), 0) << row.id << " has no parameter " << row.parameter;
        EXPECT_EQ (exemptionOf (row.id, row.parameter), nullptr) << row.id << " " << row.parameter;
    }
}

TEST_P (JumpTable, NoJumpStepsFurtherThanThreeTimesTheSteadyStep)
{
    const int id = GetParam();
    const auto started = std::chrono::steady_clock::now();
    const auto played = [id] (const char* name) { return exemptionOf (id, name) == nullptr; };
    const auto jumps = jumpEach (id, defaultRate, played);
    auto m = createNewModuleModel (id);
    for (int p = 0; p < m->getParameterNum(); ++p)
        if (const auto* exempt = exemptionOf (id, m->getParameterName (p)))
            std::printf ("%d %s %s: exempt, %s\n", id, m->getName(), m->getParameterName (p), exempt->why);
    expectWithinTheRule (id, defaultRate, jumps, played);
    std::printf ("%d %s: %.2f s\n", id, m->getName(),
                 std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count());
}

TEST_P (JumpTableAtOtherRates, TheRateRowsStayWithinThreeTimesTheSteadyStep)
{
    const int id = GetParam();
    const auto played = [id] (const char* name) { return playsAtOtherRates (id, name); };
    for (double rate : otherRates)
        expectWithinTheRule (id, rate, jumpEach (id, rate, played), played);
}

INSTANTIATE_TEST_SUITE_P (Kinds, JumpTable, ::testing::ValuesIn (catalogueIds()), kindName);
INSTANTIATE_TEST_SUITE_P (Kinds, JumpTableAtOtherRates, ::testing::ValuesIn (rateRowIds()), kindName);
} // namespace jump_table_test
