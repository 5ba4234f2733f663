// Hostile parameter values given to the three loaders, every parameter:
// values outside 0..1 are clamped and non-finite ones refused, as on every
// frame, so the loader plays exactly as it does at the clamped (or kept)
// value. The same values as text in a "MODULESTATE" element are read alike.
#include "NAMLoaderTestSupport.h"
#include "modules/cabinet/MessageThreadRecalc.h"
#include "modules/cabinet/ModuleFxIRQuadModel.h"
#include "modules/cabinet/ModuleFxRaduVuDAModel.h"
#include "plugin/floor/HeavyBuilds.h"

#include "support/Sanitized.h"
#include "support/dsp/WavBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

// This directory's tests compile as one unit: names of its own.
namespace loader_hostile_value_test {

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float hostileValues[] = { 1.0e30f, -1.0e30f, std::numeric_limits<float>::quiet_NaN(), inf, -inf, 2.0f, -1.0f };
const char* const hostileTexts[] = { "1e30", "-1e30", "nan", "inf", "-inf", "2", "-1" };
// Every parameter holds this before the hostile value arrives.
constexpr float oldValue = 0.25f;
constexpr int rate = 48000, block = 256;

// A short response, peaking at 0.5, at a rate the loaders convert from.
juce::String writeResponse (const TemporaryFolder& folder)
{
    std::vector<float> x (64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = (float) (0.5 * std::exp (-0.08 * (double) i) * std::cos (0.4 * (double) i));
    const auto path = folder.get().getChildFile ("short.wav").getFullPathName();
    WavBytes::write (path.toStdString(), WavBytes::floatFile (x, 1, 44100));
    return path;
}

struct Loader
{
    const char* name;
    // A loader with its sources (not prepared).
    std::function<std::unique_ptr<ModuleModel>()> make;
    // The selectors' steps K by parameter ("MODULESTATE" stores the step).
    std::vector<std::pair<int, int>> selectors;
};

std::vector<Loader> loaders (const juce::String& response, const juce::String& model)
{
    using Quad = ModuleFxIRQuadModel;
    return {
        { "IRQuad",
          [response] {
              // Every slot on and playing, so every slot parameter reaches the signal.
              auto m = std::make_unique<Quad>();
              for (int s = 0; s < Quad::numSlots; ++s)
              {
                  m->setTextParameter (s, s % 2 == 0 ? response : juce::String (Quad::drySignal));
                  m->setParameter (Quad::slotParameter (s, Quad::slotOn), 1.0f);
              }
              return std::unique_ptr<ModuleModel> (std::move (m));
          },
          { { Quad::irType, 4 } } },
        { "RaduVuDA",
          [response] {
              auto m = std::make_unique<ModuleFxRaduVuDAModel>();
              m->setTextParameter (0, response);
              return std::unique_ptr<ModuleModel> (std::move (m));
          },
          { { RaduVuDA::engineTypeParameter, 3 }, { RaduVuDA::fadeInType, 9 }, { RaduVuDA::fadeOutType, 9 } } },
        { "NAM Loader",
          [model] {
              auto m = std::make_unique<ModuleFxNAMLoaderModel>();
              m->setTextParameter (0, model);
              return std::unique_ptr<ModuleModel> (std::move (m));
          },
          { { NAMFx::outputModeParameter, 2 } } },
    };
}

// What a parameter holds after a value from outside.
float expectedAfter (float value)
{
    return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : oldValue;
}

struct Played
{
    float stored;
    StereoSignal out;
};

// A tone through a new loader whose parameter `index` holds the old value;
// two blocks in, the parameter is set to `value` and recomputed as a panel
// does; six blocks follow.
Played playWith (const Loader& loader, int index, float value)
{
    auto m = loader.make();
    m->setParameter (index, oldValue);
    prepareModule (*m, (float) rate, block);
    const auto tone = sineBlock (8 * block, 220.0, rate);
    StereoSignal out { tone, tone };
    for (int b = 0; b < 8; ++b)
    {
        if (b == 2)
        {
            m->setParameter (index, value);
            m->calcParameter (index);
        }
        m->processBlock (out.left.data() + b * block, out.right.data() + b * block, block);
    }
    return { m->getParameter (index), std::move (out) };
}

double peakOf (const StereoSignal& s)
{
    double peak = 0.0;
    for (const auto* channel : { &s.left, &s.right })
        for (float v : *channel)
            peak = std::max (peak, (double) std::abs (v));
    return peak;
}
} // namespace

TEST (LoaderHostileValues, AreClampedOrRefusedAndPlayAsTheValueKept)
{
    TemporaryFolder folder;
    NAMTestFiles files;
    const auto model = files.gainModel ("gain.nam", 0.5f, { { "loudness", -10.0 }, { "input_level_dbu", 18.0 }, { "output_level_dbu", 20.0 } });
    CaseSpread spread;
    for (const auto& loader : loaders (writeResponse (folder), model))
    {
        // Alive throughout, it keeps the transform plans every new one shares.
        const auto keeper = loader.make();
        for (int index = 0; index < keeper->getParameterNum(); ++index)
        {
            if (! spread.take())
                continue;
            // The loader at each value a hostile one may end as.
            const Played atZero = playWith (loader, index, 0.0f), atOne = playWith (loader, index, 1.0f),
                         kept = playWith (loader, index, oldValue);
            for (float value : hostileValues)
            {
                SCOPED_TRACE (std::string (loader.name) + " parameter " + std::to_string (index) + " set to " + juce::String (value).toStdString());
                const auto played = playWith (loader, index, value);
                const float expected = expectedAfter (value);
                EXPECT_EQ (played.stored, expected);
                ASSERT_TRUE (allFinite (played.out.left) && allFinite (played.out.right));
                EXPECT_LT (peakOf (played.out), 100.0);
                const auto& reference = expected == 0.0f ? atZero : expected == 1.0f ? atOne : kept;
                EXPECT_EQ (played.out.left, reference.out.left);
                EXPECT_EQ (played.out.right, reference.out.right);
            }
        }
    }
}

// Macro automation off the message thread waits for the timer there; the
// value it holds meanwhile is the clamped one.
TEST (LoaderHostileValues, MacroAutomationOffTheMessageThreadHoldsTheClampedValue)
{
    const std::pair<std::unique_ptr<ModuleModel>, int> cases[] = {
        { std::make_unique<ModuleFxIRQuadModel>(), ModuleFxIRQuadModel::slotParameter (0, ModuleFxIRQuadModel::slotLevel) },
        { std::make_unique<ModuleFxRaduVuDAModel>(), (int) RaduVuDA::length },
    };
    for (const auto& c : cases)
    {
        auto& m = *c.first;
        const int index = c.second;
        m.setParameter (index, oldValue);
        m.setMacroParameterIndex (index, 3);
        prepareModule (m, (float) rate, block);
        for (float value : hostileValues)
        {
            SCOPED_TRACE (std::string (m.getName()) + " automated to " + juce::String (value).toStdString());
            std::thread audio ([&m, value] { m.setParameterAutomated (3, value); });
            audio.join();
            EXPECT_EQ (m.getParameter (index), expectedAfter (value));
            m.setParameter (index, oldValue);
        }
    }
}

// setParameter, from whatever thread, only stores: no file is read and no
// response built until calcParameter, and the blocks in between build
// nothing either.
TEST (LoaderHostileValues, SetParameterOffTheMessageThreadBuildsNothing)
{
    TemporaryFolder folder;
    const auto response = writeResponse (folder);
    using Quad = ModuleFxIRQuadModel;
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<ModuleModel>()> make;
        // The response the loader holds, as it would convolve it.
        std::function<std::vector<double> (ModuleModel&)> held;
        // Nothing plays a new value before its calcParameter (the RaduVuDA
        // follows its levels, delay and filters at each block start).
        bool everyParameterWaitsForCalc;
    } cases[] {
        { "IRQuad",
          [&response] {
              auto m = std::make_unique<Quad>();
              for (int s = 0; s < Quad::numSlots; ++s)
              {
                  m->setTextParameter (s, s % 2 == 0 ? response : juce::String (Quad::drySignal));
                  m->setParameter (Quad::slotParameter (s, Quad::slotOn), 1.0f);
              }
              return std::unique_ptr<ModuleModel> (std::move (m));
          },
          [] (ModuleModel& m) {
              const auto& quad = static_cast<Quad&> (m);
              std::vector<double> h (quad.getCombinedResponse (0), quad.getCombinedResponse (0) + Quad::maxTaps);
              h.insert (h.end(), quad.getCombinedResponse (1), quad.getCombinedResponse (1) + Quad::maxTaps);
              return h;
          },
          true },
        { "RaduVuDA",
          [&response] {
              auto m = std::make_unique<ModuleFxRaduVuDAModel>();
              m->setTextParameter (0, response);
              return std::unique_ptr<ModuleModel> (std::move (m));
          },
          [] (ModuleModel& m) {
              const auto& engine = static_cast<ModuleFxRaduVuDAModel&> (m);
              std::vector<double> h (engine.getStagedResponse (0), engine.getStagedResponse (0) + engine.getFacts().processedLength);
              h.push_back ((double) engine.getFacts().normGain);
              return h;
          },
          false },
    };
    for (const auto& c : cases)
    {
        bool anyBuilt = false;
        for (int index = 0; index < c.make()->getParameterNum(); ++index)
        {
            // The loader and an untouched twin, prepared alike (two inputs:
            // the route stays stereo whatever the switches say).
            auto m = c.make(), twin = c.make();
            SCOPED_TRACE (std::string (c.name) + " " + m->getParameterName (index));
            for (auto* loader : { m.get(), twin.get() })
            {
                loader->setInputsUsed (2);
                prepareModule (*loader, (float) rate, block);
            }
            const auto before = c.held (*m);
            const long builds = HeavyBuilds::count();
            const float value = m->getParameter (index) > 0.5f ? 0.0f : 1.0f;
            std::thread other ([&m, index, value] { m->setParameter (index, value); });
            other.join();
            ASSERT_EQ (m->getParameter (index), value);
            const auto tone = sineBlock (2 * block, 220.0, rate);
            StereoSignal out { tone, tone }, untouched { tone, tone };
            for (int b = 0; b < 2; ++b)
            {
                m->processBlock (out.left.data() + b * block, out.right.data() + b * block, block);
                twin->processBlock (untouched.left.data() + b * block, untouched.right.data() + b * block, block);
            }
            EXPECT_EQ (HeavyBuilds::count(), builds);
            EXPECT_EQ (c.held (*m), before);
            if (c.everyParameterWaitsForCalc)
            {
                EXPECT_EQ (out.left, untouched.left);
                EXPECT_EQ (out.right, untouched.right);
            }

            m->calcParameter (index);
            anyBuilt = anyBuilt || HeavyBuilds::count() > builds;
        }
        EXPECT_TRUE (anyBuilt) << c.name << ": calcParameter builds what the parameters shape";
    }
}

