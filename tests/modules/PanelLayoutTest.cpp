// Every real kind's panel and the placeholder's, as the view factory makes
// them, pass the layout check, with the captions and frames their backgrounds
// draw, and every text on them reads: their pictures' (a background's, a
// button's, a display's, in every frame) and their components'. So does the
// module browser's.

#include "ImageCatalogue.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"
#include "plugin/floor/ModuleFxNotAvailableModel.h"
#include "support/ui/PanelLayoutCheck.h"
#include "support/ui/PictureFonts.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/FxListView.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/resources/EmbeddedImages.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace
{
// The background the panel paints (itself, without its children): the
// catalogue's picture it draws whole at its origin, whatever it draws over it.
const imagegen::ImageEntry* backgroundOf (juce::Component& panel, const panellayout::PictureFinder& pictures)
{
    std::vector<imagegen::DrawnImage> drawn;
    imagegen::textsDrawnBy (panel.getWidth(), panel.getHeight(), [&] (juce::Graphics& g, const juce::Image&) { panel.paint (g); },
                            &drawn);
    return pictures.backgroundAmong (drawn, { panel.getWidth(), panel.getHeight() });
}

std::optional<panellayout::Face> faceOf (const imagegen::ImageEntry* background)
{
    if (background != nullptr && (! background->face.captions.empty() || ! background->face.frames.empty()))
        return background->face;
    return std::nullopt;
}

// The texts the panel and its components draw, as shown: those their
// pictures carry (in every frame) among them.
panellayout::PictureFinder::Texts shownTexts (juce::Component& panel, const panellayout::PictureFinder& pictures)
{
    std::vector<imagegen::DrawnImage> drawn;
    auto glyphs = imagegen::textsDrawnBy (panel.getWidth(), panel.getHeight(),
                                          [&] (juce::Graphics& g, const juce::Image&) { panel.paintEntireComponent (g, true); },
                                          &drawn);
    auto texts = pictures.textsOf (drawn);
    texts.shown.insert (texts.shown.begin(), glyphs.begin(), glyphs.end());
    return texts;
}

bool sameText (const imagegen::DrawnText& a, const imagegen::DrawnText& b)
{
    return a.text == b.text && a.extent == b.extent;
}

// The texts of `texts` that `others` does not hold in their place.
std::vector<imagegen::DrawnText> besides (const std::vector<imagegen::DrawnText>& texts, const std::vector<imagegen::DrawnText>& others)
{
    std::vector<imagegen::DrawnText> own;
    for (const auto& text : texts)
        if (std::none_of (others.begin(), others.end(), [&] (const auto& o) { return sameText (o, text); }))
            own.push_back (text);
    return own;
}

// Texts in a colour stated for where they stand that reaches 4.5 to 1 on no
// ground: kept as stated, only their contrast is let pass, and only in that
// colour (as it lands on what lies under it).
struct StatedColour
{
    const char* where;  // a panel's kind by its name, or "browser"
    juce::Colour ink;
    const char* stated; // the words it is stated in
};
const juce::Colour accent { 253, 237, 162 };
const StatedColour statedColours[] {
    // The container's preset name ("Init" when new).
    { "Container", accent.withAlpha (0.45f), "accent RGB (253, 237, 162) for texts (alpha 0.45 for secondary texts)" },
    // The category buttons not chosen.
    { "browser", accent.withAlpha (0.45f), "(253, 237, 162) when on and the same colour at alpha 0.45 when off" },
};

std::function<bool (const imagegen::DrawnText&)> keptAsStatedIn (const juce::String& where)
{
    return [where] (const imagegen::DrawnText& text)
    {
        for (const auto& stated : statedColours)
            if (where == stated.where && text.ink == text.paper.overlaidWith (stated.ink))
                return true;
        return false;
    };
}

// Every unreadable text of the panel: its background's, its pictures' (each
// frame of a strip, shown in turn in its place) and its components'
// together, then those of each layer that covers it whole (a pop-over, the
// data-file warning), shown alone over the face.
std::vector<std::string> readabilityFaultsOf (juce::Component& panel, const panellayout::PictureFinder& pictures,
                                              const std::function<bool (const imagegen::DrawnText&)>& kept)
{
    std::vector<juce::Component*> layers;
    for (auto* child : panel.getChildren())
        if (child->getBounds() == panel.getLocalBounds()
            && (child->isVisible() || dynamic_cast<PanelPopOver*> (child) != nullptr))
            layers.push_back (child);
    std::vector<bool> shown;
    for (auto* layer : layers)
    {
        shown.push_back (layer->isVisible());
        layer->setVisible (false);
    }
    const auto flat = [] (const panellayout::PictureFinder::Texts& texts)
    {
        auto all = texts.shown;
        for (const auto& frame : texts.otherFrames)
            all.insert (all.end(), frame.begin(), frame.end());
        return all;
    };
    const auto faultsIn = [&kept] (const panellayout::PictureFinder::Texts& texts, const std::string& where,
                                   const std::vector<imagegen::DrawnText>& underneath, std::vector<std::string>& faults)
    {
        for (auto& fault : panellayout::readabilityFaults (besides (texts.shown, underneath), where, kept))
            faults.push_back (std::move (fault));
        for (const auto& frame : texts.otherFrames)
            for (auto& fault : panellayout::readabilityFaults (besides (frame, underneath), where + ", another frame", kept))
                faults.push_back (std::move (fault));
    };
    const auto face = shownTexts (panel, pictures);
    const auto underneath = flat (face);
    std::vector<std::string> faults;
    faultsIn (face, "panel", {}, faults);
    for (auto* layer : layers)
    {
        layer->setVisible (true);
        faultsIn (shownTexts (panel, pictures), "layer " + layer->getName().toStdString(), underneath, faults);
        layer->setVisible (false);
    }
    for (size_t i = 0; i < layers.size(); ++i)
        layers[i]->setVisible (shown[i]);
    return faults;
}
// The panel three times its size, its pop-over shown when it has one, for review.
void writeForReview (juce::Component& panel, int id)
{
    for (auto* child : panel.getChildren())
        if (child->getBounds() == panel.getLocalBounds() && dynamic_cast<PanelPopOver*> (child) != nullptr)
        {
            child->setVisible (true);
            auto shown = widgettest::snapshot (panel);
            child->setVisible (false);
            juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT)
                                            .getChildFile ("layout-" + juce::String (id) + "-popover.png"));
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (
                shown.rescaled (shown.getWidth() * 3, shown.getHeight() * 3, juce::Graphics::lowResamplingQuality), out);
        }
    const auto picture = widgettest::snapshot (panel);
    juce::FileOutputStream out (juce::File (QORBIT_MODULE_TEST_OUTPUT).getChildFile ("layout-" + juce::String (id) + ".png"));
    out.setPosition (0);
    out.truncate();
    juce::PNGImageFormat().writeImageToStream (
        picture.rescaled (picture.getWidth() * 3, picture.getHeight() * 3, juce::Graphics::lowResamplingQuality), out);
}

