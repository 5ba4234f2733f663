// Each variation point of the effect frame: its parts, shown on a small
// stand-in effect that composes them, the frame class that every effect
// family configures (FxFrame), shown on stand-in cores, and the delay core's
// circuit hooks, on a stand-in circuit.
#include "dsp/delay/ModulatingDelayLine.h"
#include "modules/frame/FrameModel.h"
#include "modules/frame/ModuleBypassFrame.h"
#include "modules/fx/delay/DelayCoreImpl.h"
#include "modules/fx/frame/FxBlockStart.h"
#include "modules/fx/frame/FxFrame.h"
#include "modules/fx/frame/FxPanel.h"
#include "modules/frame/ParameterTable.h"
#include "modules/fx/frame/FxStereoSwitch.h"
#include "modules/fx/frame/TempoSync.h"
#include "modules/fx/modulation/panswirl/ModuleFxPanswirlOpticalVibeModel.h"
#include "modules/fx/modulation/sweepor/ModuleFxSweeporModulatedFilterModel.h"
#include "modules/fx/reverb/ReverbCore.h"
#include "support/modules/FrameTestSupport.h"
#include "support/ui/WidgetHarness.h"
#include "ui/widgets/ValueTextKnobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <utility>

using namespace frame_test;

namespace
{
enum Parameter
{
    onBypass,
    stereoOn,
    pingPong,
    mode,
    amount,
    count
};

using Kind = ParameterRow::Kind;
constexpr ParameterRow rows[count] {
    { "OnBypass", 1.0f, Kind::onSwitch },
    { "StereoOn", 0.0f, Kind::onSwitch, 0, "booelan" },
    { "PingPong", 0.0f, Kind::onSwitch },
    { "Mode", 1.0f / 3.0f, Kind::stepped, 3 },
    { "Amount", 0.25f },
};
constexpr ParameterTable table { rows };

const std::vector<FrameModelState::Entry>& entries()
{
    // The module's own order, not the parameters'.
    static const auto e = table.stateEntries ({ onBypass, mode, stereoOn, amount, pingPong });
    return e;
}

// An effect that multiplies the left channel by 2 and the right by 3, asks
// for two outputs with either of its two switches, and counts the work the
// frame hands it: parameters computed, clears.
class StandInEffect : public ModuleModel
{
public:
    StandInEffect()
    {
        name = "StandInEffect";
        allocateParameters (count);
        applyDefaultParameters();
        bypass.setCapacity (64);
    }

    void setParameter (int index, float value) override
    {
        const auto accepted = ParameterTable::accepted (value);
        if (! accepted || ! storeParameter (index, *accepted))
            return;
        stereo.parameterSet (index);
    }
    void calcParameter (int index) override { requestCalcParameter (index); }
    float getDefaultParameter (int index) override { return table.defaultValue (index); }
    const char* getParameterName (int index) override { return table.name (index); }
    void setSampleRate (float fs) override
    {
        ModuleModel::setSampleRate (fs);
        bypass.setSampleRate (fs);
    }
    void changeBufferSize (int n, bool reallocate) override
    {
        if (reallocate)
            bypass.setCapacity (n);
        bypass.clearCapacity();
    }
    void resetCoeffs() override { blockStart.unsettle(); }
    void resetBuffer() override { ++clears; }
    void forceCalcParams() override
    {
        onApplied = ParameterTable::isOn (getParameter (onBypass));
        bypass.requestSteady (onApplied);
        stereo.check();
        blockStart.settle();
    }
    void processBlock (float* left, float* right, int n) override
    {
        if (blockStart.begin (*this, [this] (int index) { apply (index); }))
        {
            if (routeByApplied)
                stereo.route (appliedStereo, left, right, n);
            else
                stereo.route (left, right, n);
        }
    }
    void process (float* block, int n) override { process (block, nullptr, n); }
    void process (float* left, float* right, int n) override
    {
        bypass.startBlock (onApplied);
        bypass.process (
            left, right, n,
            [this] (float* l, float* r, int m) {
                blockSlices.push_back (m);
                for (int i = 0; i < m; ++i)
                {
                    l[i] *= 2.0f;
                    if (r != nullptr)
                        r[i] *= 3.0f;
                }
            },
            [this] { resetBuffer(); });
    }
    int getOutputsUsed() const override { return stereo.outputsUsed(); }
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener*, bool calc) override
    {
        FrameModelState::read (*this, entries(), first, calc);
    }

    std::vector<int> applied;
    std::vector<int> blockSlices;
    int clears = 0;
    // The frame lets a module route by a flag of its own (the state it
    // applied) rather than by its switch.
    bool routeByApplied = false;
    bool appliedStereo = false;

private:
    static constexpr std::array<int, 2> stereoSwitches { stereoOn, pingPong };

    void apply (int index)
    {
        applied.push_back (index);
        if (index == onBypass)
            onApplied = ParameterTable::isOn (getParameter (onBypass));
    }

    ModuleBypassFrame bypass;
    FxBlockStart blockStart;
    bool onApplied = true;
    FxStereoSwitch stereo { *this, stereoSwitches };
};

void block (StandInEffect& e, int n = 16)
{
    std::vector<float> l ((size_t) n, 1.0f), r ((size_t) n, 1.0f);
    e.processBlock (l.data(), r.data(), n);
}
} // namespace

