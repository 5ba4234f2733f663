#include "ui/widgets/TolvexOrbit_LookAndFeel.h"

#include "ui/widgets/TolvexColours.h"
#include "ui/widgets/TolvexFonts.h"

#include <cmath>

namespace
{
constexpr int meterSegments = 7;
}

TolvexOrbit_LookAndFeel::TolvexOrbit_LookAndFeel()
{
    using namespace juce;
    const auto accent = TolvexColours::accent;
    const auto dim = accent.withAlpha (TolvexColours::secondaryAlpha);
    const auto panel = TolvexColours::panel;
    const auto field = TolvexColours::field;
    const auto grey = TolvexColours::scrollGrey;

    const std::pair<int, Colour> table[] = {
        { ComboBox::backgroundColourId, field },
        { ComboBox::textColourId, accent },
        { ComboBox::outlineColourId, dim },
        { ComboBox::buttonColourId, accent },
        { ComboBox::arrowColourId, accent },
        { ComboBox::focusedOutlineColourId, dim },
        { PopupMenu::backgroundColourId, panel },
        { PopupMenu::textColourId, accent },
        { PopupMenu::highlightedBackgroundColourId, accent },
        { PopupMenu::highlightedTextColourId, panel },
        { DirectoryContentsDisplayComponent::highlightColourId, accent },
        { DirectoryContentsDisplayComponent::highlightedTextColourId, panel },
        { DirectoryContentsDisplayComponent::textColourId, accent },
        { ListBox::backgroundColourId, field },
        { ListBox::textColourId, accent },
        { ListBox::outlineColourId, dim },
        { TextEditor::backgroundColourId, field },
        { TextEditor::textColourId, accent },
        { TextEditor::highlightColourId, accent },
        { TextEditor::highlightedTextColourId, panel },
        { TextEditor::focusedOutlineColourId, dim },
        { TextEditor::outlineColourId, dim },
        { FileBrowserComponent::currentPathBoxArrowColourId, accent },
        { FileBrowserComponent::currentPathBoxBackgroundColourId, field },
        { FileBrowserComponent::currentPathBoxTextColourId, accent },
        { FileBrowserComponent::filenameBoxBackgroundColourId, field },
        { FileBrowserComponent::filenameBoxTextColourId, accent },
        { Label::textColourId, accent },
        { Label::backgroundWhenEditingColourId, field },
        { Label::textWhenEditingColourId, accent },
        { Label::outlineWhenEditingColourId, dim },
        { CaretComponent::caretColourId, accent },
        { ScrollBar::thumbColourId, grey },
        { ScrollBar::trackColourId, grey },
        { TextButton::buttonColourId, panel },
        { TextButton::buttonOnColourId, field },
        { TextButton::textColourOnId, accent },
        { TextButton::textColourOffId, dim },
        { AlertWindow::backgroundColourId, panel },
        { AlertWindow::textColourId, accent },
        { AlertWindow::outlineColourId, dim },
        { TooltipWindow::backgroundColourId, panel },
        { TooltipWindow::textColourId, accent },
        { TooltipWindow::outlineColourId, dim },
        { BubbleComponent::backgroundColourId, panel },
        { BubbleComponent::outlineColourId, dim },
        { ToggleButton::textColourId, dim },
        { ToggleButton::tickColourId, accent },
        { ToggleButton::tickDisabledColourId, dim },
        { Slider::textBoxTextColourId, accent },
        { Slider::textBoxBackgroundColourId, field },
        { Slider::textBoxHighlightColourId, accent },
        { Slider::textBoxOutlineColourId, dim },
    };
    for (const auto& [id, colour] : table)
        setColour (id, colour);
}

void TolvexOrbit_LookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                             int height, bool isScrollbarVertical, int thumbStartPosition,
                                             int thumbSize, bool isMouseOver, bool isMouseDown)
{
    if (thumbSize <= 0)
        return;
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    juce::Path path;
    path.addRectangle (thumb);
    g.setColour (bar.findColour (juce::ScrollBar::thumbColourId, true)
                     .contrasting ((isMouseOver || isMouseDown) ? 0.05f : 0.0f));
    g.fillPath (path);
}

void TolvexOrbit_LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const float fontSize = juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
    const float tickWidth = fontSize * 1.1f;
    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (TolvexFonts::arial (fontSize));
    if (! button.isEnabled())
        g.setOpacity (0.5f);
    const int textLeft = (int) std::nearbyint (tickWidth) + 10;
    g.drawFittedText (button.getButtonText(), button.getLocalBounds().withTrimmedLeft (textLeft).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

void TolvexOrbit_LookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w,
                                           float h, bool ticked, bool, bool, bool)
{
    g.setColour (component.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (x, y, w, h, 4.0f, 1.0f);
    if (! ticked)
        return;
    const auto tick = getTickShape (0.75f);
    const juce::Rectangle<float> area (x + 4.0f, y + 5.0f, juce::jmax (0.0f, w - 8.0f), juce::jmax (0.0f, h - 10.0f));
    g.setColour (component.findColour (juce::ToggleButton::tickColourId));
    g.fillPath (tick, tick.getTransformToScaleToFit (area, false, juce::Justification::centred));
}

juce::Button* TolvexOrbit_LookAndFeel::createFileBrowserGoUpButton()
{
    auto* goUp = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrow;
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath arrowImage;
    arrowImage.setFill (goUp->findColour (juce::TextButton::textColourOffId));
    arrowImage.setPath (arrow);
    goUp->setImages (&arrowImage);
    return goUp;
}

void TolvexOrbit_LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (TolvexColours::secondaryAlpha));
    g.drawRect (0, 0, width, height, 1);
}

void TolvexOrbit_LookAndFeel::drawCornerResizer (juce::Graphics& g, int w, int h, bool, bool)
{
    const float width = (float) w;
    const float height = (float) h;
    const float t = juce::jmin (width, height) * 0.075f;
    for (float f = 0.0f; f < 1.0f; f += 0.3f)
    {
        g.setColour (juce::Colour (27, 27, 27));
        g.drawLine (width * f, height + 1.0f, width + 1.0f, height * f, t);
        g.setColour (juce::Colour (56, 56, 56));
        g.drawLine (width * f + t, height + 1.0f, width + 1.0f, height * f + t, t);
    }
}

int TolvexOrbit_LookAndFeel::litSegments (float level)
{
    if (! std::isfinite (level) || level <= 0.0f)
        return 0;
    return (int) std::nearbyint (juce::jmin (level, 1.0f) * (float) meterSegments);
}

void TolvexOrbit_LookAndFeel::drawLevelMeter (juce::Graphics& g, int width, int height, float level)
{
    const auto accent = TolvexColours::accent;
    g.setColour (TolvexColours::field);
    g.fillRect (0, 0, width, height);
    g.setColour (accent.withAlpha (TolvexColours::secondaryAlpha));
    g.drawRect (0, 0, width, height, 1);

    const int lit = litSegments (level);
    const float segment = (float) (width - 4) / (float) meterSegments;
    for (int k = 0; k < meterSegments; ++k)
    {
        const bool on = lit > k;
        const bool last = k == meterSegments - 1;
        g.setColour (on ? (last ? juce::Colours::red : accent) : accent.withAlpha (0.5f));
        g.fillRect ((float) k * segment + 2.0f + 0.03f * segment, 2.0f, 0.94f * segment, (float) height - 4.0f);
    }
}

juce::Typeface::Ptr TolvexOrbit_LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = TolvexFonts::typefaceFor (font))
        return face;
    return juce::LookAndFeel_V3::getTypefaceForFont (font);
}
