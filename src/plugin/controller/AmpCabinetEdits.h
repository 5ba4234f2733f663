#pragma once

#include "plugin/controller/ControllerContext.h"

#include <functional>
#include <memory>

// The floor controller's edits that replace a module and those that keep an
// amplifier and its cabinet together: replace (asked first unless the
// message says "noWarning"), replace with a cabinet after it and its undo,
// insert and remove of a pair, and the settings a cabinet or a replacing
// kind takes over. Message thread.
class AmpCabinetEdits
{
public:
    // Creates the confirmation window (title, icon type, two layout values,
    // check box shown, check box ticked, check box text).
    using AlertFactory = std::function<std::unique_ptr<AlertWindowInterface> (
        const juce::String& title, int iconType, int, int, bool withCheckBox, bool, const juce::String& checkBoxText)>;

    explicit AmpCabinetEdits (ControllerContext& shared) : context (shared) {}

    // recordHistory builds and hands over the undo entry; stateElement
    // (never owned) is the stored state undo and redo pass back.
    void moduleViewControllerReplaceCallback (const juce::String& message, bool recordHistory,
                                              const juce::XmlElement* stateElement);
    void moduleViewControllerReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                  const juce::XmlElement* stateElement);
    void moduleViewControllerRevertReplacePlusCallback (const juce::String& message, bool recordHistory,
                                                        const juce::XmlElement* stateElement);
    void insertViewInsertPlusCallback (const juce::String& message, bool recordHistory,
                                       const juce::XmlElement* stateElement);
    void insertViewRemovePlusCallback (const juce::String& message, bool recordHistory);
    // A cabinet alone gets the settings of the nearest amplifier before it.
    ModuleModel* insertCabinet (int floorId, int column);

    // A replace or replacePlus message from a panel: asks before replacing,
    // and replaces on "TolvexAlertComponent okButtonClicked".
    void askToReplace (const juce::String& message);
    void replaceConfirmed();
    // Forgets the question (cancelled, or its window is closing).
    void closeConfirmation();
    bool isConfirmationOpen() const { return alert != nullptr; }
    void setAlertFactory (AlertFactory factory) { alertFactory = std::move (factory); }

    // The cabinet settings for an amplifier kind, or null for any other id;
    // the caller owns the element.
    static std::unique_ptr<juce::XmlElement> getModulePlusPreset (int ampId, int column);
    // The amplifier the signal passes last before (floorId, column), or -1.
    int getClosestAmpModuleId (int floorId, int column) const;
    // Kinds with the same non-zero number share their parameter names (20:
    // their parameter positions), so a replace passes settings between them.
    static int getSubCategoryId (int moduleId);
    // The settings a module of kind newId takes over from old when replacing
    // it, or null when it starts from its defaults.
    static std::unique_ptr<juce::XmlElement> getReplaceSettings (ModuleModel& old, int newId);

private:
    // Model and view together; null when the floor refused.
    ModuleModel* replaceModuleAndView (int floorId, int column, int moduleId, const juce::XmlElement* state);
    ModuleModel* replaceByCabinet (int floorId, int column);
    void replace (const juce::String& message);

    ControllerContext& context;
    std::unique_ptr<AlertWindowInterface> alert;
    AlertFactory alertFactory;
    juce::String pendingReplaceMessage;
};