TEST (FxFrameVariations, TheTableNamesItsParametersAndDecodesTheirKinds)
{
    EXPECT_EQ (table.size(), count);
    EXPECT_STREQ (table.name (mode), "Mode");
    EXPECT_EQ (table.defaultValue (amount), 0.25f);
    EXPECT_STREQ (table.name (count), "");
    EXPECT_STREQ (table.name (-1), "");
    EXPECT_EQ (table.defaultValue (count), 0.0f);

    EXPECT_EQ (ParameterTable::accepted (1.5f), 1.0f);
    EXPECT_EQ (ParameterTable::accepted (-0.5f), 0.0f);
    EXPECT_EQ (ParameterTable::accepted (0.3f), 0.3f);
    EXPECT_FALSE (ParameterTable::accepted (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE (ParameterTable::accepted (std::numeric_limits<float>::infinity()));

    EXPECT_FALSE (ParameterTable::isOn (0.5f)) << "strictly above one half";
    EXPECT_TRUE (ParameterTable::isOn (0.50001f));
    // Selectors: the nearest whole number to K x value, halves to the even one.
    EXPECT_EQ (table.choice (mode, 0.5f), 2);
    EXPECT_EQ (table.choice (mode, 1.0f / 3.0f), 1);
}

TEST (FxFrameVariations, StateEntriesFollowTheModulesOrderWithTheirOwnTypes)
{
    FrameModel<StandInEffect> model ({ "Stand-in Effect", "A stand-in.", "Other" }, entries());
    model.setParameter (mode, 2.0f / 3.0f);
    model.setParameter (stereoOn, 1.0f);
    EXPECT_EQ (stateTexts (*model.getModuleStateElement()),
               (std::vector<juce::String> { "OnBypass=true:boolean", "Mode=2:number", "StereoOn=true:booelan",
                                            "Amount=0.25000:number", "PingPong=false:boolean" }));

    FrameModel<StandInEffect> other ({ "Stand-in Effect", "A stand-in.", "Other" }, entries());
    const auto state = model.getModuleStateElement();
    other.readPresetElement (state->getFirstChildElement(), nullptr, false);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ (other.getParameter (i), model.getParameter (i)) << i;
}

namespace
{
// One "Value" of a "MODULESTATE": its property, its text, and whether its
// "type" attribute comes first.
struct StateRow
{
    const char* property;
    const char* text;
    bool typeFirst = false;
};

std::unique_ptr<juce::XmlElement> stateOf (std::initializer_list<StateRow> entries)
{
    auto state = std::make_unique<juce::XmlElement> ("MODULESTATE");
    for (const auto& row : entries)
    {
        auto* value = state->createNewChildElement ("Value");
        if (row.typeFirst)
            value->setAttribute ("type", "number");
        value->setAttribute ("property", row.property);
        if (! row.typeFirst)
            value->setAttribute ("type", "number");
        value->addTextElement (row.text);
    }
    return state;
}
} // namespace

TEST (FxFrameVariations, StateTextsAreWrittenAsTheirKindsSay)
{
    const struct
    {
        int parameter;
        float value;
        const char* text;
    } cases[] {
        { amount, 0.5f, "0.50000" }, { amount, 1.0f, "1.00000" }, { amount, 0.0f, "0.00000" },
        { mode, 0.3333333f, "1" },   { mode, 1.0f, "3" },         { onBypass, 0.5f, "false" },
    };
    for (const auto& c : cases)
    {
        FrameModel<StandInEffect> model ({ "Stand-in Effect", "A stand-in.", "Other" }, entries());
        model.setParameter (c.parameter, c.value);
        const auto state = model.getModuleStateElement();
        auto* value = state->getChildByAttribute ("property", model.getParameterName (c.parameter));
        ASSERT_NE (value, nullptr);
        EXPECT_EQ (value->getAllSubText(), c.text) << c.parameter << " " << c.value;
    }
}

// A selector may round K x value halves away from zero, in single precision,
// for playing (choice) and saving alike, so a value on an exact half plays
// and reloads as the same step.
TEST (FxFrameVariations, ASelectorMayRoundHalvesAwayFromZero)
{
    static constexpr ParameterRow awayRows[] { { "OnBypass", 1.0f, Kind::onSwitch },
                                        { "Away", 0.5f, Kind::stepped, 16, nullptr, true },
                                        { "Even", 0.5f, Kind::stepped, 16 } };
    static constexpr ParameterTable awayTable { awayRows };
    const struct
    {
        float value;
        int away, even;
    } cases[] { { 1.0f / 32.0f, 1, 0 }, { 3.0f / 32.0f, 2, 2 }, { 5.0f / 32.0f, 3, 2 }, { 0.5f, 8, 8 },
                { 31.0f / 32.0f, 16, 16 }, { 0.0f, 0, 0 },   { 0.3f, 5, 5 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (awayTable.choice (1, c.value), c.away);
        EXPECT_EQ (awayTable.choice (2, c.value), c.even);
        EXPECT_EQ (awayTable.stateEntries()[1].halvesAway, true);

        StandInEffect e;
        e.setParameter (amount, c.value);
        const std::vector<FrameModelState::Entry> written { { amount, Kind::stepped, 16, nullptr, true },
                                                            { amount, Kind::stepped, 16 } };
        const auto state = FrameModelState::write (e, written);
        const auto texts = stateTexts (*state);
        ASSERT_EQ (texts.size(), 2u);
        EXPECT_EQ (texts[0], "Amount=" + juce::String (c.away) + ":number");
        EXPECT_EQ (texts[1], "Amount=" + juce::String (c.even) + ":number");

        // Read back, the step saved is the step played.
        StandInEffect read;
        const auto away = FrameModelState::write (e, { written[0] });
        FrameModelState::read (read, { written[0] }, away->getFirstChildElement(), false);
        EXPECT_EQ (awayTable.choice (1, read.getParameter (amount)), c.away);
    }
}

// Read onto the defaults (OnBypass on, StereoOn off, Mode 1/3, Amount 0.25).
TEST (FxFrameVariations, StateReadingRulesAsOneTable)
{
    const struct
    {
        const char* name;
        std::unique_ptr<juce::XmlElement> state;
        int parameter;
        float expected;
    } cases[] {
        { "a step index", stateOf ({ { "Mode", "2" } }), mode, 0.6666667f },
        { "a step past the last", stateOf ({ { "Mode", "7" } }), mode, 1.0f },
        { "a non-finite step", stateOf ({ { "Mode", "nan" } }), mode, 1.0f / 3.0f },
        { "a number", stateOf ({ { "Amount", "0.75000" } }), amount, 0.75f },
        { "a number above the range", stateOf ({ { "Amount", "1.2" } }), amount, 1.0f },
        { "a number below the range", stateOf ({ { "Amount", "-3" } }), amount, 0.0f },
        { "a non-finite number", stateOf ({ { "Amount", "nan" } }), amount, 0.25f },
        { "an infinite number", stateOf ({ { "Amount", "inf" } }), amount, 0.25f },
        { "\"true\"", stateOf ({ { "StereoOn", "true" } }), stereoOn, 1.0f },
        { "\"TRUE\"", stateOf ({ { "StereoOn", "TRUE" } }), stereoOn, 0.0f },
        { "\"1\"", stateOf ({ { "StereoOn", "1" } }), stereoOn, 0.0f },
        { "anything else switches off", stateOf ({ { "OnBypass", "yes" } }), onBypass, 0.0f },
        { "type before property", stateOf ({ { "Amount", "0.9", true } }), amount, 0.25f },
        { "an unknown property", stateOf ({ { "Wobble", "0.9" } }), amount, 0.25f },
        { "a duplicate takes the later", stateOf ({ { "Amount", "0.1" }, { "Amount", "0.6" } }), amount, 0.6f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FrameModel<StandInEffect> model ({ "Stand-in Effect", "A stand-in.", "Other" }, entries());
        std::vector<float> expected;
        for (int i = 0; i < count; ++i)
            expected.push_back (i == c.parameter ? c.expected : model.getParameter (i));
        model.readPresetElement (c.state->getFirstChildElement(), nullptr, false);
        for (int i = 0; i < count; ++i)
            EXPECT_FLOAT_EQ (model.getParameter (i), expected[(size_t) i]) << i;
    }
}

TEST (FxFrameVariations, EitherOfTwoSwitchesMakesAMonoInputStereo)
{
    StandInEffect e;
    widgettest::MessageLog log (e);
    prepare (e, 48000.0f, 64, 1);
    EXPECT_TRUE (log.take().isEmpty());

    e.setParameter (pingPong, 1.0f);
    EXPECT_EQ (e.getOutputsUsed(), 2);
    EXPECT_EQ (log.take(), juce::StringArray (FxStereoSwitch::arrangeMessage));
    e.setParameter (stereoOn, 1.0f);
    e.setParameter (pingPong, 0.0f);
    EXPECT_TRUE (log.take().isEmpty()) << "still stereo";
    e.setParameter (stereoOn, 0.0f);
    EXPECT_EQ (log.take().size(), 1);
    EXPECT_EQ (e.getOutputsUsed(), 1);
}

TEST (FxFrameVariations, TheModuleChoosesWhatItRoutesBy)
{
    for (bool byApplied : { false, true })
    {
        StandInEffect e;
        e.routeByApplied = byApplied;
        e.appliedStereo = true;
        prepare (e, 48000.0f, 64, 1);
        std::vector<float> l (8, 1.0f), r (8, 0.0f);
        e.processBlock (l.data(), r.data(), 8);
        EXPECT_EQ (l[0], 2.0f);
        // Mono from mono: the processed left copied; stereo from mono: the
        // input copied first, then both processed.
        EXPECT_EQ (r[0], byApplied ? 3.0f : 2.0f);
    }
    StandInEffect e;
    prepare (e, 48000.0f, 64, 2);
    std::vector<float> l (8, 1.0f), r (8, 1.0f);
    e.processBlock (l.data(), r.data(), 8);
    EXPECT_EQ (r[0], 3.0f) << "two inputs: always a pair";
}

TEST (FxFrameVariations, TheModulesWorkRunsAtTheNextBlockStart)
{
    StandInEffect e;
    e.setSampleRate (48000.0f);
    e.setExpectedSampleFrame (16, true);
    std::vector<float> l (16, 1.0f), r (16, 1.0f);
    e.processBlock (l.data(), r.data(), 16);
    EXPECT_EQ (l[0], 1.0f) << "untouched until settled";
    EXPECT_TRUE (e.blockSlices.empty());

    e.forceCalcParams();
    set (e, amount, 0.7f);
    set (e, mode, 1.0f);
    set (e, amount, 0.8f);
    EXPECT_TRUE (e.applied.empty()) << "calcParameter only marks";
    block (e);
    EXPECT_EQ (e.applied, (std::vector<int> { mode, amount })) << "once each, in parameter order";
    block (e);
    EXPECT_EQ (e.applied.size(), 2u);

    const auto slices = e.blockSlices.size();
    e.resetCoeffs();
    block (e);
    EXPECT_EQ (e.blockSlices.size(), slices) << "unsettled again";
}

TEST (FxFrameVariations, TheEngineRunsInTheFadeAndAFadeOutsEndClearsIt)
{
    StandInEffect e;
    prepare (e, 44100.0f, 64);
    const int clearsBefore = e.clears;
    set (e, onBypass, 0.0f);
    for (int k = 0; k < 10; ++k)
        block (e, 64);
    EXPECT_EQ (e.clears - clearsBefore, 1) << "once, when the dry signal is reached";
    const auto slices = e.blockSlices.size();
    block (e, 64);
    EXPECT_EQ (e.blockSlices.size(), slices) << "off: the engine does not run";
    EXPECT_EQ (slices, 4u) << "198 samples of fade in blocks of 64";
}

TEST (FxFrameVariations, LongerBlocksRunInSlicesOfThePreparedSize)
{
    StandInEffect e;
    prepare (e, 48000.0f, 64);
    std::vector<float> l (1000, 1.0f), r (1000, 1.0f);
    e.processBlock (l.data(), r.data(), 1000);
    EXPECT_EQ (e.blockSlices.size(), 16u);
    EXPECT_EQ (e.blockSlices.back(), 1000 - 15 * 64);
    for (float v : l)
        ASSERT_EQ (v, 2.0f);
}

TEST (FxFrameVariations, TheRateSyncTableAndTheSyncedRateLaw)
{
    using namespace TempoSync;
    const struct
    {
        float value;
        float beats;
    } cases[] {
        { 0.0f, 32.0f },         { 3.0f / 18.0f, 4.0f },  { 8.0f / 18.0f, 1.0f }, { 0.5f, 0.6665f },
        { 1.0f, 0.083f },        { 0.25f, 3.0f },         { 0.75f, 0.25f }, // 4.5 and 13.5: halves to the even entry
        { 1.2f, 1.0f },          { -0.1f, 1.0f }, // outside the table: one beat
    };
    for (const auto& c : cases)
        EXPECT_EQ (beatsOfRateSync (c.value), c.beats) << c.value;

    EXPECT_FLOAT_EQ (syncedRate (1.0f, 120.0f), 2.0f);
    EXPECT_FLOAT_EQ (syncedRate (4.0f, 120.0f), 0.5f);
    EXPECT_FLOAT_EQ (syncedRate (0.1665f, 120.0f), 12.012012f);
    EXPECT_EQ (withFloor (0.0f), 0.01f);
    EXPECT_EQ (withFloor (std::numeric_limits<float>::quiet_NaN()), 0.01f);
    EXPECT_EQ (withFloor (3.0f), 3.0f);
}

TEST (FxFrameVariations, TheDelaySyncTableAndTheSyncedDelayLaw)
{
    using namespace TempoSync;
    const struct
    {
        float value;
        float beats;
    } cases[] {
        { 0.0f, 0.083f }, { 0.625f, 1.0f }, { 1.0f, 8.0f }, { 3.0f / 16.0f, 0.1665f },
        { 0.53125f, 0.75f }, // 8.5: halves to the even entry
        { 1.2f, 0.5f },      { -0.1f, 0.5f }, // outside the table: half a beat
    };
    for (const auto& c : cases)
        EXPECT_EQ (beatsOfDelaySync (c.value), c.beats) << c.value;

    EXPECT_FLOAT_EQ (syncedMs (1.0f, 120.0f), 500.0f);
    EXPECT_FLOAT_EQ (syncedMs (1.0f, 90.0f), 666.6667f);
    EXPECT_FLOAT_EQ (syncedMs (8.0f, 60.0f), 8000.0f);
}

TEST (FxFrameVariations, TheTempoFollowerKeepsTheLastUsableTempo)
{
    TempoFollower tempo;
    EXPECT_EQ (tempo.bpm(), 120.0f);
    EXPECT_FALSE (tempo.follow (120.0f));
    EXPECT_TRUE (tempo.follow (90.0f));
    EXPECT_FALSE (tempo.follow (90.0f)) << "once per change";
    for (float hostile : { 0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        EXPECT_FALSE (tempo.follow (hostile)) << hostile;
        EXPECT_EQ (tempo.bpm(), 90.0f);
    }
}

namespace
{
// The least an effect panel is: its on switch, one knob and one option, no
// rate pair, on a background of the given width.
class StandInEffectPanel final : public FxPanel
{
public:
    StandInEffectPanel (StandInEffect& model, int width, OptionsOpen opens = OptionsOpen::onPress)
        : FxPanel (&model, nullptr, "StandInEffect", juce::Image (juce::Image::ARGB, width, 244, true))
    {
        setUpOnSwitch (onSwitch);
        setUpKnob (amountKnob, amount, { 7, 41, 40, 48 });
        setUpOptions (options, {}, { { "Stereo", stereoOn } }, opens);
        finishSetUp();
    }

    Tolvex2StateButtonMI onSwitch { "OnBypass" };
    TolvexKnob10MI amountKnob { "Amount" };
    Tolvex3StateButton options { "prefButton_" };
};
} // namespace

TEST (FxFrameVariations, APanelPlacesItsOnSwitchByItsWidthAndListsItsOwnOptions)
{
    widgettest::MenuCapture menus;
    for (int width : { 100, 200, 400 })
    {
        StandInEffect e;
        StandInEffectPanel panel (e, width);
        EXPECT_EQ (panel.onSwitch.getBounds(), juce::Rectangle<int> (width - 33, 7, 28, 28));
        EXPECT_EQ (panel.options.getBounds(), juce::Rectangle<int> (8, 8, 17, 17));
        EXPECT_EQ (panel.getModuleId(), -1) << "the view factory gives the id, not the panel";
        EXPECT_FLOAT_EQ ((float) panel.amountKnob.getValue(), 0.25f);

        widgettest::MessageLog log (panel);
        panel.buttonClicked (&panel.options);
        ASSERT_EQ (menus.items().size(), 1u);
        EXPECT_EQ (menus.items()[0].text, "Stereo");
        menus.choose (1);
        EXPECT_EQ (e.getParameter (stereoOn), 1.0f);
        EXPECT_EQ (log.takeReports(),
                   juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:PopupMenuBool "
                                      "paramName:StereoOn oldValue:false curValue:true"));
    }
}

// The option menu opens on the press, or, where a kind asks for it, when the
// click completes; either way the button never toggles.
TEST (FxFrameVariations, TheOptionMenuOpensOnThePressOrOnTheRelease)
{
    widgettest::useStandInDisplay();
    for (const auto opens : { FxPanel::OptionsOpen::onPress, FxPanel::OptionsOpen::onRelease })
    {
        const bool onPress = opens == FxPanel::OptionsOpen::onPress;
        SCOPED_TRACE (onPress ? "on the press" : "on the release");
        StandInEffect e;
        StandInEffectPanel panel (e, 100, opens);
        widgettest::TestWindow window (100, 244);
        widgettest::Mouse mouse (window);
        window.show (panel, panel.getLocalBounds());
        widgettest::MenuCapture menus;
        const auto centre = widgettest::Mouse::centreOf (panel.options);
        mouse.press (panel.options, centre);
        EXPECT_EQ (menus.count(), onPress ? 1 : 0);
        mouse.release (panel.options, centre);
        ASSERT_EQ (menus.count(), 1);
        EXPECT_FALSE (panel.options.getToggleState());
        menus.choose (1);
        EXPECT_EQ (e.getParameter (stereoOn), 1.0f);
    }
}

namespace
{
// Knobs placed by the panel's own rows: 40 x 48, or as high as the family's
// boxes are.
class KnobPlacesPanel final : public FxPanel
{
public:
    explicit KnobPlacesPanel (StandInEffect& model)
        : FxPanel (&model, nullptr, "StandInEffect", juce::Image (juce::Image::ARGB, 200, 244, true))
    {
        setUpKnobs ({ { &usual, amount, 18, 44, strip, 101 }, { &tall, mode, 80, 44, strip, 101, 40, 50 } });
        finishSetUp();
    }

    juce::Image strip { juce::Image::ARGB, 40, 48 * 101, true };
    TolvexKnob10MI usual { "Amount" }, tall { "Mode" };
};
} // namespace

TEST (FxFrameVariations, AFamilyGivesItsKnobBoxesHeight)
{
    StandInEffect e;
    KnobPlacesPanel panel (e);
    EXPECT_EQ (panel.usual.getBounds(), juce::Rectangle<int> (18, 44, 40, 48));
    EXPECT_EQ (panel.tall.getBounds(), juce::Rectangle<int> (80, 44, 40, 50));
    EXPECT_FLOAT_EQ ((float) panel.usual.getValue(), 0.25f);
}

namespace
{
// A core on the effect frame that multiplies the left channel by 2 and the
// right by 3 and logs what the frame hands it. Switches is the core's
// stereoSwitches: StereoOn and PingPong, StereoOn alone, or none.
template <int... switches>
class LoggingCore : public FxCore
{
public:
    static constexpr const char* dspName = "LoggingCore";
    static constexpr const ParameterTable& parameters = table;
    static constexpr std::array<int, sizeof...(switches)> stereoSwitches { switches... };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .sizeScratch = true };

    void resetBuffer() override { log.push_back ("clear"); }

    std::vector<std::string> log;

protected:
    void apply (int index) { log.push_back ("apply " + std::to_string (index)); }
    void forceCalc()
    {
        log.push_back ("forceCalc on " + std::to_string (isOnApplied()));
        calc();
    }
    void beginBlock (int n) { log.push_back ("begin " + std::to_string (n) + (isFullyOn() ? " on" : " not on")); }
    void sizeScratch (int n) { log.push_back ("scratch " + std::to_string (n)); }
    void processMono (float* x, int n)
    {
        log.push_back ("mono " + std::to_string (n));
        for (int i = 0; i < n; ++i)
            x[i] *= 2.0f;
    }
    void processStereo (float* l, float* r, int n)
    {
        log.push_back ("stereo " + std::to_string (n));
        for (int i = 0; i < n; ++i)
        {
            l[i] *= 2.0f;
            r[i] *= 3.0f;
        }
    }
};

// The frame without a model's state reader.
template <class Core>
struct Bare : FxFrame<Core>
{
    void readPresetElement (const juce::XmlElement*, juce::ActionListener*, bool) override {}
};

using TwoSwitchEffect = Bare<LoggingCore<stereoOn, pingPong>>;
using OneSwitchEffect = Bare<LoggingCore<stereoOn>>;
using NoSwitchEffect = Bare<LoggingCore<>>;

// No stereo switch: two channels whatever comes in.
struct TwoOutputCore : LoggingCore<>
{
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .sizeScratch = true,
                                       .alwaysTwoOutputs = true };
};
using TwoOutputFxEffect = Bare<TwoOutputCore>;

// The least core: only its processing (the Kill Switch's shape); its traits
// declare no hook.
class ProcessingOnlyCore : public FxCore
{
public:
    static constexpr const char* dspName = "ProcessingOnlyCore";
    static constexpr const ParameterTable& parameters = table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits {};

protected:
    void processMono (float* x, int n) { std::fill (x, x + n, 0.5f); }
    void processStereo (float* l, float* r, int n)
    {
        processMono (l, n);
        processMono (r, n);
    }
};

template <class Effect>
std::vector<std::string> takeLog (Effect& e)
{
    return std::exchange (e.log, {});
}

template <class Effect>
void frameBlock (Effect& e, std::vector<float>& l, std::vector<float>& r)
{
    e.processBlock (l.data(), r.data(), (int) l.size());
}
} // namespace

// A core that delivers two channels whatever it receives says so once; its
// model then stores two outputs for one input or two.
TEST (FxFrameVariations, ACoreMayAlwaysDeliverTwoOutputs)
{
    FrameModel<FxFrame<TwoOutputCore>> two ({ "Stand-in Effect", "A stand-in.", "Other" }, entries());
    FrameModel<FxFrame<LoggingCore<>>> plain ({ "Stand-in Effect", "A stand-in.", "Other" }, entries());
    for (const int inputs : { 1, 2 })
    {
        two.setInputsUsed (inputs);
        plain.setInputsUsed (inputs);
        EXPECT_EQ (two.ModuleModel::getOutputsUsed(), 2) << inputs;
        EXPECT_EQ (plain.ModuleModel::getOutputsUsed(), inputs);
    }
}

TEST (FxFrameVariations, TheCoreNamesTheModuleAndItsParameterTable)
{
    TwoSwitchEffect e;
    EXPECT_STREQ (e.getName(), "LoggingCore");
    EXPECT_EQ (e.getParameterNum(), count);
    EXPECT_STREQ (e.getParameterName (mode), "Mode");
    EXPECT_STREQ (e.getParameterName (count), "");
    EXPECT_EQ (e.getDefaultParameter (amount), 0.25f);
    EXPECT_EQ (e.getParameter (amount), 0.25f) << "created at its defaults";
    EXPECT_EQ (e.getMacroParameterIndex (count - 1), 0);

    e.setParameter (amount, 1.5f);
    EXPECT_EQ (e.getParameter (amount), 1.0f);
    e.setParameter (amount, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (e.getParameter (amount), 1.0f) << "refused";
    e.setParameter (count, 0.5f);
    e.setSampleRate (std::numeric_limits<float>::infinity());
    e.setSampleRate (0.0f);
    EXPECT_EQ (e.getSampleRate(), 44100.0f) << "an unusable rate is ignored";
}

// stereoSwitches: which switches make a mono input stereo, as one table.
TEST (FxFrameVariations, TheCoresStereoSwitchesDecideTheOutputsAndTheRoute)
{
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<ModuleModel>()> make;
        int switchOn;
        int outputs;
        bool announced;
        float right;
    } cases[] {
        { "two switches, the first", [] { return std::make_unique<TwoSwitchEffect>(); }, stereoOn, 2, true, 3.0f },
        { "two switches, the second", [] { return std::make_unique<TwoSwitchEffect>(); }, pingPong, 2, true, 3.0f },
        { "one switch", [] { return std::make_unique<OneSwitchEffect>(); }, stereoOn, 2, true, 3.0f },
        { "one switch, another parameter", [] { return std::make_unique<OneSwitchEffect>(); }, pingPong, 1, false, 2.0f },
        { "none", [] { return std::make_unique<NoSwitchEffect>(); }, stereoOn, 1, false, 2.0f },
        { "always two outputs", [] { return std::make_unique<TwoOutputFxEffect>(); }, amount, 2, false, 3.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto e = c.make();
        widgettest::MessageLog log (*e);
        prepare (*e, 48000.0f, 64, 1);
        e->setParameter (c.switchOn, 1.0f);
        EXPECT_EQ (e->getOutputsUsed(), c.outputs);
        EXPECT_EQ (log.take().size(), c.announced ? 1 : 0);
        // One input: stereo from mono processes both (3 on the right), mono
        // processes the left and copies it (2).
        std::vector<float> l (8, 1.0f), r (8, 0.0f);
        e->processBlock (l.data(), r.data(), 8);
        EXPECT_EQ (l[0], 2.0f);
        EXPECT_EQ (r[7], c.right);
    }

    // A stored state's channel counts keep both outputs of a two-output effect.
    TwoOutputFxEffect two;
    two.setOutputsUsed (1);
    EXPECT_EQ (two.ModuleModel::getOutputsUsed(), 2);
    two.setInputsUsed (2);
    EXPECT_EQ (two.getOutputsUsed(), 2);
    std::vector<float> l (8, 1.0f), r (8, 1.0f);
    prepare (two, 48000.0f, 64, 2);
    two.processBlock (l.data(), r.data(), 8);
    EXPECT_EQ (r[0], 3.0f) << "two inputs: the pair";
    prepare (two, 48000.0f, 64, 0);
    l.assign (8, 1.0f);
    two.processBlock (l.data(), r.data(), 8);
    EXPECT_EQ (l[0], 1.0f) << "no inputs: nothing";
}

// The stereo switch part alike on the effect frame and on the module frame
// (the effects with warm-ups): asked on a host thread, the announcement
// waits for the message thread and comes once; with two inputs nothing is
// announced, and the next check with one input announces the switch as it
// then is.
TEST (FxFrameVariations, TheStereoSwitchAnnouncesAlikeOnEitherFrame)
{
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<ModuleModel>()> make;
        int stereoSwitch;
    } cases[] {
        { "effect frame", [] { return std::make_unique<OneSwitchEffect>(); }, stereoOn },
        { "Panswirl, module frame", [] { return std::make_unique<ModuleFxPanswirlOpticalVibeModel>(); },
          Vibe::Parameter::stereoOn },
        { "Sweepor, module frame", [] { return std::make_unique<ModuleFxSweeporModulatedFilterModel>(); },
          TolvexSweepor::Parameter::stereoOn },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto e = c.make();
        widgettest::MessageLog log (*e);
        prepare (*e, 48000.0f, 64, 1);
        EXPECT_TRUE (log.take().isEmpty());

        std::thread ([&e, &c] { e->setParameter (c.stereoSwitch, 1.0f); }).join();
        EXPECT_EQ (e->getOutputsUsed(), 2);
        int heard = 0;
        for (int k = 0; k < 100 && heard == 0; ++k)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
            heard = log.take().size();
        }
        EXPECT_EQ (heard, 1) << "by the part's timer";
        std::this_thread::sleep_for (std::chrono::milliseconds (40));
        EXPECT_TRUE (log.take().isEmpty()) << "once";

        e->setInputsUsed (2);
        e->setParameter (c.stereoSwitch, 0.0f);
        e->setParameter (c.stereoSwitch, 1.0f);
        EXPECT_TRUE (log.take().isEmpty()) << "two inputs";
        e->setInputsUsed (1);
        e->forceCalcParams();
        EXPECT_EQ (log.take().size(), 1) << "one input again";
        EXPECT_EQ (e->getOutputsUsed(), 2);
        e->setParameter (c.stereoSwitch, 0.0f);
        EXPECT_EQ (log.take().size(), 1);
        EXPECT_EQ (e->getOutputsUsed(), 1);
    }
}

// apply, beginBlock, processMono / processStereo and resetBuffer, in the
// order the frame calls them.
TEST (FxFrameVariations, TheCoresHooksRunWhereTheFrameCallsThem)
{
    TwoSwitchEffect e;
    e.setSampleRate (44100.0f);
    e.setExpectedSampleFrame (64, true);
    e.setInputsUsed (2);
    std::vector<float> l (64, 1.0f), r (64, 1.0f);
    takeLog (e);
    frameBlock (e, l, r);
    EXPECT_TRUE (takeLog (e).empty()) << "nothing runs before forceCalcParams";
    EXPECT_EQ (l[0], 1.0f);

    e.forceCalcParams();
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "forceCalc on 1" }));
    set (e, amount, 0.7f);
    set (e, mode, 1.0f);
    set (e, amount, 0.8f);
    EXPECT_TRUE (takeLog (e).empty()) << "calcParameter only marks";
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "apply 3", "apply 4", "begin 64 on", "stereo 64" }));

    // A longer host block: one beginBlock, the processing in slices.
    std::vector<float> longL (150, 1.0f), longR (150, 1.0f);
    frameBlock (e, longL, longR);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "begin 150 on", "stereo 64", "stereo 64", "stereo 22" }));

    // Off: the frame takes the switch first (its apply reaches the core too),
    // fades 198 samples at 44.1 kHz, then clears once and stops the engine.
    set (e, onBypass, 0.0f);
    for (int k = 0; k < 4; ++k)
        frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "apply 0", "begin 64 not on", "stereo 64", "begin 64 not on",
                                                        "stereo 64", "begin 64 not on", "stereo 64", "begin 64 not on",
                                                        "stereo 64", "clear" }));
    l.assign (64, 1.0f);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "begin 64 not on" }));
    EXPECT_EQ (l, std::vector<float> (64, 1.0f)) << "off: untouched";

    e.resetCoeffs();
    frameBlock (e, l, r);
    EXPECT_TRUE (takeLog (e).empty()) << "unsettled again";
}

