/*
 * Saves the MIDI assignments to a file chosen in a browser and loads them back, recording each
 * success for undo. `openBrowser()` shows the dialog, its reply comes back as a message to
 * `answer()`, and the route table passes it to `save()` or `load()`. Both take one snapshot with
 * `entrySide()` before changing anything and one after, and hand the pair to `links.record`. A
 * failure is reported and returns before the session or the mappings are touched.
 */
#include "editor/MidiSettingFiles.h"

#include "plugin/controller/ActionMessageParts.h"
#include "plugin/controller/ActionRoutes.h"
#include "editor/DocumentFile.h"
#include "editor/WindowAlerts.h"
#include "plugin/documents/AppFolders.h"
#include "plugin/documents/PresetBrowsing.h"
#include "plugin/documents/PresetSession.h"
#include "plugin/documents/SafeXml.h"
#include "plugin/documents/StateXml.h"
#include "plugin/midi/MidiControl.h"

#include <optional>

namespace
{
constexpr const char* midiSettingExtension = ".qvormidisetting";
constexpr const char* midiTooNewText =
    "The MIDI file cannot be read by this version of Quorvel Orbit.\nPlease update Quorvel Orbit.";

// The file a MIDI setting browser's answer names: an absolute path of usable
// text.
std::optional<juce::File> chosenFile (const juce::String& message)
{
    MessageFieldReader fields (message);
    const auto path = fields.rest (" path:");
    // The test comes before the `juce::File` is made, because that constructor expects an absolute
    // path. A rejected path ends the save or load silently.
    if (! juce::File::isAbsolutePath (path) || ! PresetPaths::isUsableText (path))
        return std::nullopt;
    return juce::File (path);
}
} // namespace

MidiSettingFiles::MidiSettingFiles (PresetSession& s, MidiControl& m, UserReport& r, juce::Label& label,
                                    juce::Component& o, juce::ActionListener& a, Links l)
    : session (s),
      midiControl (m),
      reports (r),
      pathLabel (label),
      owner (o),
      answers (a),
      links (std::move (l))
{
}

MidiSettingFiles::~MidiSettingFiles() = default;

std::unique_ptr<juce::XmlElement> MidiSettingFiles::entrySide (const char* tag, const PresetSession& session,
                                                               const MidiControl& midiControl)
{
    // The side is a snapshot of the session and mapping at the moment of the call, so the caller's
    // order decides whether it holds the old or the new state.
    auto side = std::make_unique<juce::XmlElement> (tag);
    StateXml::addText (*side, "MidiSettingFilePath", session.getMidiSettingFilePathText());
    // `release()` hands the element to `side`, which deletes its children.
    side->addChildElement (midiControl.getMapping().getMidiPropertiesElement().release());
    return side;
}

void MidiSettingFiles::openBrowser (bool save)
{
    const auto tolvex = AppFolders::userMusicFolder().getChildFile ("Tolvex");
    // Assigning the new browser destroys the one from an earlier call, so a pointer taken from
    // `getBrowser()` does not outlast the next `openBrowser()`.
    if (save)
        browser = std::make_unique<TolvexFileBrowser> ("Tolvex Save File Browser", "Save MIDI Setting File", tolvex,
                                                       "*.qvormidisetting", 5, 1, 5, 3, 8, false, false, juce::String(),
                                                       false);
    else
        browser = std::make_unique<TolvexFileBrowser> ("Tolvex Load File Browser", "Load MIDI Setting File", tolvex,
                                                       "*.qvormidisetting", 1, 2, 6, 3, 8, false, false, juce::String(),
                                                       false);
    browser->needChangeParentModal (false);
    browser->addActionListener (&answers);
    if (save)
        browser->setFileExtension (midiSettingExtension);

    const auto current = session.getMidiSettingFilePath();
    // A remembered file that has since been moved or deleted does not count, and browsing then
    // starts in the "Tolvex" folder.
    const auto start = current.existsAsFile() ? current.getParentDirectory() : tolvex;
    DialogSupport::placeOver (*browser, &owner, TolvexFileBrowser::width, TolvexFileBrowser::height);
    browser->setRootDirectory (start);
    // The name given here comes back inside the browser's message, so it must match the third word
    // of the routes in `answer()`.
    browser->show (save ? "saveMidiSettingFile" : "loadMidiSettingFile");
    browser->toFront (! save);
}

