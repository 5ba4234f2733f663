/*
 * Saves, overwrites and clears the main preset, and records each completed change as one history
 * entry with the preset before and after it. savePreset and openSaveBrowser only open a dialog;
 * its message comes back through answer, which leads to saveAs, overwrite or closeQuestion. The
 * first two check that the path lies in the main preset folder and hand it to save, which does the
 * writing. Both sides of an entry are taken from the session, so the old one has to be built
 * before anything changes.
 */
#include "editor/MainPresetFiles.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"
#include "editor/DocumentFile.h"
#include "editor/EditorLayout.h"
#include "editor/EditorSettings.h"
#include "editor/FactoryPresets.h"
#include "editor/WindowAlerts.h"
#include "editor/presets/QVORPresetMenu.h"
#include "plugin/controller/FloorController.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/PresetSession.h"
#include "plugin/floor/FloorTreeOrder.h"
#include "plugin/processor/HostParameters.h"

#include <optional>
#include <utility>
#include <vector>

using EditorLayout::roundHalfEven;

namespace
{
constexpr const char* presetExtension = ".tqorbp";

// One side of a main preset entry: the preset document with its path.
std::unique_ptr<juce::XmlElement> presetSide (const char* tag, std::unique_ptr<juce::XmlElement> document,
                                              const juce::String& presetPath)
{
    // The returned element takes over the document. The path is set on the document itself, so
    // save calls this for the new side after the file is written.
    auto side = std::make_unique<juce::XmlElement> (tag);
    document->setAttribute ("presetPath", presetPath);
    side->addChildElement (document.release());
    return side;
}

// The path below folder of a full path the browser gave, checked to stay in
// it; nullopt for anything else.
std::optional<juce::String> pathBelow (const juce::File& folder, const juce::String& fullPath)
{
    // The separator at the end keeps out a neighbour whose name begins the same: with the folder
    // /P/Main, /P/Main2/a.tqorbp is refused, while /P/Main/Bass/a.tqorbp leaves Bass/a.tqorbp for
    // insideFolder to check.
    const auto root = folder.getFullPathName() + juce::File::getSeparatorString();
    if (! fullPath.startsWith (root))
        return std::nullopt;
    return PresetPaths::insideFolder (folder, fullPath.substring (root.length()));
}
} // namespace

MainPresetFiles::MainPresetFiles (PresetSession& s, FloorModel& floor, FloorController& controller, EditorSettings& e,
                                  UserReport& r, QVORPresetMenu& menu, juce::Component& o, juce::ActionListener& a,
                                  Links l)
    : session (s),
      mainFloor (floor),
      floorController (controller),
      settings (e),
      reports (r),
      presetMenu (menu),
      owner (o),
      answers (a),
      links (std::move (l))
{
}

MainPresetFiles::~MainPresetFiles() = default;

juce::File MainPresetFiles::getFolder() const
{
    return session.getMainPresetFolder();
}

void MainPresetFiles::restoreFactoryPresets (bool force)
{
    const auto product = getFolder().getParentDirectory();
    const auto outcome = FactoryPresets::restore (settings.copiedFlags, FactoryPresets::sharedSource(), product, force);
    if (outcome.failed())
        reports.report (FactoryPresets::failureMessage (outcome));
}

void MainPresetFiles::createPresetFolder()
{
    const auto product = getFolder().getParentDirectory();
    if (! FactoryPresets::createPresetFolder (product))
        reports.report ("The preset folder could not be created:\n" + product.getChildFile ("Main").getFullPathName());
}

void MainPresetFiles::reportTooNewPreset()
{
    // report replaces any message still open: two refusals give one alert.
    reports.report ("The preset/project cannot be read by this version of Quorvel Orbit.\nPlease use Quorvel Orbit Ver."
                    + session.getRequiredVersion() + " or above.");
}

void MainPresetFiles::savePreset()
{
    const auto current = session.getCurrentPresetPath();
    // A path from a host state or a history entry that leaves the folder is
    // never written to: the user chooses a name instead.
    const auto relative = PresetPaths::insideFolder (getFolder(), current);
    if (! relative.has_value())
    {
        openSaveBrowser();
        return;
    }

    // A new alert is built for each request, and the assignment destroys one left from an earlier
    // request. Nothing is written until its answer arrives.
    question = std::make_unique<TolvexAlertComponent> ("Tolvex Alert Window", 1, 1, 3, false, false, juce::String(), false);
    question->needChangeParentModal (false);
    question->addActionListener (&answers);
    DialogSupport::placeOver (*question, &owner, TolvexAlertComponent::width, TolvexAlertComponent::height);
    question->setTitle ("Are you sure you want to overwrite this preset?\n\n\"" + *relative + "\"");
    question->show (2, 2, "overwriteComponent_");
    question->toFront (false);
}

