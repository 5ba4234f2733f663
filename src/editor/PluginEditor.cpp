#include "PluginEditor.h"

#include "plugin/processor/PluginProcessor.h"
#include "ui/floor/AlertWindowAdapter.h"
#include "ui/floor/FxListMenu.h"

QuorvelOneV2PluginAudioProcessorEditor::QuorvelOneV2PluginAudioProcessorEditor (QuorvelOneV2PluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      browser (this, &p.getFloorController())
{
    for (int i = 0; i < 20; ++i)
        macroParameterNames.add ({});

    addAndMakeVisible (floorComponent);
    addAndMakeVisible (browser);
    addChildComponent (trash);

    auto& controller = processor.getFloorController();
    if (controller.getFxListMenu() == nullptr)
        controller.setFxListMenu (std::make_unique<FxListMenu>());
    controller.setAlertFactory (AlertWindowAdapter::factory());
    controller.setFloorView (floorComponent.getFloorView(), &macroParameterNames);
    controller.setPluginEditorComponent (this);
    controller.setViewportMoveViewL (floorComponent.getViewportMoveViewL());
    controller.setViewportMoveViewR (floorComponent.getViewportMoveViewR());
    trash.addActionListener (&controller);

    browser.createListView();
    setSize (defaultWidth, defaultHeight);
    controller.loadView();
}

QuorvelOneV2PluginAudioProcessorEditor::~QuorvelOneV2PluginAudioProcessorEditor()
{
    auto& controller = processor.getFloorController();
    trash.removeActionListener (&controller);
    controller.setViewportMoveViewL (nullptr);
    controller.setViewportMoveViewR (nullptr);
    controller.setFloorView (nullptr, nullptr);
    controller.setPluginEditorComponent (nullptr);
}

void QuorvelOneV2PluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (35, 35, 35));
    g.setColour (juce::Colour (27, 28, 29));
    g.fillRect (0, 0, getWidth(), barHeight);
}

void QuorvelOneV2PluginAudioProcessorEditor::resized()
{
    browser.setOrientation (false);
    browser.setBounds (0, barHeight, getWidth(), browserHeight);
    trash.setBounds (browser.getBounds());
    const int floorTop = barHeight + browserHeight;
    floorComponent.setBounds (0, floorTop, getWidth(), getHeight() - floorTop);
}

void QuorvelOneV2PluginAudioProcessorEditor::addXmlHistory (std::unique_ptr<juce::XmlElement> entry, bool notifyHost)
{
    processor.addXmlHistory (std::move (entry), notifyHost);
}

void QuorvelOneV2PluginAudioProcessorEditor::showTrashIcon()
{
    trash.toFront (false);
    trash.setVisible (true);
}

void QuorvelOneV2PluginAudioProcessorEditor::hideTrashIcon()
{
    trash.setVisible (false);
}