// The plug-in's face for the labels, as its editor sets it, while it lives.
struct PluginLookAndFeel
{
    PluginLookAndFeel()
    {
        widgettest::useStandInDisplay();
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    }
    ~PluginLookAndFeel() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    TolvexOrbit_LookAndFeel lookAndFeel;
};

std::string listed (const std::vector<std::string>& faults)
{
    std::string all = std::to_string (faults.size()) + " faults:";
    for (const auto& fault : faults)
        all += "\n  " + fault;
    return all;
}
} // namespace

TEST (PanelLayout, EveryRealKindsPanelPassesTheLayoutCheck)
{
    const PluginLookAndFeel lookAndFeel;
    widgettest::TestWindow window { 500, 300 };
    const panellayout::PictureFinder pictures;
    int checked = 0, withFace = 0;
    for (const int id : getAllModuleIds())
    {
        // The placeholder stands for a kind this version does not know.
        auto model = id == ModuleIds::notAvailable ? std::make_unique<ModuleFxNotAvailableModel> ("Future Drive")
                                                   : createNewModuleModel (id);
        SCOPED_TRACE (juce::String (id) + " " + model->getName());
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, id, nullptr));
        ASSERT_NE (panel, nullptr);
        window.show (*panel, panel->getLocalBounds());
        const auto face = faceOf (backgroundOf (*panel, pictures));
        withFace += face.has_value() ? 1 : 0;
        writeForReview (*panel, id);

        auto faults = panellayout::faultsOf (*panel, face.value_or (panellayout::Face {}));
        for (auto& fault : readabilityFaultsOf (*panel, pictures, keptAsStatedIn (model->getName())))
            faults.push_back (std::move (fault));
        EXPECT_TRUE (faults.empty()) << listed (faults);
        ++checked;
        panel.reset();
    }
    EXPECT_GE (checked, 45);
    EXPECT_GT (withFace, 30) << withFace;
}