namespace
{
// A loader's core: calcParameter's part on the caller's thread, logged with
// whether that thread was the one that made the module.
struct RequestingCore : LoggingCore<>
{
    static constexpr FxTraits traits { .requestWork = true, .apply = true, .forceCalc = true, .beginBlock = true,
                                       .sizeScratch = true };

    std::thread::id maker = std::this_thread::get_id();

protected:
    void requestWork (int index)
    {
        log.push_back ("request " + std::to_string (index) + (std::this_thread::get_id() == maker ? " here" : " there"));
    }
};
} // namespace

// requestWork runs at once on the thread that called calcParameter, before
// the mark; the audio thread's apply follows at its block start. A request
// without calcParameter (scenes, automation) reaches apply alone.
TEST (FxFrameVariations, ALoaderCoreWorksOnTheCallersThreadBeforeTheMark)
{
    Bare<RequestingCore> e;
    prepare (e, 44100.0f, 64, 1);
    takeLog (e);
    e.setParameter (amount, 0.7f);
    std::thread other ([&e] { e.calcParameter (amount); });
    other.join();
    e.calcParameter (mode);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "request 4 there", "request 3 here" }));
    std::vector<float> l (64, 1.0f), r (64, 1.0f);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "apply 3", "apply 4", "begin 64 on", "mono 64" }));

    e.requestCalcParameter (amount);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "apply 4", "begin 64 on", "mono 64" }));
}

