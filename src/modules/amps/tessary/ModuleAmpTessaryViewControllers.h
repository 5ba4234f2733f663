/*
 * Declares one amplifier panel class and binds it to three module kinds, each with its own model
 * and look function. The panel owns its controls as members, and the look supplies only pictures,
 * so the layout is common to the three. Accessors hand out references or pointers to those
 * members, which are valid only while the panel lives.
 */
#pragma once

#include "modules/amps/AmpPanel.h"
#include "modules/amps/tessary/ModuleAmpTessaryModels.h"
#include "ui/widgets/Tolvex2StateButton.h"
#include "ui/widgets/ValueTextKnobs.h"

// The panel of the three Tessary amplifiers: one layout, three faces.
class TessaryPanel : public AmpPanel
{
public:
    // The pictures that tell the three apart.
    struct Look
    {
        // The channel strip serves both channel buttons. The large knob strip must hold 101
        // frames, the count the panel passes with it.
        juce::Image background, channelStrip, largeKnobStrip, oversamplingStrip;
    };
    // The faces of the kinds.
    static Look tessaryALook();
    static Look tessaryBLook();
    static Look tessaryCLook();

    Tolvex2StateButtonMI& getPowerLamp() { return powerLamp; }
    Tolvex2StateButton& getCleanButton() { return cleanButton; }
    Tolvex2StateButton& getDriveButton() { return driveButton; }
    Tolvex3StateButton& getOversamplingButton() { return oversamplingButton; }
    // The knob of parameter 2..9, or null.
    TolvexKnob10MI* getKnob (int parameter);

protected:
    // Protected, so a panel is created only through a derived class that supplies the look.
    TessaryPanel (ModuleFrame* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    Tolvex2StateButtonMI powerLamp;
    Tolvex2StateButton cleanButton, driveButton;
    // Members are constructed in declaration order, which the constructor's initialiser list
    // follows.
    TolvexKnob10MI gainKnob, lowKnob, midKnob, highKnob, presenceKnob, biasKnob, sagKnob, masterKnob;
    Tolvex3StateButton oversamplingButton;
};

using ModuleAmpTessaryAViewController = AmpKindPanel<TessaryPanel, ModuleAmpTessaryAModel, TessaryPanel::tessaryALook>;
using ModuleAmpTessaryBViewController = AmpKindPanel<TessaryPanel, ModuleAmpTessaryBModel, TessaryPanel::tessaryBLook>;
using ModuleAmpTessaryCViewController = AmpKindPanel<TessaryPanel, ModuleAmpTessaryCModel, TessaryPanel::tessaryCLook>;
