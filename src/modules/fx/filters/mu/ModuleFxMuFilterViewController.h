#pragma once

#include "modules/fx/filters/mu/ModuleFxMuFilterModel.h"
#include "modules/fx/filters/wah/WahPanel.h"
#include "ui/widgets/Tolvex2StateButton.h"

#include <array>

// The Mu Filter's panel: the wahs' layout (the envelope row further right)
// with the filter type as three round buttons, low pass at the top, in
// radio group 123.
class MuFilterPanel : public WahPanel
{
public:
    static Look muLook();

    // The round button of type k (0 low pass, 1 band pass, 2 high pass).
    Tolvex2StateButton& getTypeButton (int k) { return typeButtons[(size_t) k]; }

protected:
    MuFilterPanel (ModuleModel* model, juce::Component* editor, const juce::String& name, const Look& look);

private:
    std::array<Tolvex2StateButton, 3> typeButtons;
};

using ModuleFxMuFilterViewController = KindPanel<MuFilterPanel, ModuleFxMuFilterModel, MuFilterPanel::muLook>;
