// The preset session on a stand-in of the processor: everything a document
// sets outside itself goes through the target and is recorded there.
#include "plugin/documents/PresetSession.h"

#include "plugin/controller/FloorController.h"
#include "plugin/floor/FloorModel.h"
#include "plugin/floor/TextParameterModel.h"
#include "plugin/midi/MidiMapping.h"
#include "plugin/processor/HostParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace HP = HostParameters;

namespace
{
// The document's twenty-eight names under keys of the stand-in's own.
class StandInNames : public TextParameterModel
{
public:
    // Both arrays, the filling loop and inRange share this size, so the valid indexes run from 0
    // to 27.
    static constexpr int count = 28;

    // Keys are written here and nowhere else, which getTextParameterName relies on. Index 3 gets
    // the key "Name3" and the value "default", the same text getDefaultTextParameter returns.
    StandInNames()
    {
        for (int i = 0; i < count; ++i)
        {
            keys[(size_t) i] = "Name" + juce::String (i);
            values[(size_t) i] = "default";
        }
    }

    void setTextParameter (int i, juce::String v) override
    {
        // An index outside the table is dropped without a trace, and getTextParameter answers such
        // an index with an empty string, so neither call can step outside the arrays.
        if (inRange (i))
            values[(size_t) i] = std::move (v);
    }
    void calcTextParameter (int) override {}
    juce::String getTextParameter (int i) override { return inRange (i) ? values[(size_t) i] : juce::String(); }
    // The pointer leads into the stored key, so it holds for as long as this object lives, because
    // keys do not change after construction.
    const char* getTextParameterName (int i) override { return inRange (i) ? keys[(size_t) i].toRawUTF8() : ""; }
    juce::String getDefaultTextParameter (int) override { return "default"; }

private:
    static bool inRange (int i) { return i >= 0 && i < count; }
    std::array<juce::String, count> keys, values;
};

// Records in one log the order of parameter writes, MIDI resets, scene permission, the applied
// notice and history entries. Names, locks and the floor leave no log entry, so tests that care
// about names and locks read those members directly.
class StandInTarget : public PresetSession::Target
{
public:
    StandInTarget()
    {
        for (int i = 0; i < HP::count; ++i)
        {
            // Pushed in index order, so parameters[i] and values[i] belong to the same host
            // parameter. Each value starts at its default, which lets a test tell a restored value
            // from an untouched one.
            parameters.push_back (HP::create (i));
            values[(size_t) i] = HP::getDefault (i);
        }
        floor.setFloorId (0);
        floor.deferBuildsUntilPrepared();
        controller.setFloorModel (&floor);
    }

    juce::AudioProcessorParameter& hostParameter (int index) override { return *parameters[(size_t) index]; }
    float parameterValue (int index) const override { return values[(size_t) index]; }
    void setParameterNotifyingHost (int index, float normalised) override
    {
        // The value is stored first and then logged as "parameter " plus the name. The tests count
        // on that prefix, so a change to it must be made in them as well.
        values[(size_t) index] = normalised;
        log.push_back ("parameter " + HP::getName (index).toStdString());
    }
    TextParameterModel& names() override { return nameTable; }

    bool locksInputChannel() const override { return lockInput; }
    bool locksMidiSettings() const override { return lockMidi; }
    void setLockInputChannel (bool lock) override { lockInput = lock; }
    void setLockMidiSettings (bool lock) override { lockMidi = lock; }

    MidiMapping& midiMapping() override { return midi; }
    FixedControllerMapping& fixedControllerMapping() override { return fixed; }
    void resetAllMidi() override
    {
        midi.assignments.clear();
        log.push_back ("reset midi");
    }

    FloorModel& mainFloor() override { return floor; }
    FloorController& floorController() override { return controller; }

    void allowImmediateSceneChange() override { log.push_back ("scene"); }
    void documentApplied() override { log.push_back ("applied"); }
    void addHistory (std::unique_ptr<juce::XmlElement> entry) override
    {
        // The log keeps the entry's place among the other calls, while the history vector takes
        // ownership of the XML so that a test can look inside it afterwards.
        log.push_back ("history");
        history.push_back (std::move (entry));
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<juce::XmlElement>> history;
    std::vector<std::unique_ptr<juce::AudioProcessorParameter>> parameters;
    std::array<float, HP::count> values {};
    StandInNames nameTable;
    bool lockInput = false, lockMidi = false;
    MidiMapping midi;
    FixedControllerMapping fixed;
    // Declared before the controller, which is given this object's address in the constructor.
    // Members are destroyed in reverse order, so the floor outlives the controller.
    FloorModel floor;
    FloorController controller;
};

// A session on a stand-in, its presets in a temporary folder.
struct SessionFixture
{
    // Only a unique path at first: creating "Main" below it turns the path into a directory. As
    // the first member it is destroyed last, after the session.
    juce::TemporaryFile root;
    StandInTarget* target = nullptr;
    std::unique_ptr<PresetSession> session;

