#pragma once

#include "ui/floor/ModuleViewController.h"

#include <memory>

// The panel of a module kind this build does not have (and of a model the
// view factory cannot match to its kind): a blank face whose grey text names
// the missing module and where to get a version that has it. Presses pass
// through the text, so the panel drags and opens its menu as any other.
class ModuleFxNotAvailableViewController : public ModuleViewController
{
public:
    // Where the text sends the user for a newer version.
    static constexpr const char* downloadPage = "https://tolvex.example/quorvel-orbit/downloads";

    ModuleFxNotAvailableViewController (ModuleModel* model, juce::Component* editor, const juce::String& name);
    ~ModuleFxNotAvailableViewController() override;

    void paint (juce::Graphics& g) override;
    // The panel has no widgets that send anything.
    void actionListenerCallback (const juce::String&) override {}

    const juce::Label& getNameLabel() const { return *nameLabel; }

private:
    juce::Image background;
    std::unique_ptr<juce::Label> nameLabel;
};
