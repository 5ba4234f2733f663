#include "FloorController.h"

void FloorController::clearModel()
{
    if (floorModel != nullptr)
        floorModel->clearModule (0);
}

void FloorController::arrangeModelInputsOutputs()
{
    if (floorModel != nullptr)
        floorModel->arrangeModelInputsOutputs();
}

void FloorController::setParameterAutomated (int macroIndex, float value)
{
    if (floorModel == nullptr)
        return;
    lastMacroIndex = macroIndex;
    lastMacroValue = value;
    floorModel->forEachModuleInChain ([macroIndex, value] (ModuleModel& m) { m.setParameterAutomated (macroIndex, value); });
    automationPending = true;
}

void FloorController::igniteLiveSwitchAsyncUI (int index)
{
    if (floorModel == nullptr)
        return;
    floorModel->forEachModuleInChain ([index] (ModuleModel& m) {
        if (m.getParameterNum() > 0)
        {
            m.setParameter (0, m.getLiveSwitchValue (index) ? 1.0f : 0.0f);
            m.calcParameter (0);
        }
    });
    liveSwitchUiPending = true;
}