// The module browser reads as the panels do: its category buttons (in both
// states), and the names its icons carry.
TEST (PanelLayout, TheModuleBrowserReads)
{
    const PluginLookAndFeel lookAndFeel;
    widgettest::TestWindow window { 700, 600 };
    const panellayout::PictureFinder pictures;
    FxListView browser { nullptr, nullptr };
    window.show (browser, { 0, 0, 278, 550 });
    browser.createListView();
    // The first page chosen, then the last: every button shown off and on.
    for (const int page : { 0, FxListView::numPages - 1 })
    {
        SCOPED_TRACE (page);
        browser.getCategoryButton (page)->setToggleState (true, juce::sendNotificationSync);
        ASSERT_EQ (browser.getCurrentPage(), page);
        // The check reads every button's name.
        const auto shown = shownTexts (browser, pictures).shown;
        for (const char* name : { "ALL", "AMP & CAB", "& BOOSTER", "& GATE", "EQ & FILTER", "& PITCH", "& REVERB", "OTHER" })
            EXPECT_TRUE (std::any_of (shown.begin(), shown.end(), [name] (const auto& t) { return t.text == name; })) << name;
        const auto faults = readabilityFaultsOf (browser, pictures, keptAsStatedIn ("browser"));
        EXPECT_TRUE (faults.empty()) << listed (faults);
    }
}

// A colour kept as stated reads at 4.5 to 1 on no ground from black to white.
TEST (PanelLayout, EveryColourKeptAsStatedReadsOnNoGround)
{
    for (const auto& stated : statedColours)
        for (int grey = 0; grey < 256; ++grey)
        {
            const juce::Colour ground ((juce::uint8) grey, (juce::uint8) grey, (juce::uint8) grey);
            EXPECT_LT (imagegen::contrastRatio (ground.overlaidWith (stated.ink), ground), panellayout::minimumContrast)
                << stated.where << " on grey " << grey;
        }
}

// Every panel's size is one its category allows: the floor lines panels up
// side by side, and a pixel more or less than its neighbours shows. A kind
// whose row states a size of its own has exactly that one.
TEST (PanelLayout, EveryPanelHasASizeOfItsCategoryOrItsStatedOne)
{
    using Size = std::pair<int, int>;
    const std::set<Size> pedal { { 100, 244 }, { 200, 244 } }, effect { { 100, 244 }, { 200, 244 }, { 400, 244 } };
    const std::map<std::string, std::set<Size>> sizes {
        { "Amp", { { 200, 244 }, { 400, 244 } } },
        { "Cabinet", { { 400, 244 } } },
        // Two lines of modules one above the other, without its side bar.
        { "Container", { { 100, 542 } } },
        { "Overdrive", pedal }, { "Distortion", pedal }, { "Fuzz", pedal }, { "Preamp", pedal }, { "Booster", pedal },
        { "Chorus", effect }, { "Compressor", effect }, { "Delay", effect }, { "Equalizer", effect }, { "Filter", effect },
        { "Flanger", effect }, { "Gate", effect }, { "Other", effect }, { "Other Modulation", effect }, { "Phaser", effect },
        { "Pitch", effect }, { "Reverb", effect }, { "Tremolo", effect },
    };
    widgettest::TestWindow window { 500, 300 };
    int stated = 0;
    for (const auto& row : ModuleCatalogue::rows())
    {
        if (row.makePanel == nullptr)
            continue;
        auto model = row.makeModel();
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, row.id, nullptr));
        ASSERT_NE (panel, nullptr) << row.id;
        const std::string category = row.identity.category;
        const Size size { panel->getWidth(), panel->getHeight() };
        if (row.panelSize.width != 0 || row.panelSize.height != 0)
        {
            EXPECT_EQ (size, Size (row.panelSize.width, row.panelSize.height))
                << row.id << " " << model->getName() << " is not of the size its row states";
            ++stated;
            continue;
        }
        const auto allowed = sizes.find (category);
        if (allowed == sizes.end())
        {
            ADD_FAILURE() << "no sizes for the category " << category;
            continue;
        }
        EXPECT_EQ (allowed->second.count (size), 1u)
            << row.id << " " << model->getName() << " is " << size.first << " x " << size.second << ", not a size of "
            << category;
    }
    // The Repetra Delay one pixel lower than the other delays, the Blues
    // Delvane Overdrive one wider than the other pedals.
    EXPECT_EQ (ModuleCatalogue::find (1905)->panelSize.height, 243);
    EXPECT_EQ (ModuleCatalogue::find (305)->panelSize.width, 201);
    EXPECT_EQ (stated, 2);
}

