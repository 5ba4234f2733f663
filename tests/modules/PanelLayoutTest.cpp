// Every real kind's panel, as the view factory makes it, passes the layout
// check, with the captions and frames its background draws, and every text on
// it (its background's and its components') reads.

#include "ImageCatalogue.h"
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
#include <memory>
#include <optional>

namespace
{
juce::Image embeddedPicture (const std::string& name)
{
    for (const auto& image : qorbit::images::embeddedImages())
        if (name == image.name)
            return juce::ImageCache::getFromMemory (image.data, image.size);
    return {};
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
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
            && samePixels (painted, embeddedPicture (entry.name)))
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
