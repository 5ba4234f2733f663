#pragma once

#include "plugin/floor/ModuleCatalogue.h"

#include "modules/cabinet/RaduVuDA.h"
#include "modules/frame/FrameModel.h"

// The long impulse-response loader as a module: its identity, its own
// "MODULESTATE" (the shift to ten digits, the path as a text) and the
// waveform view's settings, which live with the module so that they outlive
// the panel (they are not stored in documents).
class ModuleFxRaduVuDAModel : public FrameModel<RaduVuDA>
{
public:
    static constexpr ModuleIdentity kindIdentity { "RaduVuDA", " Extended Length IR Loader.", "Other", "1.0.0" };

    ModuleFxRaduVuDAModel();
    ~ModuleFxRaduVuDAModel() override;

    std::unique_ptr<juce::XmlElement> getModuleStateElement() override;
    void readPresetElement (const juce::XmlElement* first, juce::ActionListener* listener, bool recalculate) override;

    // Message thread; the panel's waveform display changes them.
    float viewZoom = 1.0f;
    float viewOffset = 0.0f;
    bool decibelView = true;
};