// A core's own arrays for a slice are sized with the frame's: at
// construction and whenever the frame reallocates, never on a clear alone;
// no slice is longer.
TEST (FxFrameVariations, ACoresScratchIsSizedWithTheFramesSlices)
{
    NoSwitchEffect e;
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "scratch 512", "clear" })) << "sized before the reset";
    e.setSampleRate (44100.0f);
    e.setExpectedSampleFrame (100, true);
    e.changeBufferSize (100, false);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "scratch 100" }));
    e.setInputsUsed (1);
    e.forceCalcParams();
    takeLog (e);
    std::vector<float> l (250, 1.0f), r (250, 1.0f);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "begin 250 on", "mono 100", "mono 100", "mono 50" }));
    e.setExpectedSampleFrame (300, true);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "scratch 300" }));
}

namespace
{
// A core with a clear of its own for the audio thread.
struct ForgettingCore : LoggingCore<>
{
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .sizeScratch = true,
                                       .clearOnAudioThread = true };

protected:
    void clearOnAudioThread() { log.push_back ("forget"); }
};
} // namespace

// The fade-out ends with the core's clear for the audio thread; resetBuffer
// stays the clear of the set-up.
TEST (FxFrameVariations, AFadeOutEndsWithTheCoresClearForTheAudioThread)
{
    Bare<ForgettingCore> e;
    prepare (e, 44100.0f, 64, 1);
    const auto setUp = takeLog (e);
    EXPECT_GE (std::count (setUp.begin(), setUp.end(), "clear"), 1) << "set-up: the full clear";
    EXPECT_EQ (std::count (setUp.begin(), setUp.end(), "forget"), 0);
    set (e, onBypass, 0.0f);
    std::vector<float> l (64, 1.0f), r (64, 1.0f);
    for (int k = 0; k < 4; ++k)
        frameBlock (e, l, r);
    const auto log = takeLog (e);
    EXPECT_EQ (log.back(), "forget");
    EXPECT_EQ (std::count (log.begin(), log.end(), "forget"), 1);
    EXPECT_EQ (std::count (log.begin(), log.end(), "clear"), 0);
}

