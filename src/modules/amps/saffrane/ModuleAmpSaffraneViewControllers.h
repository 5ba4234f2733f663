/*
 * Declares the panel shared by the Saffrane amps and the three view controllers made from it.
 * AmpKindPanel joins the panel with a model and one of the static look functions, so the kinds
 * differ here in model and background alone.
 */
#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/saffrane/ModuleAmpSaffraneModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the Saffrane amplifiers: one layout, a background per kind.
class SaffranePanel : public AmpPanel
{
public:
    // What may differ from kind to kind; a new difference in appearance would be added here and
    // filled in by all three functions.
    struct Look
    {
        juce::Image background;
    };
    // The faces of the kinds.
    static Look saffraneALook();
    static Look saffraneBLook();
    static Look saffraneCLook();

    Tolvex2StateButtonMI& getOnBypassButton() { return onBypassButton; }
    Tolvex2StateButton& getCleanButton() { return cleanButton; }
    Tolvex2StateButton& getLeadButton() { return leadButton; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    // The knob of parameter 2..7, or null.
    TolvexKnob10MI* getKnob (int parameter);

protected:
    // Protected, so a panel is created through a derived class that supplies the look.
    SaffranePanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    // Members are built in this order, each with its parameter's name; the constructor's
    // initialiser list keeps the same order.
    Tolvex2StateButtonMI onBypassButton;
    Tolvex2StateButton cleanButton, leadButton;
    TolvexKnob10MI gainKnob, lowKnob, midKnob, highKnob, presenceKnob, masterKnob;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpSaffraneAViewController = AmpKindPanel<SaffranePanel, ModuleAmpSaffraneAModel, SaffranePanel::saffraneALook>;
using ModuleAmpSaffraneBViewController = AmpKindPanel<SaffranePanel, ModuleAmpSaffraneBModel, SaffranePanel::saffraneBLook>;
using ModuleAmpSaffraneCViewController = AmpKindPanel<SaffranePanel, ModuleAmpSaffraneCModel, SaffranePanel::saffraneCLook>;
