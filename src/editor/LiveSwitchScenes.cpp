/*
 * Carries the live panel's scene actions to the host parameters and the scene store, and sees that
 * they can be undone. There are two ways of recording. A settings change from a scene's menu is
 * wrapped in an XML entry with the state before and after it, and goes straight to the history. A
 * scene or switch type choice writes its host parameter and then posts a text message with old and
 * new values. In both, the old state has to be read before anything is changed.
 */
#include "editor/LiveSwitchScenes.h"

#include "editor/EditorHistory.h"
#include "editor/EditorLayout.h"
#include "editor/LiveEditMode.h"
#include "editor/LiveSwitchComponent.h"
#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"
#include "plugin/controller/LiveSwitchMacros.h"
#include "plugin/documents/PresetSession.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "plugin/processor/HostParameters.h"

using EditorLayout::roundHalfEven;

namespace
{
// A route added here needs its own branch in changeSetting, whose last else runs the save for
// whatever is neither copy nor swap.
constexpr MessageRoute settingRoutes[] = {
    { "Tolvex2StateLiveButton copyLiveSetting" },
    { "Tolvex2StateLiveButton swapLiveSetting" },
    { "Tolvex2StateLiveButton saveCurrentLiveSetting" },
};

// One side of a scene settings entry: the scene names and every module's
// scene switches.
void liveSettingSide (PresetSession& session, FloorModel& mainFloor, const char* names, const char* filters,
                      juce::XmlElement& entry)
{
    auto* properties = entry.createNewChildElement (names);
    session.writeLiveSwitchNameElement (*properties);
    EditorHistory::addLiveSwitchStates (mainFloor, *entry.createNewChildElement (filters), false);
}
} // namespace

LiveSwitchScenes::LiveSwitchScenes (LiveSwitchComponent& p, LiveSwitchMacros& s, FloorModel& f, PresetSession& ps,
                                    EditorHistory& h, LiveEditMode& e, Links l)
    : panel (p), scenes (s), mainFloor (f), session (ps), history (h), liveEdit (e), links (std::move (l))
{
}

bool LiveSwitchScenes::receive (const ActionMessageParts& message)
{
    for (const auto& route : settingRoutes)
        if (route.matches (message.getText()))
        {
            changeSetting (message);
            return true;
        }
    return false;
}

void LiveSwitchScenes::changeSetting (const ActionMessageParts& message)
{
    auto entry = std::make_unique<juce::XmlElement> ("LiveSettingChanged");
    // Taken before the scenes are touched, because the call below overwrites the names and
    // switches that undo needs.
    liveSettingSide (session, mainFloor, "OldProperties", "OldFILTER", *entry);

    const auto& verb = message.getVerb();
    if (verb == "copyLiveSetting")
        scenes.copyLiveSwitchCallback (message.getText());
    else if (verb == "swapLiveSetting")
        scenes.swapLiveSwitchCallback (message.getText());
    else
        scenes.saveCurrentLiveSwitchCallback (message.getText());

    liveSettingSide (session, mainFloor, "NewProperties", "NewFILTER", *entry);
    // Live edit mode records the whole session as one step.
    if (! liveEdit.isOn())
        history.record (std::move (entry), true);
}

void LiveSwitchScenes::selectSwitchType (int type)
{
    constexpr int index = HostParameters::macroSwitchType;
    // The three types lie at 0, 0.5 and 1 in the parameter, so 0.5 reads back as type 1. Choosing
    // the type already set ends here, with no write and no message.
    const int old = roundHalfEven (2.0 * double (links.parameters.value (index)));
    if (old == type)
        return;
    links.parameters.setNotifyingHost (index, (float) type * 0.5f);
    links.post ("TolvexMacroSwitchRadio paramChanged paramName:" + HostParameters::getName (index)
                + " oldValue:" + juce::String (old) + " curValue:" + juce::String (type));
}

void LiveSwitchScenes::select()
{
    constexpr int index = HostParameters::liveSwitchController;
    const float oldValue = links.parameters.value (index);
    int scene = -1;
    // Stops at the first button that is on; scene stays -1 when none is.
    for (int i = 0; i < LiveSwitchComponent::numCells && scene < 0; ++i)
        if (panel.getLiveSwitch (i)->getToggleState())
            scene = i;
    // The button the group turns off reports before the new one is on.
    if (scene < 0)
        return;

    // In live edit mode the choice only moves the parameter and opens that scene in the editor; no
    // message is posted.
    if (liveEdit.isOn())
    {
        links.allowImmediateSceneChange();
        links.parameters.setNotifyingHost (index, (float) scene / 7.0f);
        scenes.showLiveSwitchEditor (scene);
        return;
    }

    // Collected before the parameter moves, while parameter 0 still holds the module's old on
    // state. The new state comes from the switch the module stores for the chosen scene, so a
    // module that is on now but off in that scene gives oldValue:true curValue:false.
    juce::String records;
    int count = 0;
    forEachModuleInFloorOrder (mainFloor, [&] (int floorId, int column, ModuleModel& module) {
        ++count;
        records << " oldFloorId:" << floorId << " oldColumnId:" << column << " paramName:OnBypass"
                << " oldValue:" << (module.getParameter (0) > 0.5f ? "true" : "false")
                << " curValue:" << (module.liveSwitches().get (scene) ? "true" : "false");
    });

    links.allowImmediateSceneChange();
    links.parameters.setNotifyingHost (index, (float) scene / 7.0f);
    // oldValue was read at the top, before the write: scene 3 is stored as 3/7, and 7 times that
    // rounds back to 3. The module count stands ahead of the records, which is why they were
    // gathered in a string of their own.
    links.post ("Tolvex2StateLiveButtonRadio paramChanged paramName:" + HostParameters::getName (index)
                + " oldValue:" + juce::String (roundHalfEven (7.0 * double (oldValue))) + " curValue:"
                + juce::String (scene) + " paramNum:" + juce::String (count) + records + " ");
}
