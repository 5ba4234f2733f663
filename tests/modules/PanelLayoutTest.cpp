// Every real kind's panel, as the view factory makes it, passes the layout
// check, with the captions and frames its background draws, and every text on
// it (its background's and its components') reads.

#include "ImageCatalogue.h"
#include "plugin/floor/ModuleCatalogue.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/PanelLayoutCheck.h"
#include "support/ui/PictureFonts.h"
#include "support/ui/WidgetHarness.h"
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
juce::Image embeddedPicture (const std::string& name)
{
    for (const auto& image : qorbit::images::embeddedImages())
        if (name == image.name)
            return juce::ImageCache::getFromMemory (image.data, image.size);
    return {};
}

// The background the panel paints (itself, without its children), found
// among the catalogue's pictures.
const imagegen::ImageEntry* backgroundOf (juce::Component& panel)
{
    juce::Image painted (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    {
        juce::Graphics g (painted);
        panel.paint (g);
    }
    for (const auto& entry : imagegen::imageCatalogue())
        if (entry.frameWidth == panel.getWidth() && entry.frameHeight == panel.getHeight() && entry.frameCount == 1
            && widgettest::samePixels (painted, embeddedPicture (entry.name)))
            return &entry;
    return nullptr;
}

std::optional<panellayout::Face> faceOf (const imagegen::ImageEntry* background)
{
    if (background != nullptr && (! background->face.captions.empty() || ! background->face.frames.empty()))
        return background->face;
    return std::nullopt;
}

// The texts the panel's components draw over its background, as shown.
std::vector<imagegen::DrawnText> runTimeTexts (juce::Component& panel)
{
    return imagegen::textsDrawnBy (panel.getWidth(), panel.getHeight(),
                                   [&] (juce::Graphics& g, const juce::Image&) { panel.paintEntireComponent (g, true); });
}

bool sameText (const imagegen::DrawnText& a, const imagegen::DrawnText& b)
{
    return a.text == b.text && a.extent == b.extent;
}

// Every unreadable text of the panel: its background's and its components'
// together, then those of each layer that covers it whole (a pop-over, the
// data-file warning), shown alone over the face.
std::vector<std::string> readabilityFaultsOf (juce::Component& panel, const imagegen::ImageEntry* background)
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
    auto texts = runTimeTexts (panel);
    const auto underneath = texts;
    if (background != nullptr)
        for (auto& text : imagegen::textsOf (*background, pictureFonts()))
            texts.push_back (std::move (text));
    auto faults = panellayout::readabilityFaults (texts, "panel");
    for (auto* layer : layers)
    {
        layer->setVisible (true);
        std::vector<imagegen::DrawnText> own;
        for (auto& text : runTimeTexts (panel))
            if (std::none_of (underneath.begin(), underneath.end(), [&] (const auto& u) { return sameText (u, text); }))
                own.push_back (std::move (text));
        layer->setVisible (false);
        for (auto& fault : panellayout::readabilityFaults (own, "layer " + layer->getName().toStdString()))
            faults.push_back (std::move (fault));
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
// Texts whose colour is stated as the accent at the secondary alpha, which
// reaches 4.5 to 1 on no ground: the container's preset name ("Init" when
// new). Only their contrast is let pass.
bool isStatedDimText (int id, const std::string& fault)
{
    static const std::pair<int, const char*> stated[] { { ModuleIds::container, "panel text \"Init\"" } };
    for (const auto& [kind, text] : stated)
        if (id == kind && fault.find (text) != std::string::npos && fault.find ("has a contrast of") != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (PanelLayout, EveryRealKindsPanelPassesTheLayoutCheck)
{
    widgettest::useStandInDisplay();
    // The plug-in's face for the labels, as its editor sets it.
    TolvexOrbit_LookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    widgettest::TestWindow window { 500, 300 };
    int checked = 0, withFace = 0;
    for (const int id : getAllModuleIds())
    {
        auto model = createNewModuleModel (id);
        if (id == ModuleIds::notAvailable)
            continue;
        SCOPED_TRACE (juce::String (id) + " " + model->getName());
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, id, nullptr));
        ASSERT_NE (panel, nullptr);
        window.show (*panel, panel->getLocalBounds());
        const auto* background = backgroundOf (*panel);
        const auto face = faceOf (background);
        withFace += face.has_value() ? 1 : 0;
        writeForReview (*panel, id);

        auto faults = panellayout::faultsOf (*panel, face.value_or (panellayout::Face {}));
        for (auto& fault : readabilityFaultsOf (*panel, background))
            if (! isStatedDimText (id, fault))
                faults.push_back (std::move (fault));
        std::string all;
        for (const auto& fault : faults)
            all += "\n  " + fault;
        EXPECT_TRUE (faults.empty()) << faults.size() << " faults:" << all;
        ++checked;
        panel.reset();
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    EXPECT_GE (checked, 45);
    EXPECT_GT (withFace, 30) << withFace;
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
    // The x of the mode button each of the ring modulator's mode captions names.
    std::map<std::string, int> modeButtonX;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " " + row.caption);
        auto model = createNewModuleModel (row.id);
        std::unique_ptr<ModuleViewController> panel (createNewModuleViewController (model.get(), &window, row.id, nullptr));
        ASSERT_NE (panel, nullptr);
        const auto face = faceOf (backgroundOf (*panel));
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
