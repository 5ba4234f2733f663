/*
 * Checks a single module icon and the image dragged from it. Simulated mouse gestures show when
 * the icon reports a drag or a release to its listener, and that the drag image has vanished
 * before the drop target is told. Pixel tests on snapshots fix where the picture lies in a
 * vertical row and what an icon without a picture looks like. The drag image is also built
 * directly, to check its scale and transparency against the settings of the editor.
 */
#include "support/ui/WidgetHarness.h"
#include "ui/floor/IconView.h"
#include "ui/resources/FxIconBinImg.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
class PictureIcon : public IconView
{
public:
    PictureIcon (const char* data, int size, int id) : IconView ("")
    {
        // Setting the data also gives the icon its size, which the fixture reads before it shows
        // the icon.
        setIconData (data, size, "Picture", "A picture.", id);
    }
};

// A window that reports a view scale and the host check.
struct ScaledEditor : juce::Component, DragImageSettings
{
    float scale = 1.0f;
    bool m1 = false;
    float getTransformSize() override { return scale; }
    bool isAppleM1Host() override { return m1; }
};

struct IconFixture : ::testing::Test
{
    TestWindow window { 400, 200 };
    Mouse mouse { window };
    PictureIcon icon { FxIconBinImg::icon_fx_volume_png, FxIconBinImg::icon_fx_volume_pngSize, 2100 };
    MessageLog log { icon };

    void SetUp() override
    {
        useStandInDisplay();
        window.show (icon, { 10, 10, icon.getWidth(), icon.getHeight() });
    }
};

// The first opaque pixel of the picture.
juce::Point<int> opaquePixel (const juce::Image& image)
{
    // A fully opaque pixel is needed because a translucent one would mix with the background and
    // could not be compared by colour. A picture without one gives (0, 0).
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() == 255)
                return { x, y };
    return {};
}
} // namespace

TEST_F (IconFixture, SubclassDataSizeTheIcon)
{
    EXPECT_EQ (icon.getWidth(), 21);
    EXPECT_EQ (icon.getHeight(), 52);
    EXPECT_EQ (icon.getIconWidth(), 21);
    EXPECT_EQ (icon.getTooltip(), "Picture");
    EXPECT_EQ (DragDescription::make (icon.getDragTag(), icon.getModuleId()).toString(), "IconFxView moduleId:2100");
}

// A move one pixel from the press reports nothing. The next one, two or three pixels away, reports
// the drag, and further moves in the same gesture stay silent. After the release the next gesture
// can report again.
TEST_F (IconFixture, DragGestureReportsOnceAndEveryReleaseReports)
{
    mouse.press (icon, { 5.0f, 5.0f });
    mouse.drag (icon, { 6.0f, 5.0f });
    EXPECT_TRUE (log.take().isEmpty());
    mouse.drag (icon, { 8.0f, 5.0f });
    mouse.drag (icon, { 9.0f, 5.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("IconView mouseDrag"));
    mouse.release (icon, { 9.0f, 5.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("IconView mouseUp"));

    mouse.press (icon, { 5.0f, 5.0f });
    mouse.drag (icon, { 6.0f, 5.0f });
    mouse.drag (icon, { 7.0f, 5.0f });
    mouse.release (icon, { 7.0f, 5.0f });
    EXPECT_EQ (log.take(), juce::StringArray ("IconView mouseDrag", "IconView mouseUp"));
}

namespace
{
// Whether a window besides the test window shows (the drag's image, or a
// snapshot of it fading out).
bool otherWindowShows (const juce::Component& window)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != &window && c->isVisible())
            return true;
    return false;
}

// A drop target that notes, as the drop arrives, whether the image still shows.
struct DropSpot : juce::Component, juce::DragAndDropTarget
{
    explicit DropSpot (const juce::Component& w) : window (w) {}
    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDropped (const SourceDetails&) override
    {
        ++drops;
        imageShownAtDrop = otherWindowShows (window);
    }
    const juce::Component& window;
    int drops = 0;
    // Starts as true, so the test fails unless a drop really arrived and found no image.
    bool imageShownAtDrop = true;
};
} // namespace

// An icon dropped without a move after it: the image is gone as the drop
// arrives, and the window repainted where it lay.
TEST_F (IconFixture, TheDragImageIsGoneAtTheDrop)
{
    DropSpot spot { window };
    window.show (spot, { 200, 50, 100, 100 });
    mouse.press (icon, { 5.0f, 5.0f });
    mouse.drag (icon, { 6.0f, 5.0f });
    mouse.drag (icon, { 240.0f, 80.0f });
    // With the icon at (10, 10), this is (251, 90) in the window, inside the spot that covers x
    // 200 to 300 and y 50 to 150.
    mouse.drag (icon, { 241.0f, 80.0f });
    ASSERT_TRUE (otherWindowShows (window));
    // Empties the count, so that the repaints found after the release come from the release and
    // not from the drag before it.
    window.takeRepaintRequests();

    mouse.release (icon, { 241.0f, 80.0f });
    EXPECT_EQ (spot.drops, 1);
    EXPECT_FALSE (spot.imageShownAtDrop);
    EXPECT_GT (window.takeRepaintRequests(), 0);
    pumpMessages();
}