TEST (FxFrameVariations, ACoreMayLeaveOutEverythingButItsProcessing)
{
    Bare<ProcessingOnlyCore> e;
    prepare (e, 48000.0f, 64, 1);
    std::vector<float> l (8, 1.0f), r (8, 0.0f);
    e.processBlock (l.data(), r.data(), 8);
    EXPECT_EQ (l, std::vector<float> (8, 0.5f));
    EXPECT_EQ (r, l) << "mono, copied to the right";
    EXPECT_EQ (e.getOutputsUsed(), 1);

    set (e, onBypass, 0.0f);
    std::vector<float> x (2000, 1.0f), y (2000, 1.0f);
    run (e, x, y, 64);
    EXPECT_EQ (x.back(), 1.0f) << "the frame's own apply follows the on switch";
}

namespace
{
// A loader's shape: its heavy work for a parameter on calcParameter's
// thread, a steady start it notices, and a mono input made stereo by its
// own state (what it loaded) rather than by a switch.
struct LoaderShapedCore : LoggingCore<>
{
    static constexpr FxTraits traits { .requestWork = true, .apply = true, .forceCalc = true, .beginBlock = true,
                                       .sizeScratch = true, .stereoFromMono = true };

    bool stereoFromMono() const { return loadedStereo; }
    bool loadedStereo = false;

protected:
    void requestWork (int index) { log.push_back ("build " + std::to_string (index)); }
    void beginBlock (int n) { log.push_back ("begin " + std::to_string (n) + (startedSteady() ? " steady" : "")); }
};
} // namespace

