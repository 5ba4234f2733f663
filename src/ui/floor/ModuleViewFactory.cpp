#include "ui/floor/ModuleViewFactory.h"

#include "plugin/floor/ModuleCatalogue.h"
#include "ui/floor/ModuleFxNotAvailableViewController.h"

ModuleViewController* createNewModuleViewController (ModuleModel* model, juce::Component* editor, int moduleId,
                                                     juce::ActionListener* listener)
{
    ModuleViewController* panel = nullptr;
    if (auto* kind = ModuleCatalogue::find (moduleId); kind != nullptr && kind->makePanel != nullptr)
        panel = kind->makePanel (model, editor);

    if (panel == nullptr)
        return new ModuleFxNotAvailableViewController (model, editor,
                                                       model != nullptr ? juce::String (model->getName()) : juce::String());

    panel->setModuleId (moduleId);
    if (panel->isContainer() && listener != nullptr)
        for (int line = 0; line < 2; ++line)
            if (auto* view = panel->getFloor (line))
                if (auto* insert = view->getInsertComponent (0))
                    insert->addActionListener (listener);
    return panel;
}