    SessionFixture()
    {
        root.getFile().getChildFile ("Main").createDirectory();
        auto standIn = std::make_unique<StandInTarget>();
        target = standIn.get();
        session = std::make_unique<PresetSession> (std::move (standIn), root.getFile().getChildFile ("Main"));
    }
    // Runs before the members are destroyed. The folder has to go recursively here, since the
    // temporary file's own clean-up cannot remove a directory that still has content.
    ~SessionFixture() { root.getFile().deleteRecursively(); }

    juce::File folder() const { return root.getFile().getChildFile ("Main"); }
};

juce::String xmlText (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().withoutHeader());
}

// Searching backwards from position 0 can match only at the start, so this counts entries that
// begin with the prefix. "parameter " matches each parameter write, a full name just that one.
int countOf (const std::vector<std::string>& log, const std::string& prefix)
{
    return (int) std::count_if (log.begin(), log.end(), [&] (const std::string& s) { return s.rfind (prefix, 0) == 0; });
}
} // namespace

// One session writes the document and a second one, still at its defaults, reads it, so the values
// found there can only have come from the document. Name 27 is the last valid index and covers the
// end of the table.
TEST (PresetSession, ADocumentIsReadWhole)
{
    SessionFixture source;
    source.target->values[HP::inputVolume] = 0.25f;
    source.target->nameTable.setTextParameter (3, "Chorus");
    source.target->nameTable.setTextParameter (27, "Exp. 12");
    source.target->midi.assignments.set (5, { false, 3, 33, MidiAssignment::continuousCC });
    const auto preset = source.session->writePreset (true);

    SessionFixture f;
    ASSERT_TRUE (f.session->readPreset (preset.get(), true));
    const auto& log = f.target->log;
    // Stops the test before log[0] is read from an empty log.
    ASSERT_GE (log.size(), 2u);
    EXPECT_EQ (log[0], "scene");
    // Every stored host parameter once, the dummy one never.
    EXPECT_EQ (countOf (log, "parameter "), (int) HP::dummyParameter);
    // The total alone would still fit if a dummy write stood in for another one, so the dummy is
    // also counted by name.
    EXPECT_EQ (countOf (log, "parameter DummyParameter"), 0);

    EXPECT_FLOAT_EQ (f.target->values[HP::inputVolume], 0.25f);
    EXPECT_EQ (f.target->nameTable.getTextParameter (3), "Chorus");
    EXPECT_EQ (f.target->nameTable.getTextParameter (27), "Exp. 12");
    EXPECT_EQ (f.target->midi.assignments.get (5).midiNumber, 33);
    // Reading a document is no undo step and no window notice.
    EXPECT_TRUE (f.target->history.empty());
    EXPECT_EQ (countOf (log, "applied"), 0);
}

// Sends each spoiled document through both entrances, readPreset and readState. Neither may touch
// the target or the current path; what may change is the session's own note that a newer version
// is required.
TEST (PresetSession, RefusedDocumentsReachNothingOutside)
{
    struct Case
    {
        const char* what;
        // Changes a freshly written, valid document in place, so each case is refused for its own
        // defect.
        std::function<void (juce::XmlElement&)> spoil;
        PresetSession::DocumentCheck check;
    };
    const Case cases[] = {
        { "too new",
          [] (juce::XmlElement& d) {
              d.getChildByName ("Properties")->setAttribute ("presetVersion", "1.2");
              // This text must come back from getRequiredVersion, as the last check in the loop
              // expects.
              d.getChildByName ("Properties")->setAttribute ("deviceVersion", "2.0.1");
          },
          PresetSession::DocumentCheck::tooNew },
        { "foreign root", [] (juce::XmlElement& d) { d.setTagName ("somethingElse"); },
          PresetSession::DocumentCheck::foreign },
        { "foreign product",
          [] (juce::XmlElement& d) { d.getChildByName ("Properties")->setAttribute ("deviceProductID", "another"); },
          PresetSession::DocumentCheck::foreign },
        { "over the module limit",
          [] (juce::XmlElement& d) {
              auto* floor = d.getChildByName ("Properties")->getChildByName ("FLOOR");
              // The loop includes the limit itself and so adds maxModules + 1 elements, too many
              // even if the written floor was empty.
              for (int i = 0; i <= FloorModel::maxModules; ++i)
                  floor->createNewChildElement ("FILTER");
          },
          PresetSession::DocumentCheck::overLimit },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SessionFixture f;
        f.session->setCurrentPresetPath ("Kept.tqorbp");
        auto document = f.session->writePreset (false);
        c.spoil (*document);
        // Set on the root after the spoiling, so a refused read that still took over the path
        // would show up as "Other.tqorbp" instead of "Kept.tqorbp".
        document->setAttribute ("presetPath", "Other.tqorbp");
        EXPECT_EQ (f.session->checkDocument (document.get()), c.check);

        EXPECT_FALSE (f.session->readPreset (document.get(), true));
        juce::MemoryBlock chunk;
        // Packs the same document the way a host state is stored, so that readState gets past the
        // binary wrapper and has to judge the XML.
        juce::AudioProcessor::copyXmlToBinary (*document, chunk);
        f.session->readState (chunk.getData(), (int) chunk.getSize());

        // The message is built only when the check fails, that is when the log has an entry, so
        // front() is not called on an empty log.
        EXPECT_TRUE (f.target->log.empty()) << f.target->log.front();
        EXPECT_EQ (f.session->getCurrentPresetPath(), "Kept.tqorbp");
        const bool tooNew = c.check == PresetSession::DocumentCheck::tooNew;
        EXPECT_EQ (f.session->presetTooNew.load(), tooNew);
        EXPECT_EQ (f.session->getRequiredVersion(), tooNew ? "2.0.1" : PresetSession::programVersion);
    }
}