// requestWork runs inside calcParameter, before the mark that apply follows at the
// block start; startedSteady holds for the block that takes forceCalcParams'
// start only; the core's own stereo decides the route and the outputs.
TEST (FxFrameVariations, ALoaderBuildsOnTheCallersThreadAndRoutesByWhatItLoaded)
{
    Bare<LoaderShapedCore> e;
    prepare (e, 48000.0f, 16, 1);
    takeLog (e);
    set (e, amount, 0.7f);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "build 4" })) << "at once, on the caller's thread";
    e.setParameter (mode, 1.0f);
    EXPECT_TRUE (takeLog (e).empty()) << "setParameter only stores";

    std::vector<float> l (16, 1.0f), r (16, 0.0f);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "apply 4", "begin 16 steady", "mono 16" }));
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "begin 16", "mono 16" }));
    EXPECT_EQ (e.getOutputsUsed(), 1);
    EXPECT_EQ (r[0], l[0]) << "mono, copied to the right";

    e.loadedStereo = true;
    EXPECT_EQ (e.getOutputsUsed(), 2);
    l.assign (16, 1.0f);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "begin 16", "stereo 16" }));
    EXPECT_EQ (r[0], 3.0f) << "the input copied to the right and processed as a pair";
    e.setInputsUsed (2);
    e.setOutputsUsed (2);
    e.loadedStereo = false;
    EXPECT_EQ (e.getOutputsUsed(), 2) << "two inputs keep their two outputs";

    e.forceCalcParams();
    takeLog (e);
    frameBlock (e, l, r);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "begin 16 steady", "stereo 16" })) << "prepared again";
}

namespace
{
// A core whose output starts below float's normal range: 1e-40, -1e-39,
// then 0.5.
class TinyOutputCore : public FxCore
{
public:
    static constexpr const char* dspName = "TinyOutputCore";
    static constexpr const ParameterTable& parameters = table;
    static constexpr std::array<int, 0> stereoSwitches {};
    static constexpr FxTraits traits {};

protected:
    void processMono (float* x, int n)
    {
        for (int i = 0; i < n; ++i)
            x[i] = i == 0 ? 1e-40f : i == 1 ? -1e-39f : 0.5f;
    }
    void processStereo (float* l, float* r, int n)
    {
        processMono (l, n);
        processMono (r, n);
    }
};
} // namespace

// What a core leaves below the normal range leaves the module as 0, on and
// while fading; off, the input passes untouched.
TEST (FxFrameVariations, NoSubnormalLeavesTheModule)
{
    for (int inputs : { 1, 2 })
    {
        SCOPED_TRACE (inputs);
        Bare<TinyOutputCore> e;
        prepare (e, 48000.0f, 64, inputs);
        std::vector<float> l (4, 1.0f), r (4, 1.0f);
        e.processBlock (l.data(), r.data(), 4);
        EXPECT_EQ (l, (std::vector<float> { 0.0f, 0.0f, 0.5f, 0.5f }));
        EXPECT_EQ (r, l);

        // A fade-out's first block: the core's tiny values against the
        // dry's; off, a subnormal input is the host's own.
        set (e, onBypass, 0.0f);
        std::vector<float> x (4, 1e-39f), y (4, 1e-39f);
        e.processBlock (x.data(), y.data(), 4);
        EXPECT_EQ (x[0], 0.0f);
        EXPECT_EQ (x[1], 0.0f);
        EXPECT_GT (x[2], 0.4f) << "fading from the wet";
        EXPECT_EQ (y, x);
        std::vector<float> quiet (400, 1e-39f);
        auto quietRight = quiet;
        run (e, quiet, quietRight, 64);
        EXPECT_EQ (quiet.back(), 1e-39f) << "off: untouched";
    }
}

namespace
{
// Two selectors shown as button columns, each column a radio group of its
// own, and a plain toggle the panel gives a meaning to.
class TwoColumnPanel final : public FxPanel
{
public:
    explicit TwoColumnPanel (StandInEffect& model)
        : FxPanel (&model, nullptr, "StandInEffect", juce::Image (juce::Image::ARGB, 100, 244, true))
    {
        for (int k = 0; k < 4; ++k)
            setUpRadioButton (modes[(size_t) k], mode, k, 4, strip, { 10, 10 + 20 * k, 20, 20 });
        for (int k = 0; k < 2; ++k)
            setUpRadioButton (amounts[(size_t) k], amount, k, 2, strip, { 40, 10 + 20 * k, 20, 20 }, 777);
        setUpPlainToggle (plain, strip, { 70, 10, 20, 20 });
        finishSetUp();
    }

    void buttonClicked (juce::Button* button) override
    {
        if (button == &plain)
            ++plainClicks;
        else
            FxPanel::buttonClicked (button);
    }

    juce::Image strip { juce::Image::ARGB, 20, 40, true };
    std::array<Tolvex2StateButton, 4> modes { Tolvex2StateButton ("Mode"), Tolvex2StateButton ("Mode"),
                                              Tolvex2StateButton ("Mode"), Tolvex2StateButton ("Mode") };
    std::array<Tolvex2StateButton, 2> amounts { Tolvex2StateButton ("Amount"), Tolvex2StateButton ("Amount") };
    Tolvex2StateButton plain { "Plain" };
    std::vector<int> written;
    int plainClicks = 0;

protected:
    void choiceWritten (int parameter) override { written.push_back (parameter); }
};
} // namespace

// A column in a radio group of its own keeps the other column's choice; the
// panel is told of each choice written before its report; a plain toggle's
// click reaches the panel and writes nothing.
TEST (FxFrameVariations, ButtonColumnsOfTheirOwnGroupsAndPlainToggles)
{
    StandInEffect e;
    TwoColumnPanel panel (e);
    widgettest::MessageLog log (panel);
    EXPECT_TRUE (panel.modes[1].getToggleState()) << "Mode 1/3";
    EXPECT_TRUE (panel.amounts[0].getToggleState()) << "Amount 0.25";
    EXPECT_EQ (panel.modes[0].getRadioGroupId(), ModulePanel::defaultRadioGroup);
    EXPECT_EQ (panel.amounts[0].getRadioGroupId(), 777);

    panel.amounts[1].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (e.getParameter (amount), 1.0f);
    EXPECT_FALSE (panel.amounts[0].getToggleState());
    EXPECT_TRUE (panel.modes[1].getToggleState()) << "the other group keeps its choice";
    panel.modes[3].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (e.getParameter (mode), 1.0f);
    EXPECT_TRUE (panel.amounts[1].getToggleState());
    EXPECT_EQ (panel.written, (std::vector<int> { amount, mode }));
    EXPECT_EQ (log.takeReports(),
               juce::StringArray ("ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:RadioButtons "
                                  "paramName:Amount oldValue:0 curValue:1",
                                  "ModuleViewController addHistory oldFloorId:0 oldColumnId:0 ParamChanged:RadioButtons "
                                  "paramName:Mode oldValue:1 curValue:3"));

    const auto values = [&e] {
        std::vector<float> v;
        for (int i = 0; i < count; ++i)
            v.push_back (e.getParameter (i));
        return v;
    };
    const auto before = values();
    panel.plain.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (panel.plainClicks, 1);
    EXPECT_EQ (values(), before);
    EXPECT_TRUE (log.takeReports().isEmpty());
}

