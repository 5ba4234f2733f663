#include "editor/PluginEditor.h"
#include "modules/pedals/distortion/magnarch/MagnarchParameters.h"
#include "modules/pedals/frame/PedalPanel.h"
#include "modules/pedals/frame/SingleChannelPedal.h"
#include "modules/pedals/frame/WarmUpPedal.h"
#include "modules/pedals/preamp/rovane_hb/RovaneHBPreamp.h"
#include "modules/pedals/preamp/rovane_td/RovaneTDPreamp.h"
#include "modules/pedals/preamp/rovane_xt/RovaneXTPreamp.h"
#include "plugin/controller/FloorUndoReplay.h"
#include "support/plugin/ProcessorTestSupport.h"
#include "support/plugin/SessionRig.h"
#include "support/ui/WidgetHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace widgettest;

namespace
{
using P = PedalParameters::Index;

// A report of each kind, made on the panel of a pedal in the window; what the
// model holds and what the widget shows, before and after.
struct Edit
{
    const char* name;
    // Where the edit starts from (the model and the panel's widgets).
    std::function<void (PedalFrame&, PedalPanel&)> setUp;
    std::function<void (PedalPanel&, Mouse&)> make;
    // The value the edit concerns: the parameter's, or a macro index.
    std::function<float (PedalFrame&)> held;
    std::function<float (PedalPanel&)> shown;
    // The kind the edit is made on.
    int moduleId = 304;
};

int litOversampling (PedalPanel& panel)
{
    for (int power = 0; power < 4; ++power)
        if (panel.getSettings().getSwitch (power)->getToggleState())
            return power;
    return -1;
}

// A knob dragged 30 pixels down in two moves: one report, on the release.
void dragDown (juce::Slider& knob, Mouse& mouse)
{
    const auto centre = Mouse::centreOf (knob);
    mouse.press (knob, centre);
    mouse.drag (knob, centre + juce::Point<float> (0.0f, 15.0f));
    mouse.drag (knob, centre + juce::Point<float> (0.0f, 30.0f));
    mouse.release (knob, centre + juce::Point<float> (0.0f, 30.0f));
}

// A warm-up pedal's circuit-type knob: a variant chosen from its menu (entry
// = variant + 1).
Edit typeMenuChoice (const char* name, int entry, int moduleId)
{
    return { name, nullptr,
             [entry] (PedalPanel& p, Mouse& mouse) {
                 MenuCapture menus;
                 mouse.click (*p.getPositionKnob());
                 menus.choose (entry);
             },
             [] (PedalFrame& m) { return (float) WarmUpPedalParameters::variantOf (m.getParameter (WarmUpPedalParameters::type)); },
             [] (PedalPanel& p) { return (float) p.getPositionKnob()->positionOf (p.getPositionKnob()->getValue()); }, moduleId };
}

const Edit edits[] {
    { "knob",
      [] (PedalFrame& m, PedalPanel& p) {
          m.setParameter (P::secondKnob, 0.8f);
          p.loadParameterState();
          p.getKnob (1).setCurrentHistoryValue();
      },
      [] (PedalPanel& p, Mouse& mouse) { mouse.doubleClick (p.getKnob (1)); },
      [] (PedalFrame& m) { return m.getParameter (P::secondKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); } },
    { "on switch", nullptr, [] (PedalPanel& p, Mouse& mouse) { mouse.click (p.getOnSwitch()); },
      [] (PedalFrame& m) { return m.getParameter (P::onBypass); },
      [] (PedalPanel& p) { return p.getOnSwitch().getToggleState() ? 1.0f : 0.0f; } },
    { "pop-over knob",
      [] (PedalFrame& m, PedalPanel& p) {
          m.setParameter (P::inputVolume, 0.9f);
          p.loadParameterState();
          static_cast<ReportingSlider&> (*p.getSettings().getKnob (0)).setCurrentHistoryValue();
      },
      [] (PedalPanel& p, Mouse& mouse) {
          mouse.click (p.getSettingsButton());
          mouse.doubleClick (*p.getSettings().getKnob (0));
      },
      [] (PedalFrame& m) { return m.getParameter (P::inputVolume); },
      [] (PedalPanel& p) { return (float) p.getSettings().getKnob (0)->getValue(); } },
    { "oversampling", nullptr, [] (PedalPanel& p, Mouse& mouse) {
          mouse.click (p.getSettingsButton());
          mouse.click (*p.getSettings().getSwitch (3));
      },
      [] (PedalFrame& m) { return m.getParameter (P::oversampling) * 3.0f; },
      [] (PedalPanel& p) { return (float) litOversampling (p); } },
    // As the knob's macro menu does: its own index, then its report.
    { "macro", nullptr, [] (PedalPanel& p, Mouse&) {
          p.getKnob (2).macroParameterIndex = 6;
          p.actionListenerCallback ("MacroParameterIndexMenu paramName:Level oldIndex:0 curIndex:6");
      },
      [] (PedalFrame& m) { return (float) m.getMacroParameterIndex (P::thirdKnob); },
      [] (PedalPanel& p) { return (float) p.getKnob (2).macroParameterIndex; } },
    // The Big Fuzz's Fuzz knob dragged up: one report, on the release.
    { "fuzz drag", nullptr,
      [] (PedalPanel& p, Mouse& mouse) {
          auto& knob = p.getKnob (0);
          const auto centre = Mouse::centreOf (knob);
          mouse.press (knob, centre);
          mouse.drag (knob, centre - juce::Point<float> (0.0f, 15.0f));
          mouse.drag (knob, centre - juce::Point<float> (0.0f, 30.0f));
          mouse.release (knob, centre - juce::Point<float> (0.0f, 30.0f));
      },
      [] (PedalFrame& m) { return m.getParameter (P::firstKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (0).getValue(); },
      500 },
    // The Modern Overdrive's Tone and the Blues Overdrive's Level dragged down.
    { "modern tone drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (1), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::secondKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); },
      303 },
    { "blues level drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (2), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::thirdKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (2).getValue(); },
      300 },
    // The Metal Distortion's Distortion and the Pro Distortion's Tone dragged down.
    { "metal distortion drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (0), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::firstKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (0).getValue(); },
      403 },
    { "pro tone drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (1), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::secondKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); },
      404 },
    // The Bass Gnarvel Preamp's Gain knob (parameter 2 there too), its first of five.
    { "preamp gain drag", nullptr,
      [] (PedalPanel& p, Mouse& mouse) {
          auto& knob = p.getKnob (0);
          const auto centre = Mouse::centreOf (knob);
          mouse.press (knob, centre);
          mouse.drag (knob, centre - juce::Point<float> (0.0f, 30.0f));
          mouse.release (knob, centre - juce::Point<float> (0.0f, 30.0f));
      },
      [] (PedalFrame& m) { return m.getParameter (P::firstKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (0).getValue(); },
      603 },
    // The Bass Clobrix Distortion's Low knob (parameter 3, the second of five:
    // inside the edit window) dragged down.
    { "bass distortion low drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (1), mouse); },
      [] (PedalFrame& m) { return m.getParameter (3); }, [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); },
      406 },
    // The Blimpo Fuzz's Level, in the one tone and level network, dragged down.
    { "blimpo level drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (2), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::thirdKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (2).getValue(); },
      504 },
    // The Heavy's Distortion (its gain stage behind the limiter), the Lead's
    // Level (which recomputes its tone stage) and the Trans Fuzz's Gain (both
    // clippers' drive) dragged down.
    { "heavy distortion drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (0), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::firstKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (0).getValue(); },
      401 },
    { "lead level drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (2), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::thirdKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (2).getValue(); },
      402 },
    { "trans gain drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (0), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::firstKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (0).getValue(); },
      501 },
    // The Blues Yowlen Overdrive's type knob double-clicked back to type 0.
    { "yowlen type double-click",
      [] (PedalFrame& m, PedalPanel& p) {
          m.setParameter (WarmUpPedalParameters::type, 7.0f / 9.0f);
          p.loadParameterState();
      },
      [] (PedalPanel& p, Mouse& mouse) { mouse.doubleClick (*p.getPositionKnob()); },
      [] (PedalFrame& m) { return m.getParameter (WarmUpPedalParameters::type); },
      [] (PedalPanel& p) { return (float) p.getPositionKnob()->positionOf (p.getPositionKnob()->getValue()) / 9.0f; }, 306 },
    // The Mad Overdrive's Tone (its body control) and the Boutique
    // Overdrive's Overdrive dragged down.
    { "mad tone drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (1), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::secondKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); },
      302 },
    { "boutique overdrive drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (0), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::firstKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (0).getValue(); },
      301 },
    // The Blues Delvane Overdrive's type knob: a variant chosen from its menu.
    typeMenuChoice ("type menu", 8, 305),
    // The Magnarch Distortion's channel knob: SHRD chosen from its menu.
    { "channel menu", nullptr,
      [] (PedalPanel& p, Mouse& mouse) {
          MenuCapture menus;
          mouse.click (*p.getPositionKnob());
          menus.choose (3);
      },
      [] (PedalFrame& m) { return (float) std::lround (2.0f * m.getParameter (MagnarchParameters::channelType)); },
      [] (PedalPanel& p) { return (float) p.getPositionKnob()->positionOf (p.getPositionKnob()->getValue()); },
      405 },
    // The Rovane HB Preamp's drive button clicked while the clean channel plays.
    { "channel button", nullptr, [] (PedalPanel& p, Mouse& mouse) { mouse.click (p.getChannelButton (1)); },
      [] (PedalFrame& m) { return m.getParameter (RovaneHBParameters::channelType); },
      [] (PedalPanel& p) { return p.getChannelButton (1).getToggleState() ? 1.0f : 0.0f; }, 600 },
    // The Luna Crumb Fuzz's type knob: variant 5 chosen from its menu.
    typeMenuChoice ("luna crumb type menu", 6, 505),
    // The Vintage Fuzz's Tone, in the network that holds Level too, dragged down.
    { "vintage tone drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (1), mouse); },
      [] (PedalFrame& m) { return m.getParameter (P::secondKnob); }, [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); },
      502 },
    // The Rovane TD Preamp: the upper channel button clicked while channel 1
    // plays, Bias dragged down, and 4x chosen in the pop-over.
    { "bias channel button",
      [] (PedalFrame& m, PedalPanel& p) {
          m.setParameter (RovaneTDParameters::channelType, 1.0f);
          p.loadParameterState();
      },
      [] (PedalPanel& p, Mouse& mouse) { mouse.click (p.getChannelButton (0)); },
      [] (PedalFrame& m) { return m.getParameter (RovaneTDParameters::channelType); },
      [] (PedalPanel& p) { return p.getChannelButton (0).getToggleState() ? 0.0f : 1.0f; }, 601 },
    { "bias drag", nullptr, [] (PedalPanel& p, Mouse& mouse) { dragDown (p.getKnob (1), mouse); },
      [] (PedalFrame& m) { return m.getParameter (RovaneTDParameters::bias); },
      [] (PedalPanel& p) { return (float) p.getKnob (1).getValue(); }, 601 },
    { "bias preamp oversampling", nullptr,
      [] (PedalPanel& p, Mouse& mouse) {
          mouse.click (p.getSettingsButton());
          mouse.click (*p.getSettings().getSwitch (2));
      },
      [] (PedalFrame& m) { return m.getParameter (RovaneTDParameters::oversampling) * 3.0f; },
      [] (PedalPanel& p) { return (float) litOversampling (p); }, 601 },
    // The Rovane XT Preamp: the boost switched on, and 8x chosen in the
    // pop-over (its Oversampling at 10).
    { "boost switch", nullptr, [] (PedalPanel& p, Mouse& mouse) { mouse.click (p.getSwitch (0)); },
      [] (PedalFrame& m) { return m.getParameter (RovaneXTParameters::boostOffOn); },
      [] (PedalPanel& p) { return p.getSwitch (0).getToggleState() ? 1.0f : 0.0f; }, 602 },
    { "boost preamp oversampling", nullptr,
      [] (PedalPanel& p, Mouse& mouse) {
          mouse.click (p.getSettingsButton());
          mouse.click (*p.getSettings().getSwitch (3));
      },
      [] (PedalFrame& m) { return m.getParameter (RovaneXTParameters::oversampling) * 3.0f; },
      [] (PedalPanel& p) { return (float) litOversampling (p); }, 602 },
};
} // namespace

