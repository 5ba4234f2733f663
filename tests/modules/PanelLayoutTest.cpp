// Every real kind's panel, as the view factory makes it, passes the layout
// check, with the captions and frames its background draws.

#include "ImageCatalogue.h"
#include "plugin/floor/ModuleFactory.h"
#include "support/ui/PanelLayoutCheck.h"
#include "support/ui/WidgetHarness.h"
#include "ui/floor/ModuleViewFactory.h"
#include "ui/floor/PanelWidgets.h"
#include "ui/resources/EmbeddedImages.h"
#include "ui/widgets/TolvexOrbit_LookAndFeel.h"

#include <gtest/gtest.h>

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

// The face of the background the panel paints (itself, without its
// children), found among the catalogue's panel backgrounds.
std::optional<panellayout::Face> faceOf (juce::Component& panel)
{
    juce::Image painted (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
    {
        juce::Graphics g (painted);
        panel.paint (g);
    }
    for (const auto& entry : imagegen::imageCatalogue())
        if (entry.frameWidth == panel.getWidth() && entry.frameHeight == panel.getHeight()
            && (! entry.face.captions.empty() || ! entry.face.frames.empty())
            && samePixels (painted, embeddedPicture (entry.name)))
            return entry.face;
    return std::nullopt;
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
        const auto face = faceOf (*panel);
        withFace += face.has_value() ? 1 : 0;
        writeForReview (*panel, id);

        const auto faults = panellayout::faultsOf (*panel, face.value_or (panellayout::Face {}));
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