TEST_F (IconFixture, OtherButtonsStartNoDragButTheirReleaseReports)
{
    for (const auto button : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::middleButtonModifier })
    {
        // No drag may be active after the press, yet the release reports just as it does for the
        // left button.
        mouse.press (icon, { 5.0f, 5.0f }, button);
        EXPECT_FALSE (icon.isDragAndDropActive());
        mouse.release (icon, { 5.0f, 5.0f });
        EXPECT_EQ (log.take(), juce::StringArray ("IconView mouseUp"));
    }
}

// The picture starts at half of what its width leaves of 100, and halves round to the even number:
// width 21 gives 39.5 and so 40, 43 gives 28.5 and so 28, 85 gives 7.5 and so 8.
TEST (IconView, VerticalRowCentresThePictureInAHundredPixelColumn)
{
    const struct
    {
        const char* data;
        int size;
        int expectedX;
    } cases[] = {
        { FxIconBinImg::icon_fx_volume_png, FxIconBinImg::icon_fx_volume_pngSize, 40 },
        { FxIconBinImg::icon_fx_zennet_png, FxIconBinImg::icon_fx_zennet_pngSize, 28 },
        { FxIconBinImg::icon_container_png, FxIconBinImg::icon_container_pngSize, 8 },
    };
    for (const auto& c : cases)
    {
        PictureIcon icon (c.data, c.size, 1);
        icon.setVertical (true);
        icon.setBounds (0, 0, 254, 52);
        const auto picture = icon.getIconImage();
        const auto p = opaquePixel (picture);
        const auto image = snapshot (icon);
        // The same pixel is compared in the picture and in the drawn row, shifted by the expected
        // start. A shift of one pixel can be enough to fail.
        EXPECT_TRUE (coloursNear (image.getPixelAt (c.expectedX + p.x, p.y), picture.getPixelAt (p.x, p.y), 2)) << c.expectedX;
    }
}

TEST (IconView, WithoutPictureItIsAGreyFxTile)
{
    IconView icon ("");
    EXPECT_EQ (icon.getWidth(), 30);
    EXPECT_EQ (icon.getHeight(), 40);
    EXPECT_EQ (icon.getIconWidth(), 30);
    EXPECT_EQ (icon.getIconHeight(), 40);
    // With no data set the module id is -1, while the tag is still that of an ordinary module.
    EXPECT_EQ (DragDescription::make (icon.getDragTag(), icon.getModuleId()).toString(), "IconFxView moduleId:-1");
    EXPECT_TRUE (coloursNear (snapshot (icon).getPixelAt (1, 1), juce::Colour (35, 35, 35).withAlpha (0.75f), 6));
}

TEST (DragImage, FollowsTheViewScaleAndTheHost)
{
    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    picture.clear (picture.getBounds(), juce::Colours::red);

    // No window: scale 1, translucent.
    auto image = DragImageSettings::makeDragImage (picture, nullptr, { 0.6f }, 1.0f, false);
    EXPECT_FLOAT_EQ ((float) image.getScale(), 1.0f);
    EXPECT_NEAR (image.getImage().getPixelAt (5, 5).getFloatAlpha(), 0.6f, 0.01f);

    ScaledEditor editor;
    editor.scale = 1.5f;
    image = DragImageSettings::makeDragImage (picture, &editor, { 0.6f }, 1.0f, false);
    // The scale of a JUCE ScaledImage is image pixels per logical pixel. Dividing by the view
    // scale makes the image larger on screen, in step with the enlarged editor.
    EXPECT_NEAR (image.getScale(), 1.0 / 1.5, 1.0e-6);

    // A panel at view scale 2: half scale, alpha 0.36.
    editor.scale = 2.0f;
    // The two alphas multiply, 0.6 * 0.6 = 0.36. The 4.6 has no part in the result here: the scale
    // is 1 / 2 alone.
    image = DragImageSettings::makeDragImage (picture, &editor, { 0.6f, 0.6f }, 4.6f, true);
    EXPECT_NEAR (image.getScale(), 0.5, 1.0e-6);
    EXPECT_NEAR (image.getImage().getPixelAt (5, 5).getFloatAlpha(), 0.36f, 0.01f);

    // An Apple M1 host: opaque on the floor colour.
    editor.scale = 1.0f;
    editor.m1 = true;
    // The image is fully transparent, so the colour read back can only be the background put
    // behind it. The alphas do not thin it, and the scale is 4.6 / 1.
    juce::Image holed (juce::Image::ARGB, 10, 10, true);
    image = DragImageSettings::makeDragImage (holed, &editor, { 0.6f, 0.6f }, 4.6f, false);
    EXPECT_NEAR (image.getScale(), 4.6, 1.0e-6);
    EXPECT_TRUE (coloursNear (image.getImage().getPixelAt (5, 5), juce::Colour (18, 16, 17)));
}