// The state readers: a switch is on only for the text "true"; a selector's
// text is its step (k of K); a number is clamped; a non-finite text keeps
// the value held.
TEST (LoaderHostileValues, StateTextsAreClampedOrRefused)
{
    TemporaryFolder folder;
    NAMTestFiles files;
    CaseSpread spread;
    for (const auto& loader : loaders (writeResponse (folder), files.gainModel ("gain.nam", 0.5f)))
    {
        auto probe = loader.make();
        const auto written = probe->getModuleStateElement();
        for (int index = 0; index < probe->getParameterNum(); ++index)
        {
            if (! spread.take())
                continue;
            const auto* entry = written->getChildElement (index);
            ASSERT_NE (entry, nullptr);
            const bool isSwitch = entry->getStringAttribute ("type") == "boolean";
            int steps = 1;
            for (const auto& [selector, k] : loader.selectors)
                if (selector == index)
                    steps = k;
            for (int v = 0; v < (int) std::size (hostileTexts); ++v)
            {
                SCOPED_TRACE (std::string (loader.name) + " " + probe->getParameterName (index) + " read from " + hostileTexts[v]);
                auto m = loader.make();
                m->setParameter (index, oldValue);
                const auto parsed = SafeXml::parse (juce::String ("<MODULESTATE><Value property=\"") + probe->getParameterName (index)
                                                        + "\" type=\"number\">" + hostileTexts[v] + "</Value></MODULESTATE>",
                                                    SafeXml::documentLimits);
                ASSERT_NE (parsed.root, nullptr);
                m->readPresetElement (parsed.root->getFirstChildElement(), nullptr, false);
                const float value = hostileValues[v];
                const float expected = isSwitch ? 0.0f : std::isfinite (value) ? std::clamp (value / (float) steps, 0.0f, 1.0f) : oldValue;
                EXPECT_EQ (m->getParameter (index), expected);
            }
        }
    }
}