bool MidiSettingFiles::answer (const juce::String& message)
{
    static const ActionRoute<MidiSettingFiles> routes[] = {
        { "TolvexFileBrowser okButtonClicked saveMidiSettingFile saveFile", &MidiSettingFiles::save },
        { "TolvexFileBrowser okButtonClicked loadMidiSettingFile openFile", &MidiSettingFiles::load },
    };
    return routeAction (routes, *this, message);
}

void MidiSettingFiles::save (const juce::String& message)
{
    const auto chosen = chosenFile (message);
    if (! chosen.has_value())
        return;
    const auto& file = *chosen;

    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    // Taken before the path is changed, so that undo finds the previous file.
    entry->addChildElement (entrySide ("OldProperties", session, midiControl).release());
    // On a failed write the half-built entry is dropped and the path and label keep naming the
    // earlier file.
    if (! DocumentFile::write (*midiControl.getMapping().getMidiPropertiesElement(), file))
    {
        reports.report ("The MIDI setting file could not be saved:\n" + file.getFullPathName());
        return;
    }
    // The path has to be set before the new side is taken. Saving leaves the assignments as they
    // are, so the path is what separates the two sides.
    session.setMidiSettingFilePath (file);
    pathLabel.setText (file.getFileNameWithoutExtension(), juce::dontSendNotification);
    entry->addChildElement (entrySide ("NewProperties", session, midiControl).release());
    links.record (std::move (entry));
}

void MidiSettingFiles::load (const juce::String& message)
{
    const auto chosen = chosenFile (message);
    if (! chosen.has_value())
        return;
    const auto& file = *chosen;
    const auto unreadable = "The MIDI setting file cannot be read:\n" + file.getFullPathName();

    const auto root = SafeXml::readFile (file, SafeXml::settingLimits).root;
    if (root == nullptr)
    {
        reports.report (unreadable);
        return;
    }

    auto entry = std::make_unique<juce::XmlElement> ("MidiSettingChanged");
    // This test looks at a child and not at the root's own tag, and it comes first: a file with
    // this child is read into the fixed mapping even if its root is "MidiProperties".
    if (SafeXml::firstChild (*root, "CustomMidiProperties") != nullptr)
    {
        entry->addChildElement (entrySide ("OldProperties", session, midiControl).release());
        session.setMidiSettingFilePath (file);
        // The reset must precede the read, or it would act on the assignments just loaded. The old
        // side was taken above for the same reason.
        midiControl.resetAllMidi();
        midiControl.getFixedMapping().readElement (root.get());
    }
    else if (SafeXml::hasTag (root.get(), "MidiProperties"))
    {
        // A file without a "Version" counts as version 1.0 and loads. One marked 1.1 is refused as
        // too new, and a non-finite number is reported as unreadable.
        const auto version = root->hasAttribute ("Version") ? StateXml::readNumber (root->getStringAttribute ("Version"))
                                                            : SafeXml::Number { SafeXml::Number::Kind::finite, 1.0 };
        if (version.kind == SafeXml::Number::Kind::nonFinite)
        {
            reports.report (unreadable);
            return;
        }
        if (version.value > 1.0)
        {
            reports.report (midiTooNewText);
            return;
        }
        entry->addChildElement (entrySide ("OldProperties", session, midiControl).release());
        session.setMidiSettingFilePath (file);
        midiControl.resetAllMidi();
        midiControl.getMapping().setMidiState (root.get());
        // The file's assignments go into the ordinary mapping, so the fixed one is put back to its
        // reset state and keeps nothing from a file loaded earlier.
        midiControl.getFixedMapping().reset();
    }
    else
    {
        reports.report (unreadable);
        return;
    }

    // Reached only after a successful read, since the failing branches return. The lock is set
    // before the state is shown, so the display is refreshed with it in place.
    links.lockMidiSettings();
    links.showMainState();
    entry->addChildElement (entrySide ("NewProperties", session, midiControl).release());
    links.record (std::move (entry));
}
