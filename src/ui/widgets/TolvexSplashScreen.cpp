#include "ui/widgets/TolvexSplashScreen.h"

#include "ui/resources/ButtonBinImg.h"
#include "ui/resources/DisplayBinImg.h"
#include "ui/widgets/WidgetMouse.h"

TolvexSplashScreen::TolvexSplashScreen (const juce::String& name)
    : juce::Component (name),
      background (juce::ImageCache::getFromMemory (DisplayBinImg::display_about_710430_1_png,
                                                   DisplayBinImg::display_about_710430_1_pngSize))
{
    setWantsKeyboardFocus (false);
    versionLabel.setJustificationType (juce::Justification::bottomLeft);
    versionLabel.setBounds (235, 84, 100, 30);
    addAndMakeVisible (versionLabel);
    closeButton.setImage (juce::ImageCache::getFromMemory (ButtonBinImg::button_cross_gold_2424_2_png,
                                                           ButtonBinImg::button_cross_gold_2424_2_pngSize),
                          false);
    closeButton.setBounds (650, 33, 24, 24);
    addAndMakeVisible (closeButton);
    setSize (background.getWidth(), background.getHeight());
}

void TolvexSplashScreen::setVersion (juce::String& version)
{
    versionLabel.setText (version, juce::dontSendNotification);
}

void TolvexSplashScreen::paint (juce::Graphics& g)
{
    g.drawImage (background, getLocalBounds().toFloat());
}

void TolvexSplashScreen::mouseDown (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseDown);
}

void TolvexSplashScreen::mouseDrag (const juce::MouseEvent& e)
{
    WidgetMouse::passToParent (*this, e, &juce::Component::mouseDrag);
}

TolvexSplashScreenComponentDragger::TolvexSplashScreenComponentDragger (juce::Component* picture, float viewScale,
                                                                        const juce::String& name)
    : juce::Component (name), content (picture), scale (viewScale)
{
    addAndMakeVisible (content);
    setSize (content->getWidth(), content->getHeight());
}

void TolvexSplashScreenComponentDragger::resized()
{
    content->setBounds (0, 0, content->getWidth(), content->getHeight());
    for (auto* child : getChildren())
        child->setTransform (juce::AffineTransform::scale (scale));
}

void TolvexSplashScreenComponentDragger::mouseDown (const juce::MouseEvent& e)
{
    dragger.start (*this, e);
}

void TolvexSplashScreenComponentDragger::mouseDrag (const juce::MouseEvent& e)
{
    dragger.drag (*this, e);
}