namespace
{
// A loader-shaped module of more parameters than one word of requests
// holds: every parameter is heavy, and macro 9 drives 3, 35 and 39.
class WideLoader : public ModuleModel
{
public:
    static constexpr int count = 40;

    WideLoader()
    {
        allocateParameters (count);
        for (int index : { 3, 35, 39 })
            setMacroParameterIndex (index, 9);
    }

    void setParameter (int index, float value) override { storeParameter (index, value); }
    void calcParameter (int index) override { calculated.push_back (index); }
    float getDefaultParameter (int) override { return 0.0f; }
    const char* getParameterName (int) override { return ""; }
    void changeBufferSize (int, bool) override {}
    void forceCalcParams() override {}
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}

    std::vector<int> calculated;
    MessageThreadRecalc recalc { *this, count, [] (int) { return false; } };
};
} // namespace

// Automation off the message thread stores a heavy parameter and leaves its
// recomputation to the message thread, whatever its index.
TEST (LoaderHostileValues, AutomationOffTheMessageThreadReachesEveryIndexOnTheMessageThread)
{
    WideLoader m;
    std::thread host ([&m] { m.recalc.automate (9, 0.75f); });
    host.join();
    EXPECT_TRUE (m.calculated.empty()) << "nothing recomputed on the host's thread";
    for (int index : { 3, 35, 39 })
        EXPECT_EQ (m.getParameter (index), 0.75f) << index;

    m.recalc.runPending();
    EXPECT_EQ (m.calculated, (std::vector<int> { 3, 35, 39 }));
    m.recalc.runPending();
    EXPECT_EQ (m.calculated.size(), 3u) << "each once";
}

} // namespace loader_hostile_value_test