TEST (PresetSession, AHostStateComesBackThroughTheTargetAlone)
{
    SessionFixture source;
    source.target->values[HP::bpm] = 0.5f;
    source.target->nameTable.setTextParameter (0, "Verse");
    source.target->lockInput = true;
    source.target->lockMidi = true;
    source.target->midi.assignments.set (20, { true, 0, 300, MidiAssignment::continuousCC });
    // The file need not exist: only its path is stored and compared as text.
    source.session->setMidiSettingFilePath (juce::File ("/nonexistent/pedals.qvormidisetting"));
    source.session->setCurrentPresetPath ("Live/Set 1.tqorbp");
    juce::MemoryBlock chunk;
    source.session->writeState (chunk);

    SessionFixture f;
    f.session->readState (chunk.getData(), (int) chunk.getSize());
    // Comparing the whole documents as text covers the parameters, names and other preset content
    // in one step. Paths and locks are checked separately below.
    EXPECT_EQ (xmlText (*f.session->writePreset (false)), xmlText (*source.session->writePreset (false)));
    EXPECT_EQ (f.session->getCurrentPresetPath(), "Live/Set 1.tqorbp");
    EXPECT_EQ (f.session->getMidiSettingFilePathText(), "/nonexistent/pedals.qvormidisetting");
    EXPECT_TRUE (f.target->lockInput);
    EXPECT_TRUE (f.target->lockMidi);
    // The window hears of it once everything is in place.
    EXPECT_EQ (f.target->log.back(), "applied");
    EXPECT_EQ (countOf (f.target->log, "applied"), 1);
    EXPECT_TRUE (f.target->history.empty());

    juce::MemoryBlock again;
    f.session->writeState (again);
    // Writing the restored state must give the same bytes, so nothing is lost, added or reordered
    // on a round trip.
    EXPECT_EQ (again, chunk);
}

TEST (PresetSession, AStepShowsThePresetBeforeItsUndoEntry)
{
    SessionFixture f;
    for (auto [name, volume] : { std::pair { "a.tqorbp", 0.1f }, std::pair { "b.tqorbp", 0.9f } })
    {
        f.target->values[HP::inputVolume] = volume;
        ASSERT_TRUE (f.session->writePreset (true)->writeTo (f.folder().getChildFile (name)));
    }
    // Both files are on disk before the tree is built. Index 1 then stands for a.tqorbp and index
    // 2 for b.tqorbp.
    f.session->createMenuTree();
    f.session->setSelectedFileIndex (1); // a

    f.session->presetChanged (2);
    EXPECT_EQ (f.session->getCurrentPresetPath(), "b.tqorbp");
    EXPECT_FLOAT_EQ (f.target->values[HP::inputVolume], 0.9f);
    ASSERT_EQ (f.target->history.size(), 1u);
    EXPECT_EQ (f.target->history[0]->getTagName(), "MainPresetChanged");
    const auto& log = f.target->log;
    // Guards the next line: with a single entry, size() - 2 would wrap round to a huge unsigned
    // index.
    ASSERT_GE (log.size(), 2u);
    EXPECT_EQ (log[log.size() - 2], "applied");
    EXPECT_EQ (log.back(), "history");

    // A preset gone from the disk reaches nothing outside.
    ASSERT_TRUE (f.folder().getChildFile ("a.tqorbp").deleteFile());
    // Only the log is cleared, so any entry in it comes from the failed step. The history keeps
    // its one entry, and the last check expects no second.
    f.target->log.clear();
    f.session->presetChanged (1);
    EXPECT_TRUE (f.target->log.empty()) << f.target->log.front();
    EXPECT_EQ (f.target->history.size(), 1u);
}