void MainPresetFiles::openSaveBrowser()
{
    const auto folder = getFolder();
    // Built once and kept, so the listener, extension and mandatory directory are set on the first
    // call only; the lines after this block run on each call.
    if (saveBrowser == nullptr)
    {
        saveBrowser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save Preset", folder, "*.tqorbp",
                                                           5, 1, 5, 3, 8, false, false, juce::String(), false);
        saveBrowser->needChangeParentModal (false);
        saveBrowser->addActionListener (&answers);
        saveBrowser->setMandatoryDirectory (folder.getFullPathName());
        saveBrowser->setFileExtension (presetExtension);
    }
    folder.createDirectory();
    saveBrowser->setRootDirectory (folder);
    DialogSupport::placeOver (*saveBrowser, &owner, TolvexFileBrowser::width, TolvexFileBrowser::height);
    saveBrowser->show ({});
    saveBrowser->toFront (false);
}

bool MainPresetFiles::answer (const juce::String& message)
{
    static const ActionRoute<MainPresetFiles> routes[] = {
        { "TolvexFileBrowser okButtonClicked saveFile", &MainPresetFiles::saveAs },
        { "TolvexAlertComponent okButtonClicked overwriteComponent_", &MainPresetFiles::overwrite },
        { "TolvexAlertComponent okButtonClicked alert_", &MainPresetFiles::closeQuestion },
    };
    return routeAction (routes, *this, message);
}

void MainPresetFiles::saveAs (const juce::String& message)
{
    MessageFieldReader fields (message);
    const auto path = fields.rest (" path:");
    const auto folder = getFolder();
    const auto relative = pathBelow (folder, path);
    if (! relative.has_value())
    {
        reports.report (FileBrowserRules::outsideNote (folder.getFullPathName()));
        return;
    }
    save (folder.getChildFile (*relative), *relative);
}

// Reads and checks the current path again instead of relying on savePreset, because the path may
// have changed while the question was open.
void MainPresetFiles::overwrite (const juce::String&)
{
    const auto current = session.getCurrentPresetPath();
    const auto folder = getFolder();
    const auto relative = PresetPaths::insideFolder (folder, current);
    if (! relative.has_value())
    {
        openSaveBrowser();
        return;
    }
    save (folder.getChildFile (*relative), current);
}

void MainPresetFiles::closeQuestion (const juce::String&)
{
    question.reset();
}

// The order matters: old side, scene store, file, then session path, menu and history. Until the
// file is written the last three are untouched, so a failed write has just the scene values to put
// back, and the half-built entry is dropped on return.
bool MainPresetFiles::save (const juce::File& file, const juce::String& presetPath)
{
    auto entry = std::make_unique<juce::XmlElement> ("MainPresetChanged");
    entry->addChildElement (presetSide ("OldMainPreset", session.writePreset (true), session.getCurrentPresetPath()).release());

    // Standing on a scene, the save stores the floor's state into it first.
    const int scene = juce::jlimit (0, 7, roundHalfEven (7.0 * double (links.hostValue (HostParameters::liveSwitchController))));
    // Type 0 stores the current scene whatever its number, type 2 only scenes 0 to 3, type 1 none.
    // A live switch value of 0.43 gives 7 * 0.43 = 3.01, so scene 3, which type 2 stores; 0.6
    // gives 4.2, so scene 4, which it does not.
    const int switchType = roundHalfEven (2.0 * double (links.hostValue (HostParameters::macroSwitchType)));
    const bool storeScene = switchType == 0 || (switchType == 2 && scene <= 3);
    // Each module's value for this scene, read before the store below replaces it, for use if the
    // write fails.
    std::vector<std::pair<ModuleModel*, bool>> sceneBefore;
    if (storeScene)
    {
        forEachModuleInFloorOrder (mainFloor, [&] (int, int, ModuleModel& module) {
            sceneBefore.emplace_back (&module, module.liveSwitches().get (scene));
        });
        floorController.liveSwitches().saveCurrentLiveSwitchSetting (scene);
    }

    // Written after the scene store, so the file and the new side include it; the old side was
    // taken before.
    auto document = session.writePreset (true);
    if (! DocumentFile::write (*document, file))
    {
        for (auto& [module, value] : sceneBefore)
            module->liveSwitches().set (scene, value);
        reports.report ("The preset could not be saved:\n" + file.getFullPathName());
        return false;
    }

    session.setCurrentPresetPath (presetPath);
    presetMenu.setSelectedFilePath (presetPath);
    entry->addChildElement (presetSide ("NewMainPreset", std::move (document), presetPath).release());
    links.record (std::move (entry));
    return true;
}

// Writes no file. The old side is taken before the modules are cleared and the new one after the
// reset, so the entry holds both states.
void MainPresetFiles::clearCurrentPreset()
{
    auto entry = std::make_unique<juce::XmlElement> ("MainPresetCleared");
    entry->addChildElement (presetSide ("OldMainPreset", session.writePreset (true), session.getCurrentPresetPath()).release());
    floorController.clearModules();
    links.resetMainPreset();
    // Has to follow the reset, because it shows the processor's state as it stands at that moment.
    links.showMainState();
    entry->addChildElement (presetSide ("NewMainPreset", session.writePreset (true), PresetSession::initPresetName).release());
    links.record (std::move (entry));
}