namespace
{
// The shown interactive child of the panel nearest to the box.
juce::Component* nearestControl (juce::Component& panel, juce::Rectangle<float> box)
{
    juce::Component* nearest = nullptr;
    float least = std::numeric_limits<float>::max();
    for (auto* child : panel.getChildren())
    {
        if (! child->isVisible() || child->getBounds() == panel.getLocalBounds()
            || (dynamic_cast<juce::Button*> (child) == nullptr && dynamic_cast<juce::Slider*> (child) == nullptr))
            continue;
        const auto r = child->getBounds().toFloat();
        const float dx = juce::jmax (0.0f, juce::jmax (box.getX() - r.getRight(), r.getX() - box.getRight()));
        const float dy = juce::jmax (0.0f, juce::jmax (box.getY() - r.getBottom(), r.getY() - box.getBottom()));
        if (std::hypot (dx, dy) < least)
        {
            least = std::hypot (dx, dy);
            nearest = child;
        }
    }
    return nearest;
}
} // namespace

// A caption the background prints sits by the control it names: the control
// nearest to it is that one (never a neighbour it could be read as labelling).
TEST (PanelLayout, CaptionsSitByTheControlsTheyName)
{
    const struct
    {
        int id;
        const char* caption;
        const char* control;
    } rows[] {
        // The ring modulator's slider captions, clear of its mode buttons, and the buttons' own names.
        { 1601, "RATE", "LFORate" }, { 1601, "DEPTH", "LFODepth" }, { 1601, "FREQ", "ModFrequency" },
        { 1601, "WAVE", "ModWaveform" }, { 1601, "SHAPE", "ModShape" }, { 1601, "MIX", "Mix" }, { 1601, "LEVEL", "Level" },
        { 1601, "SINE", "LFOMode" }, { 1601, "STEP", "LFOMode" }, { 1601, "SQUARE", "LFOMode" }, { 1601, "RANDOM", "LFOMode" },
        { 1601, "ENVELOPE", "LFOMode" },
        // The Sweepor's stepped knobs and distortion switches.
        { 1604, "LFO MODE", "LFOMode" }, { 1604, "FILTER TYPE", "FilType" }, { 1604, "DIST", "DistOn" },
        { 1604, "PRE", "DistPrePost" }, { 1604, "POST", "DistPrePost" },
        // The oversampling buttons of the amplifier families that had no caption for them.
        { 109, "OS", "Oversampling" }, { 110, "OS", "Oversampling" }, { 111, "OS", "Oversampling" },
        { 115, "OS", "Oversampling" }, { 116, "OS", "Oversampling" }, { 117, "OS", "Oversampling" },
    };
    widgettest::TestWindow window { 500, 300 };
    const panellayout::PictureFinder pictures;
    // The x of the mode button each of the ring modulator's mode captions names.
    std::map<std::string, int> modeButtonX;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + row.caption);
        auto model = createNewModuleModel (row.id);
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, row.id, nullptr));
        ASSERT_NE (panel, nullptr);
        const auto face = faceOf (backgroundOf (*panel, pictures));
        ASSERT_TRUE (face.has_value());
        const auto caption = std::find_if (face->captions.begin(), face->captions.end(),
                                           [&row] (const auto& c) { return c.text == juce::String (row.caption); });
        ASSERT_NE (caption, face->captions.end()) << "the face prints no such caption";
        // The line of text as the background draws it, centred in its box.
        const auto font = TolvexFonts::arial (caption->height, juce::Font::bold);
        const auto text = juce::Justification (juce::Justification::centred)
                              .appliedToRectangle (juce::Rectangle<float> (font.getStringWidthFloat (caption->text), font.getHeight()),
                                                   caption->box.toFloat());
        auto* control = nearestControl (*panel, text);
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getName(), row.control) << "the caption lies nearest to " << control->getName() << " at "
                                                    << control->getBounds().toString();
        if (row.id == 1601 && juce::String (row.control) == "LFOMode")
            modeButtonX[row.caption] = control->getX();
    }
    // Captions naming buttons of one name each name their own, left to right.
    int lastX = -1;
    for (const char* mode : { "SINE", "STEP", "SQUARE", "RANDOM", "ENVELOPE" })
    {
        EXPECT_GT (modeButtonX[mode], lastX) << mode << " names the button of its left neighbour";
        lastX = modeButtonX[mode];
    }
}