// ---- the delay core ----------------------------------------------------------

namespace
{
// A delay circuit of identities around a plain line. With TermStage, its
// stage on the feedback term records what it is handed and turns it over,
// twice as large.
template <bool termStage>
class IdentityCircuit : public CircuitStages<IdentityCircuit<termStage>>
{
public:
    static constexpr const char* dspName = "IdentityCircuit";
    using Line = ModulatingDelayLine;
    static constexpr DelayCircuitTraits traits { .feedbackTerm = termStage };

    IdentityCircuit()
    {
        terms.reserve (1 << 16);
        pairs.reserve (1 << 16);
    }

    void setFixed() {}
    template <class... X>
    void input (X&...)
    {
    }
    template <class... X>
    void toLine (X&...)
    {
    }
    template <class... X>
    void fromLine (X&...)
    {
    }
    template <class... X>
    void output (X&...)
    {
    }

    void feedbackTerm (double& term)
        requires termStage
    {
        terms.push_back (term);
        term *= -2.0;
    }

    void feedbackTerm (double& left, double& right)
        requires termStage
    {
        pairs.emplace_back (left, right);
        left *= -2.0;
        right *= -2.0;
    }

    std::array<ModuleBase*, 0> stages() { return {}; }

    std::vector<double> terms;
    std::vector<std::pair<double, double>> pairs;
};

template <bool termStage>
using IdentityDelay = Bare<DelayCore<IdentityCircuit<termStage>>>;
} // namespace

// A circuit may put a stage on Feedback x tap before the sum: it is handed
// exactly that term (a pair in stereo), and what it returns is what enters
// the line. Without one the term enters as it is.
TEST (FxFrameVariations, ADelayCircuitMayFilterTheScaledFeedbackTerm)
{
    using D = DelayParameters::Index;
    constexpr int fs = 8000, delay = 4000; // the default 500 ms
    for (bool stereo : { false, true })
    {
        SCOPED_TRACE (stereo);
        IdentityDelay<true> staged;
        IdentityDelay<false> plain;
        for (ModuleModel* e : { (ModuleModel*) &staged, (ModuleModel*) &plain })
        {
            // Ping-pong in stereo: the right input only reaches the line through the left's echo.
            e->setParameter (D::pingpongOn, stereo ? 1.0f : 0.0f);
            prepare (*e, (float) fs, 256, stereo ? 2 : 1);
        }
        std::vector<float> outputs[2][2];
        for (int k = 0; k < 2; ++k)
        {
            std::vector<float> l (3 * delay, 0.0f), r = l;
            (stereo ? r : l)[0] = 1.0f;
            run (k == 0 ? (ModuleModel&) staged : (ModuleModel&) plain, l, r, 256);
            outputs[k][0] = l;
            outputs[k][1] = r;
        }
        const size_t echo1 = delay, echo2 = 2 * delay + 1;
        const int side2 = stereo ? 1 : 0;
        if (stereo)
        {
            EXPECT_EQ (outputs[0][0][echo1], 0.5f) << "half the input sum";
            ASSERT_EQ (staged.getCircuit().pairs.size(), 3u * delay);
            EXPECT_EQ (staged.getCircuit().pairs[echo1 + 1], std::make_pair (0.0, 0.25)) << "Feedback x the crossed tap";
        }
        else
        {
            EXPECT_EQ (outputs[0][0][echo1], 1.0f);
            ASSERT_EQ (staged.getCircuit().terms.size(), 3u * delay);
            EXPECT_EQ (staged.getCircuit().terms[echo1], 0.0);
            EXPECT_EQ (staged.getCircuit().terms[echo1 + 1], 0.5) << "Feedback x tap";
        }
        const float first = outputs[0][0][echo1];
        EXPECT_EQ (outputs[0][side2][echo2], -2.0f * 0.5f * first) << "the stage's output enters the line";
        EXPECT_EQ (outputs[1][side2][echo2], 0.5f * first) << "no stage: the term itself";
        EXPECT_EQ (outputs[1][0][echo1], first);
    }
}

namespace
{
// A line whose second output is its read turned over and halved, so a test
// tells which of its two outputs came back.
class TurningLine : public ModulatingDelayLine
{
public:
    void process (double& io, double& out, float m)
    {
        ModulatingDelayLine::process (io, out, m);
        out *= -0.5;
    }

    void process (double& left, double& right, double& outLeft, double& outRight, float mLeft, float mRight)
    {
        ModulatingDelayLine::process (left, right, outLeft, outRight, mLeft, mRight);
        outLeft *= -0.5;
        outRight *= -0.5;
    }
};

template <bool lineTap>
struct LineTapCircuit : IdentityCircuit<false>
{
    using Line = TurningLine;
    static constexpr DelayCircuitTraits traits { .feedsBackLineTap = lineTap };
};

template <bool lineTap>
using LineTapDelay = Bare<DelayCore<LineTapCircuit<lineTap>>>;
} // namespace

// A circuit may feed back the line's second output (a forward read beside a
// reversed one) in place of the signal after the line, crossed in ping-pong
// as the frame crosses its own tap; without the flag the second output is
// left unused.
TEST (FxFrameVariations, ADelayCircuitMayFeedBackTheLinesSecondOutput)
{
    constexpr int fs = 8000, delay = 4000; // the default 500 ms
    for (bool stereo : { false, true })
    {
        SCOPED_TRACE (stereo);
        LineTapDelay<true> fromTap;
        LineTapDelay<false> plain;
        std::vector<float> outputs[2][2];
        for (int k = 0; k < 2; ++k)
        {
            ModuleModel& e = k == 0 ? (ModuleModel&) fromTap : (ModuleModel&) plain;
            e.setParameter (DelayParameters::pingpongOn, stereo ? 1.0f : 0.0f);
            prepare (e, (float) fs, 256, stereo ? 2 : 1);
            std::vector<float> l (3 * delay, 0.0f), r = l;
            (stereo ? r : l)[0] = 1.0f;
            run (e, l, r, 256);
            outputs[k][0] = l;
            outputs[k][1] = r;
        }
        const size_t echo1 = delay, echo2 = 2 * delay + 1;
        const int side2 = stereo ? 1 : 0;
        const float first = outputs[0][0][echo1];
        EXPECT_EQ (first, outputs[1][0][echo1]);
        EXPECT_EQ (outputs[0][side2][echo2], 0.5f * -0.5f * first) << "Feedback x the line's second output";
        EXPECT_EQ (outputs[1][side2][echo2], 0.5f * first) << "Feedback x the signal after the line";
        if (stereo)
        {
            EXPECT_EQ (outputs[0][0][echo2], 0.0f) << "crossed: the second echo on the right alone";
        }
    }
}

// ---- the reverb core ------------------------------------------------------------

namespace
{
// A tank whose wet signal is the decay it was handed, and which counts its
// clears. OwnLaw gives it a decay law of its own (10 p); KeepsTail keeps its
// state through a StereoOn change.
template <bool ownLaw, bool keepsTail>
struct StandInTank
{
    static constexpr const char* dspName = "StandInTank";
    static float decayLaw (float p)
        requires ownLaw
    {
        return 10.0f * p;
    }
    static constexpr ReverbTankTraits traits { .decayLaw = ownLaw, .keepsTailOnStereoChange = keepsTail };

    void setSampleRate (float) {}
    void resetBuffer() { ++clears; }
    void forgetBuffer() { ++clears; }
    void resetCoeffs() {}
    void setFixed() {}
    void calc() {}
    void setTone (float) {}
    void setDecay (float g) { decay = g; }
    void settle() {}
    double process (double) { return (double) decay; }
    void processWide (double, double, double& wL, double& wR) { wL = wR = (double) decay; }
    void processDual (double, double, double& wL, double& wR) { wL = wR = (double) decay; }

