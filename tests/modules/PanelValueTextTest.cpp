// The value bubbles of the knobs and sliders that set a physical quantity,
// on the panels the view factory makes: the text is the quantity the kind
// sets for that value, in its unit. The expected texts are worked out here
// from the kinds' laws (the treble booster's input high-pass at
// 200 + 600 v Hz; the envelope follower's times of 300 v and 1500 v ms, no
// shorter than 0.5 ms), not read from the code.

#include "plugin/floor/ModuleFactory.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct ValueTextRow
{
    const char* kind;
    const char* control;
    double value;
    const char* text;
};

const ValueTextRow valueTextRows[] {
    // The treble booster's HPFreq: the corner in whole hertz.
    { "H-Treble Booster", "HPFreq", 0.0, "200 Hz" },
    { "H-Treble Booster", "HPFreq", 0.5, "500 Hz" },
    { "H-Treble Booster", "HPFreq", 0.12345, "274 Hz" }, // 274.07
    { "H-Treble Booster", "HPFreq", 1.0, "800 Hz" },
    // Its Level keeps the pot's 0..10.
    { "H-Treble Booster", "Level", 0.62, "6.2" },
    // The wahs' and the Mu Filter's envelope times, one decimal; at 0 the
    // follower's floor of 0.5 ms; the other knobs keep 0..10.
    { "CB Wah", "EnvAttack", 0.0, "0.5 ms" },
    { "CB Wah", "EnvAttack", 0.001, "0.5 ms" }, // 0.3 ms asked
    { "CB Wah", "EnvAttack", 0.2, "60.0 ms" },
    { "CB Wah", "EnvAttack", 1.0, "300.0 ms" },
    { "CB Wah", "EnvRelease", 0.0, "0.5 ms" },
    { "CB Wah", "EnvRelease", 0.5, "750.0 ms" },
    { "CB Wah", "EnvRelease", 1.0, "1500.0 ms" },
    { "CB Wah", "EnvAmount", 0.3, "3" },
    { "AX Wah", "EnvAttack", 0.12345, "37.0 ms" }, // 37.035
    { "VG Wah", "EnvRelease", 0.12345, "185.2 ms" }, // 185.175
    { "Mu Filter", "EnvAttack", 0.2, "60.0 ms" },
    { "Mu Filter", "EnvRelease", 0.5, "750.0 ms" },
    { "Mu Filter", "Q", 0.5, "5" },
    // Texts the kinds' own descriptions fix, kept as they are: the
    // compressors' Release 0..10, the Volmund equalizer sliders 0..10, the
    // long loader's pre-delay 0..10, the seven-band equalizers' bands in
    // the short form and their Level with two decimals.
    { "Fet Compressor", "Release", 0.3, "3" },
    { "Volmund Amp A", "EQFreqLevel80", 0.5, "5" },
    { "RaduVuDA", "PreDelay", 0.25, "2.5" },
    { "Guitar Graphic Equalizer", "FreqLevel100", 0.5, "0 dB" },
    { "Guitar Graphic Equalizer", "Level", 0.5, "0.00 dB" },
};

// The panel's control of that name, searched through its children's children
// (pop-overs hold controls too).
juce::Slider* sliderNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->getName() == name)
            return slider;
        if (auto* inner = sliderNamed (*child, name))
            return inner;
    }
    return nullptr;
}
} // namespace

TEST (PanelValueText, KnobsShowTheQuantityTheySetInItsUnit)
{
    widgettest::useStandInDisplay();
    widgettest::TestWindow window { 500, 300 };
    for (const auto& row : valueTextRows)
    {
        SCOPED_TRACE (juce::String (row.kind) + " " + row.control + " at " + juce::String (row.value));
        const int id = getModuleIdFromName (row.kind);
        ASSERT_GE (id, 0);
        auto model = createNewModuleModel (id);
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, id, nullptr));
        ASSERT_NE (panel, nullptr);
        auto* control = sliderNamed (*panel, row.control);
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getTextFromValue (row.value), juce::String (row.text));
    }
}