// Each kind of report the panel sends becomes an undo entry of the floor
// controller; undo and redo restore the module and the panel shows it.
TEST (PedalPanelUndo, EachReportKindIsUndoneAndRedoneOnTheModuleAndItsPanel)
{
    useStandInDisplay();
    for (const auto& edit : edits)
    {
        SCOPED_TRACE (edit.name);
        // The curves where the plug-in looks for them: no warning over the widgets.
        SessionDataHome dataHome;
        ProcessorFixture fixture;
        std::unique_ptr<juce::AudioProcessorEditor> editor (fixture->createEditorIfNeeded());
        auto& controller = fixture->getFloorController();
        auto* mainView = dynamic_cast<QuorvelOneV2PluginAudioProcessorEditor&> (*editor).getFloorComponent().getFloorView();
        ASSERT_NE (mainView, nullptr);
        controller.actionListenerCallback ("InsertView insert floorId:0 column:0 moduleId:" + juce::String (edit.moduleId));
        pumpMessages();
        auto* panel = dynamic_cast<PedalPanel*> (mainView->getModule (0, 0));
        auto* model = dynamic_cast<PedalFrame*> (fixture->getMainFloor().getModule (0));
        ASSERT_NE (panel, nullptr);
        ASSERT_NE (model, nullptr);
        ASSERT_EQ (panel->getDataWarning(), nullptr);

        // The panel in a window of its own while it is edited, so that the mouse reaches it.
        TestWindow window { panel->getWidth(), 244 };
        Mouse mouse { window };
        MenuCapture menus;
        auto* floorView = panel->getParentComponent();
        const auto onFloor = panel->getBounds();
        window.show (*panel, { 0, 0, panel->getWidth(), 244 });
        if (edit.setUp)
            edit.setUp (*model, *panel);
        const float before = edit.held (*model);
        edit.make (*panel, mouse);
        pumpMessages();
        const float after = edit.held (*model);
        ASSERT_NE (after, before);
        ASSERT_EQ (edit.shown (*panel), after);

        auto* entry = fixture->getHistory().undoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (FloorUndoReplay::undo (controller, *entry));
        pumpMessages();
        panel = dynamic_cast<PedalPanel*> (mainView->getModule (0, 0));
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (edit.held (*model), before);
        EXPECT_EQ (edit.shown (*panel), before);

        entry = fixture->getHistory().redoXmlHistory();
        ASSERT_NE (entry, nullptr);
        ASSERT_TRUE (FloorUndoReplay::redo (controller, *entry));
        pumpMessages();
        EXPECT_EQ (edit.held (*model), after);
        EXPECT_EQ (edit.shown (*panel), after);

        if (floorView != nullptr)
        {
            floorView->addAndMakeVisible (panel);
            panel->setBounds (onFloor);
        }
        editor.reset();
    }
}