    float decay = 0.0f;
    int clears = 0;
};

template <bool ownLaw, bool keepsTail>
using StandInReverb = Bare<ReverbCore<StandInTank<ownLaw, keepsTail>>>;
} // namespace

// The decay the tank is handed at each block start: its own law of the
// Reverb value, or 0.99 C(p); a StereoOn change clears the tank at the
// bottom of the wet signal's dip unless the tank keeps its tail.
TEST (FxFrameVariations, AReverbTankMayHaveItsOwnDecayLawAndKeepItsTail)
{
    const auto run = [] (ModuleModel& m, auto& tank, bool flipStereo, int blocks) {
        m.setParameter (ReverbParameters::dryLevel, 0.0f);
        m.setParameter (ReverbParameters::wetLevel, 0.5f);
        prepare (m, 8000.0f, 16, 2);
        m.setParameter (ReverbParameters::reverb, 0.5f);
        const int before = tank.clears;
        if (flipStereo)
            m.setParameter (ReverbParameters::stereoOn, 1.0f);
        std::vector<float> l (16, 0.0f), r = l;
        for (int b = 0; b < blocks; ++b)
            m.processBlock (l.data(), r.data(), 16);
        return std::pair { l[15], tank.clears - before };
    };
    StandInReverb<true, true> own;
    StandInReverb<false, false> hall;
    const auto [ownWet, ownClears] = run (own, own.getTank(), true, 1);
    EXPECT_FLOAT_EQ (ownWet, 5.0f) << "10 x 0.5, at unity wet gain";
    EXPECT_EQ (ownClears, 0) << "kept through the change";
    // The wet signal dips to silence over 10 ms (80 samples at 8 kHz, five
    // blocks), then the tank clears and plays on.
    const auto [hallDipping, noClear] = run (hall, hall.getTank(), true, 1);
    EXPECT_FLOAT_EQ (hallDipping, ReverbParameters::decayGain (0.5f) * (1.0f - 16.0f / 80.0f));
    EXPECT_EQ (noClear, 0);
    StandInReverb<false, false> hallLater;
    const auto [hallWet, hallClears] = run (hallLater, hallLater.getTank(), true, 6);
    EXPECT_FLOAT_EQ (hallWet, ReverbParameters::decayGain (0.5f));
    EXPECT_EQ (hallClears, 1);
}

namespace
{
// The stand-in tank, keeping its tail through forceCalcParams, clearing at a
// new rate, or neither.
template <bool keepsTail, bool clearsAtRate>
struct RecomputeTank : StandInTank<false, false>
{
    static constexpr ReverbTankTraits traits { .keepsTailThroughRecompute = keepsTail, .clearsAtNewRate = clearsAtRate };
};

template <bool keepsTail, bool clearsAtRate>
using RecomputeReverb = Bare<ReverbCore<RecomputeTank<keepsTail, clearsAtRate>>>;
} // namespace

// The tank's clears in forceCalcParams with the module on, then off, and in
// setSampleRate: a tank may keep its tail through a full recompute while it
// plays on, and may clear at a new rate.
TEST (FxFrameVariations, AReverbTankMayKeepItsTailThroughARecomputeAndClearAtANewRate)
{
    const auto clears = [] (ModuleModel& m, const auto& tank) {
        prepare (m, 8000.0f, 16, 2);
        std::array<int, 3> counted {};
        int before = tank.clears;
        m.forceCalcParams();
        counted[0] = tank.clears - before;
        m.setParameter (ReverbParameters::onBypass, 0.0f);
        before = tank.clears;
        m.forceCalcParams();
        counted[1] = tank.clears - before;
        before = tank.clears;
        m.setSampleRate (16000.0f);
        counted[2] = tank.clears - before;
        return counted;
    };
    RecomputeReverb<false, false> hall;
    RecomputeReverb<true, false> keeps;
    RecomputeReverb<false, true> restarts;
    EXPECT_EQ (clears (hall, hall.getTank()), (std::array<int, 3> { 1, 1, 0 }));
    EXPECT_EQ (clears (keeps, keeps.getTank()), (std::array<int, 3> { 0, 1, 0 })) << "kept while on; off, cleared";
    EXPECT_EQ (clears (restarts, restarts.getTank()), (std::array<int, 3> { 1, 1, 1 }));
}

namespace
{
// A core whose PingPong is a path switch: on, it inverts both channels.
struct PathCore : LoggingCore<>
{
    static constexpr std::array<int, 1> pathSwitches { pingPong };
    static constexpr FxTraits traits { .apply = true, .forceCalc = true, .beginBlock = true, .sizeScratch = true,
                                       .pathSwitches = pathSwitches };

protected:
    void processStereo (float* l, float* r, int n)
    {
        log.push_back (pathOn (pingPong) ? "inverted" : "straight");
        const float sign = pathOn (pingPong) ? -1.0f : 1.0f;
        for (int i = 0; i < n; ++i)
        {
            l[i] *= sign;
            r[i] *= sign;
        }
    }
};

// Blocks of ones: the left outputs, in order.
std::vector<float> playOnes (Bare<PathCore>& e, int blocks)
{
    std::vector<float> out;
    for (int b = 0; b < blocks; ++b)
    {
        std::vector<float> l (64, 1.0f), r (64, 1.0f);
        frameBlock (e, l, r);
        out.insert (out.end(), l.begin(), l.end());
    }
    return out;
}

float largestStep (const std::vector<float>& x, float from)
{
    float step = 0.0f;
    for (float v : x)
    {
        step = std::max (step, std::abs (v - from));
        from = v;
    }
    return step;
}
} // namespace

// A path switch is taken at the bottom of a dip to the dry signal: the
// processed signal glides out (10 ms, 441 samples at 44.1 kHz), the core
// takes the new value (its apply) at the next block start and glides back
// in. Asked back on the way down, the old path returns untaken; off, or at
// a preparation, a switch is taken at once.
TEST (FxFrameVariations, APathSwitchIsTakenAtTheBottomOfADip)
{
    Bare<PathCore> e;
    e.setParameter (pingPong, 1.0f);
    prepare (e, 44100.0f, 64, 2);
    takeLog (e);
    EXPECT_EQ (playOnes (e, 1), std::vector<float> (64, -1.0f)) << "settled on the stored value";
    takeLog (e);

    set (e, pingPong, 0.0f);
    const auto out = playOnes (e, 12);
    const auto log = takeLog (e);
    const auto taken = std::find (log.begin(), log.end(), "apply 2");
    ASSERT_NE (taken, log.end());
    EXPECT_EQ (std::count (log.begin(), log.end(), "apply 2"), 1);
    EXPECT_EQ (std::count (log.begin(), taken, "inverted"), 7) << "the old path until the bottom, 441 samples down";
    EXPECT_EQ (std::count (taken, log.end(), "inverted"), 0);
    EXPECT_FLOAT_EQ (out[440], 1.0f) << "the dry signal at the bottom";
    EXPECT_LE (largestStep (out, -1.0f), 2.0f / 441.0f * 1.001f) << "no step beyond the glide's";
    EXPECT_EQ (out.back(), 1.0f);

    // Asked for and back within the way down: up again on the path playing,
    // nothing taken.
    set (e, pingPong, 1.0f);
    playOnes (e, 3);
    set (e, pingPong, 0.0f);
    const auto back = playOnes (e, 12);
    const auto backLog = takeLog (e);
    EXPECT_EQ (std::count (backLog.begin(), backLog.end(), "apply 2"), 0);
    EXPECT_EQ (std::count (backLog.begin(), backLog.end(), "inverted"), 0);
    EXPECT_EQ (back, std::vector<float> (back.size(), 1.0f));

    // Off: taken at the next block start, no dip.
    set (e, onBypass, 0.0f);
    playOnes (e, 8);
    takeLog (e);
    set (e, pingPong, 1.0f);
    playOnes (e, 1);
    EXPECT_EQ (takeLog (e), (std::vector<std::string> { "apply 2", "begin 64 not on" }));
}
