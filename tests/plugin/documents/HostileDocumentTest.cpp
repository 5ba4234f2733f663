// Hostile documents against every reader of outside documents: host state
// chunks, main presets, container presets, MIDI setting files and the preset
// folder scan. Each case must be refused or handled without a crash, within a
// second and a few MB, and a refused document must change nothing.
#include "support/plugin/ProcessorTestSupport.h"

#include "plugin/documents/SafeXml.h"
#include "plugin/floor/ContainerPreset.h"
#include "plugin/floor/ModuleContainerModel.h"

#include "support/plugin/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
namespace HP = HostParameters;

// Aborts the whole run when a case hangs, naming it: a hang must fail, not stall CI.
class Watchdog
{
public:
    explicit Watchdog (std::string caseName) : name (std::move (caseName)), thread ([this] { watch(); }) {}
    // The flag is set under the mutex so that watch() cannot miss it between its test and its
    // wait. The lock is released before join, because watch() needs the mutex to wake up and
    // return.
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock (mutex);
        // The predicate covers spurious wake-ups and a case that finishes before the wait begins.
        // The result is false only when 20 seconds have passed and done is still unset; abort then
        // ends the process, since a stuck thread cannot be stopped from here.
        if (! wake.wait_for (lock, std::chrono::seconds (20), [this] { return done; }))
        {
            std::fprintf (stderr, "hostile document case hangs: %s\n", name.c_str());
            std::abort();
        }
    }

    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    // Declared last, so that it is constructed last: the thread starts watch() at once, which uses
    // the name, mutex, condition and flag above.
    std::thread thread;
};

// On Linux ru_maxrss is in kilobytes. It is the highest use of the process so far and does not go
// down when memory is freed.
long peakResidentKb()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs one case, and checks it ended within a second and a few MB.
void runBounded (const std::string& name, const std::function<void()>& action)
{
    // Since the peak only rises, the difference taken below is the growth beyond the highest use
    // before this case.
    const auto peakBefore = peakResidentKb();
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner scope ends the watchdog before the time is read. A case slower than one second
        // fails its check, and one that hangs for 20 seconds is aborted.
        Watchdog watchdog (name);
        action();
    }
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    EXPECT_LT (seconds, 1.0) << name;
    // Both sides are in kilobytes, so the limit is 32 MB.
    EXPECT_LT (peakResidentKb() - peakBefore, 32 * 1024) << name;
}

std::string repeated (const std::string& piece, int times)
{
    std::string text;
    // One allocation up front for the large texts. The count must not be negative, because the
    // cast would turn it into a huge size.
    text.reserve (piece.size() * (std::size_t) times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Changes the first match only. A missing match fails the test, so a case cannot quietly run with
// an unedited document; the assertion returns from this helper alone, and the caller goes on.
void replaceOnce (std::string& text, const std::string& from, const std::string& to)
{
    const auto at = text.find (from);
    ASSERT_NE (at, std::string::npos) << from;
    text.replace (at, from.size(), to);
}

// Builds the chunk by hand, so that text which is not well-formed XML can be wrapped too. The
// layout is a fixed number, the length with the closing zero, the text and the zero: "ab" gives a
// length of 3 and 11 bytes in all.
juce::MemoryBlock chunkOf (const std::string& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    // Trims the block to the bytes written; the stream may have grown it further.
    out.flush();
    return block;
}

// One line without a header, so that texts can be compared as strings and a DOCTYPE can be put in
// front of them.
std::string toText (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
}

// The host state document of a processor, as text.
std::string stateText (QuorvelOneV2PluginAudioProcessor& p)
{
    auto document = p.getPresetSession().writePreset (false);
    document->setAttribute ("presetPath", p.getPresetSession().getCurrentPresetPath());
    return toText (*document);
}

// Everything a document can change, to see that a refused one changed nothing.
std::string snapshot (QuorvelOneV2PluginAudioProcessor& p)
{
    // The mapping switch and the number of undo entries are added to the state text, so a refused
    // document that touched either of them shows up as well.
    return stateText (p) + (p.getMidiControl().getFixedMapping().inUse.load() ? " fixed" : " free")
           + " undo:" + std::to_string (p.getHistory().getUndoHistory().getNumEntries());
}

void restore (QuorvelOneV2PluginAudioProcessor& p, const std::string& text)
{
    const auto chunk = chunkOf (text);
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

void makeLink (const juce::File& link, const std::string& target)
{
    // The target need not exist for symlink to succeed; only the creation of the link is checked.
    ASSERT_EQ (symlink (target.c_str(), link.getFullPathName().toRawUTF8()), 0) << target;
}

void makeFifo (const juce::File& file)
{
    // Opening a FIFO for reading normally blocks until a writer appears, and no test here opens
    // one for writing. A reader that opens it like a plain file would hang.
    ASSERT_EQ (mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
}

// A processor with a non-default state and a main preset folder holding one preset.
struct Env : ProcessorFixture
{
    juce::File main, scratch;

    // The order matters. The input volume and the module are set before a.tqorbp is written, the
    // output volume after it, so loading the preset would change the state. The menu tree is built
    // last so that the scan finds the file.
    Env()
    {
        main = processor->getPresetSession().getMainPresetFolder();
        main.createDirectory();
        scratch = presetRoot.getFile().getChildFile ("scratch");
        scratch.createDirectory();
        processor->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputVolume, 0.3f);
        processor->getMainFloor().addModule (0, 2100, nullptr);
        main.getChildFile ("a.tqorbp").replaceWithText (processor->getPresetSession().writePreset (true)->toString());
        processor->getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, 0.7f);
        processor->getPresetSession().createMenuTree();
    }

    // A preset file of the current state, with the text passed through edit.
    juce::File presetFile (const char* name, const std::function<void (std::string&)>& edit)
    {
        // The edit works on the text and not on the element, so it can produce documents that an
        // XmlElement could not express.
        auto text = toText (*processor->getPresetSession().writePreset (true));
        edit (text);
        auto file = main.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // Loads a preset by its path in the folder as the preset menu does.
    void loadPreset (const juce::String& relative)
    {
        // The path is set directly, so the file does not have to be in the list from the last
        // scan. Cases can create their files after Env was built.
        processor->getPresetSession().getPresetList().selectedFilePath = relative;
        processor->getPresetSession().presetChanged (0);
    }

    // A document whose "MidiSettingFilePath" names the path.
    std::string stateNaming (const juce::String& path)
    {
        auto document = processor->getPresetSession().writePreset (false);
        for (auto* e : SafeXml::children (*SafeXml::firstChild (*document, "Properties"), "Text"))
            if (e->getStringAttribute ("property") == "MidiSettingFilePath")
            {
                // The old text goes first; otherwise the new path would be appended to it.
                e->deleteAllTextElements();
                e->addTextElement (path);
            }
        return toText (*document);
    }

    // A container preset of an empty container, with the text passed through edit.
    juce::File containerPreset (const char* name, const std::function<void (std::string&)>& edit)
    {
        ModuleContainerModel container;
        auto text = toText (*container.getFilterState());
        edit (text);
        auto file = scratch.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }
};

// The smallest module entry used here, a FILTER with nothing but its description, repeated count
// times.
std::string filters (int count)
{
    return repeated ("<FILTER><MODULEDESC name=\"Volume\"/></FILTER>", count);
}

// A document whose main floor holds the given "FLOOR" children.
std::string stateWithFloor (Env& env, const std::string& floorChildren)
{
    // Cuts from the opening tag up to the first closing one, which stays in place. The floor being
    // replaced must therefore hold no nested FLOOR, whose closing tag would be found first.
    auto text = stateText (*env);
    const auto at = text.find ("<FLOOR lineId=\"0\">");
    const auto end = text.find ("</FLOOR>", at);
    text.replace (at, end - at, "<FLOOR lineId=\"0\">" + floorChildren);
    return text;
}

std::string containerWithLine (int lineModules)
{
    return "<FILTER><MODULEDESC name=\"Container\"/><MODULESTATE><FLOOR lineId=\"0\">" + filters (lineModules)
           + "</FLOOR><FLOOR lineId=\"1\"/></MODULESTATE></FILTER>";
}
} // namespace

TEST (HostileDocuments, RefusedStateChunksChangeNothing)
{
    struct Case
    {
        const char* what;
        std::function<std::string (Env&)> document;
        // Whether the refusal must be reported as a preset that is too new; the other cases must
        // leave that flag unset.
        bool tooNew;
    };
    const auto withPropertiesChild = [] (const std::string& child) {
        // The child is captured by value, because the returned function runs after this helper has
        // ended.
        return [child] (Env& env) {
            auto text = stateText (*env);
            replaceOnce (text, "</Properties>", child + "</Properties>");
            return text;
        };
    };
    // Relies on the state being written with version 1.1. Of the values used below, 1e400 and 400
    // nines both lie beyond the largest double, about 1.8e308.
    const auto withVersion = [] (const std::string& version) {
        return [version] (Env& env) {
            auto text = stateText (*env);
            replaceOnce (text, "presetVersion=\"1.1\"", "presetVersion=\"" + version + "\"");
            return text;
        };
    };
    const Case cases[] = {
        { "nested 30000 deep", withPropertiesChild (nestedElements (30000)), false },
        { "entity loop",
          [] (Env&) { return std::string ("<!DOCTYPE r [<!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;</r>"); }, false },
        { "billion laughs",
          [] (Env& env) {
              // Each level names the one below it ten times, so l9 stands for 10^9 copies of
              // "lol", about 3 GB when expanded, from a document of very modest size.
              std::string entities = "<!ENTITY l0 \"lol\">";
              for (int i = 1; i < 10; ++i)
                  entities += "<!ENTITY l" + std::to_string (i) + " \"" + repeated ("&l" + std::to_string (i - 1) + ";", 10) + "\">";
              auto text = stateText (*env);
              replaceOnce (text, "<tolvexPatch", "<!DOCTYPE tolvexPatch [" + entities + "]><tolvexPatch");
              replaceOnce (text, "<DeviceName>", "<DeviceName>&l9;");
              return text;
          },
          false },
        { "external entity",
          [] (Env& env) { return "<!DOCTYPE tolvexPatch SYSTEM \"/dev/zero\">" + stateText (*env); }, false },
        { "root in another case", [] (Env& env) {
              // Both tags are renamed, so the document stays well-formed and differs only in the
              // case of its root.
              auto text = stateText (*env);
              replaceOnce (text, "<tolvexPatch", "<TolvexPatch");
              replaceOnce (text, "</tolvexPatch>", "</TolvexPatch>");
              return text;
          }, false },
        { "properties in another case", [] (Env& env) {
              auto text = stateText (*env);
              replaceOnce (text, "<Properties", "<properties");
              replaceOnce (text, "</Properties>", "</properties>");
              return text;
          }, false },
        { "version inf", withVersion ("inf"), true },
        { "version nan", withVersion ("nan"), true },
        { "version 1e400", withVersion ("1e400"), true },
        { "version of 400 nines", withVersion (std::string (400, '9')), true },
        { "101 modules", [] (Env& env) { return stateWithFloor (env, filters (FloorModel::maxModules + 1)); }, false },
        { "two floors of 51", [] (Env& env) {
              // Each floor alone is below the limit of 100, but both carry line id 0 and together
              // they hold 102 modules.
              auto text = stateWithFloor (env, filters (51));
              replaceOnce (text, "</Properties>", "<FLOOR lineId=\"0\">" + filters (51) + "</FLOOR></Properties>");
              return text;
          }, false },
        { "a container line of 101", [] (Env& env) { return stateWithFloor (env, containerWithLine (FloorModel::maxModules + 1)); },
          false },
        { "not a chunk", [] (Env&) { return std::string ("\x01\x02"); }, false },
    };
    for (const auto& c : cases)
    {
        // A new processor for each case, so that nothing left by one can hide or cause a failure
        // in the next.
        Env env;
        const auto document = c.document (env);
        const auto before = snapshot (*env);
        runBounded (c.what, [&] { restore (*env, document); });
        EXPECT_EQ (snapshot (*env), before) << c.what;
        EXPECT_EQ (env->getPresetSession().presetTooNew.load(), c.tooNew) << c.what;
    }
}

TEST (HostileDocuments, ModuleLimitIsReachedButNotPassed)
{
    Env env;
    // Exactly the limit must load; one more is refused in the test above.
    restore (*env, stateWithFloor (env, filters (FloorModel::maxModules)));
    EXPECT_EQ (env->getMainFloor().getModuleNum(), FloorModel::maxModules);

    restore (*env, stateWithFloor (env, containerWithLine (FloorModel::maxModules)));
    // The container counts as one module of the main floor, and its line is counted by itself. The
    // assertion also guards the access to module 0 below.
    ASSERT_EQ (env->getMainFloor().getModuleNum(), 1);
    auto* line = env->getMainFloor().getModule (0)->getFloor (0);
    EXPECT_EQ (line->getModuleNum(), FloorModel::maxModules);
    // A full floor takes no more modules from edits either.
    EXPECT_EQ (line->addModule (line->getFloorId(), 2100, nullptr), nullptr);
    EXPECT_EQ (line->getModuleNum(), FloorModel::maxModules);
}

TEST (HostileDocuments, PresetPathsAreCheckedOnValidTextAndTheFileSystem)
{
    struct Case
    {
        const char* what;
        std::string path;
        // The preset path expected after the restore: the given path where it is accepted,
        // otherwise Init.tqorbp.
        const char* kept;
    };
    // The first literal is split because a hex escape takes in all hex digits that follow, and
    // "abc" would become part of it. "inside" links back to the preset folder, so a path through
    // it still ends inside and is kept as written, while "dev" leads out.
    const Case cases[] = {
        { "invalid UTF-8 before a slash", "\xf0" "abc/d", "Init.tqorbp" },
        { "32 KB of a/", repeated ("a/", 16 * 1024) + "x.tqorbp", "Init.tqorbp" },
        { "128 KB of a/", repeated ("a/", 64 * 1024) + "x.tqorbp", "Init.tqorbp" },
        { "through a link to /dev", "dev/zero", "Init.tqorbp" },
        { "through a link inside the folder", "inside/a.tqorbp", "inside/a.tqorbp" },
        { "a control character", "a\x01.tqorbp", "Init.tqorbp" },
    };
    for (const auto& c : cases)
    {
        Env env;
        makeLink (env.main.getChildFile ("dev"), "/dev");
        makeLink (env.main.getChildFile ("inside"), env.main.getFullPathName().toStdString());
        auto text = stateText (*env);
        replaceOnce (text, "presetPath=\"Init.tqorbp\"", "presetPath=\"" + c.path + "\"");
        // Unlike the refused chunks, these documents are accepted as a whole, and only the path
        // falls back.
        runBounded (c.what, [&] { restore (*env, text); });
        EXPECT_EQ (env->getPresetSession().getCurrentPresetPath(), c.kept) << c.what;
        // The rest of the document is applied.
        EXPECT_FLOAT_EQ (env->getHostParameters().getParameterFromIndex (HP::outputVolume), 0.7f) << c.what;
    }

    // Without any path the current preset path is empty.
    Env env;
    auto text = stateText (*env);
    // The leading space belongs to the match, so the attribute disappears completely instead of
    // becoming empty.
    replaceOnce (text, " presetPath=\"Init.tqorbp\"", "");
    restore (*env, text);
    EXPECT_EQ (env->getPresetSession().getCurrentPresetPath(), "");
}

TEST (HostileDocuments, RefusedPresetFilesChangeNothing)
{
    struct Case
    {
        const char* what;
        // Runs before the snapshot is taken, so whatever it prepares is already part of the state
        // compared afterwards.
        std::function<juce::String (Env&)> make; // returns the path relative to the folder
    };
    const Case cases[] = {
        { "nested 30000 deep", [] (Env& env) {
              env.presetFile ("n.tqorbp", [] (std::string& t) { replaceOnce (t, "</Properties>", nestedElements (30000) + "</Properties>"); });
              return juce::String ("n.tqorbp");
          } },
        { "external entity", [] (Env& env) {
              env.presetFile ("e.tqorbp", [] (std::string& t) { t = "<!DOCTYPE tolvexPatch SYSTEM \"/dev/zero\">" + t; });
              return juce::String ("e.tqorbp");
          } },
        { "parameter entity", [] (Env& env) {
              env.presetFile ("p.tqorbp", [] (std::string& t) {
                  // A parameter entity is expanded inside the DTD itself, so a parser that follows
                  // it reads the device before it reaches the first element.
                  t = "<!DOCTYPE tolvexPatch [<!ENTITY % z SYSTEM \"/dev/zero\"> %z;]>" + t;
              });
              return juce::String ("p.tqorbp");
          } },
        { "a FIFO", [] (Env& env) {
              makeFifo (env.main.getChildFile ("f.tqorbp"));
              return juce::String ("f.tqorbp");
          } },
        { "a link to /dev/zero", [] (Env& env) {
              // /dev/zero delivers bytes without end, so reading it up to the end of the file
              // would never finish.
              makeLink (env.main.getChildFile ("z.tqorbp"), "/dev/zero");
              return juce::String ("z.tqorbp");
          } },
        { "through a link to /dev", [] (Env& env) {
              makeLink (env.main.getChildFile ("dev"), "/dev");
              return juce::String ("dev/zero");
          } },
        { "101 modules", [] (Env& env) {
              env.presetFile ("m.tqorbp", [] (std::string& t) {
                  const auto at = t.find ("<FLOOR lineId=\"0\">");
                  // The same cut as in stateWithFloor, but on the text of a preset: 101 modules
                  // are one too many.
                  t.replace (at, t.find ("</FLOOR>", at) - at, "<FLOOR lineId=\"0\">" + filters (FloorModel::maxModules + 1));
              });
              return juce::String ("m.tqorbp");
          } },
    };
    for (const auto& c : cases)
    {
        Env env;
        const auto path = c.make (env);
        const auto before = snapshot (*env);
        runBounded (c.what, [&] { env.loadPreset (path); });
        EXPECT_EQ (snapshot (*env), before) << c.what;
    }
}

TEST (HostileDocuments, MidiSettingFilesThatCannotBeReadSwitchTheMappingOff)
{
    struct Case
    {
        const char* what;
        std::function<juce::String (Env&)> path;
    };
    // Returns a function that writes the text to the scratch folder and gives the absolute path.
    // The text is captured by value, since it runs later, once the case has its Env.
    const auto file = [] (const char* name, std::string text) {
        return [name, text] (Env& env) {
            auto f = env.scratch.getChildFile (name);
            f.replaceWithText (text);
            return f.getFullPathName();
        };
    };
    const Case cases[] = {
        { "a FIFO", [] (Env& env) {
              makeFifo (env.scratch.getChildFile ("fifo.qvormidisetting"));
              return env.scratch.getChildFile ("fifo.qvormidisetting").getFullPathName();
          } },
        { "/dev/zero", [] (Env&) { return juce::String ("/dev/zero"); } },
        { "/dev/urandom", [] (Env&) { return juce::String ("/dev/urandom"); } },
        { "a link to /dev/zero", [] (Env& env) {
              makeLink (env.scratch.getChildFile ("zero.qvormidisetting"), "/dev/zero");
              return env.scratch.getChildFile ("zero.qvormidisetting").getFullPathName();
          } },
        { "nested 30000 deep", file ("n.qvormidisetting", "<MidiProperties><CustomMidiProperties/>" + nestedElements (30000) + "</MidiProperties>") },
        { "external entity",
          file ("e.qvormidisetting", "<!DOCTYPE MidiProperties SYSTEM \"/dev/zero\"><MidiProperties><CustomMidiProperties/></MidiProperties>") },
        { "entity loop", file ("l.qvormidisetting", "<!DOCTYPE r [<!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;<CustomMidiProperties/></r>") },
        { "a relative path", [] (Env&) { return juce::String ("pedals/fixed.qvormidisetting"); } },
    };
    for (const auto& c : cases)
    {
        Env env;
        // Switched on first, so that finding it off afterwards shows that the restore did it.
        env->getMidiControl().getFixedMapping().inUse = true;
        const auto path = c.path (env);
        const auto document = env.stateNaming (path);
        runBounded (c.what, [&] { restore (*env, document); });
        EXPECT_FALSE (env->getMidiControl().getFixedMapping().inUse.load()) << c.what;
        // The path is kept as the document gives it and written back.
        EXPECT_EQ (env->getPresetSession().getMidiSettingFilePathText(), path) << c.what;
        // stateNaming puts the path in again by itself, so this comparison is about the rest of
        // the state, which must equal what was restored.
        EXPECT_EQ (env.stateNaming (path), document) << c.what;
    }
}

TEST (HostileDocuments, RefusedContainerPresetsAreNotRead)
{
    struct Case
    {
        const char* what;
        std::function<juce::File (Env&)> make;
    };
    const Case cases[] = {
        { "nested 30000 deep", [] (Env& env) {
              // The container is empty, so the first closing FILTER is that of the root, and the
              // nested elements become its last child.
              return env.containerPreset ("n.tqorbcntr", [] (std::string& t) { replaceOnce (t, "</FILTER>", nestedElements (30000) + "</FILTER>"); });
          } },
        { "external entity", [] (Env& env) {
              return env.containerPreset ("e.tqorbcntr", [] (std::string& t) { t = "<!DOCTYPE FILTER SYSTEM \"/dev/zero\">" + t; });
          } },
        { "a FIFO", [] (Env& env) {
              makeFifo (env.scratch.getChildFile ("f.tqorbcntr"));
              return env.scratch.getChildFile ("f.tqorbcntr");
          } },
        { "a link to /dev/zero", [] (Env& env) {
              makeLink (env.scratch.getChildFile ("z.tqorbcntr"), "/dev/zero");
              return env.scratch.getChildFile ("z.tqorbcntr");
          } },
        { "a line of 101", [] (Env& env) {
              auto f = env.scratch.getChildFile ("m.tqorbcntr");
              f.replaceWithText (containerWithLine (FloorModel::maxModules + 1));
              return f;
          } },
        { "tag in another case", [] (Env& env) {
              return env.containerPreset ("c.tqorbcntr", [] (std::string& t) { replaceOnce (t, "<MODULEDESC", "<ModuleDesc"); });
          } },
    };
    for (const auto& c : cases)
    {
        Env env;
        const auto presetFile = c.make (env);
        std::unique_ptr<juce::XmlElement> root;
        runBounded (c.what, [&] { root = ContainerPreset::readFile (presetFile); });
        EXPECT_EQ (root, nullptr) << c.what;
    }
    // The counterpart to the line of 101: the same document with exactly 100 modules is read, so
    // the refusal above comes from the count.
    Env env;
    auto fine = env.scratch.getChildFile ("fine.tqorbcntr");
    fine.replaceWithText (containerWithLine (FloorModel::maxModules));
    EXPECT_NE (ContainerPreset::readFile (fine), nullptr);
}

TEST (HostileDocuments, OddValuesAreReadSafely)
{
    Env env;
    auto text = stateText (*env);
    // Overflowing numbers are refused (the value stays), stray text in a floor is no module.
    replaceOnce (text, "property=\"InputVolume\" type=\"number\">0.30000<", "property=\"InputVolume\" type=\"number\">1e99999999999<");
    replaceOnce (text, "<FLOOR lineId=\"0\">", "<FLOOR lineId=\"0\">stray text");
    restore (*env, text);
    EXPECT_FLOAT_EQ (env->getHostParameters().getParameterFromIndex (HP::inputVolume), 0.3f);
    EXPECT_EQ (env->getMainFloor().getModuleNum(), 1);
    auto written = stateText (*env);
    // Undoes both edits in the text. The state written after the restore must then match it
    // exactly, which shows that neither the number nor the stray text left a trace.
    replaceOnce (text, "stray text", "");
    replaceOnce (text, ">1e99999999999<", ">0.30000<");
    EXPECT_EQ (written, text);
}

TEST (HostileDocuments, PresetFolderScanStaysInsideAndSkipsNamesItCannotRepresent)
{
    Env env;
    // Folders unpacked from archives made elsewhere: Latin-1 and truncated UTF-8 names.
    for (const char* name : { "Gr\xfc\xdf" "e", "\xf0" "abc" })
    {
        // The path is joined as bytes and passed to the system calls directly.
        const auto folder = env.main.getFullPathName().toStdString() + "/" + name;
        ASSERT_EQ (mkdir (folder.c_str(), 0700), 0);
        // Made with the raw bytes: no JUCE path may hold them.
        ASSERT_EQ (link (env.main.getChildFile ("a.tqorbp").getFullPathName().toRawUTF8(), (folder + "/x.tqorbp").c_str()), 0);
        // A hard link to the real preset, this time with a file name that is not valid UTF-8. The
        // x.tqorbp beside it has a plain name but lies in a folder whose own name is not valid.
        ASSERT_EQ (link (env.main.getChildFile ("a.tqorbp").getFullPathName().toRawUTF8(), (folder + "/\xe9.tqorbp").c_str()), 0);
    }
    makeLink (env.main.getChildFile ("root"), "/");
    makeLink (env.main.getChildFile ("usr"), "/usr");
    // A link to the folder that holds it: a scan that followed it would go down through
    // loop/loop/loop without end.
    makeLink (env.main.getChildFile ("loop"), env.main.getFullPathName().toStdString());

    runBounded ("scan", [&] { env->getPresetSession().createMenuTree(); });
    auto& list = env->getPresetSession().getPresetList();
    // Only the preset: the links lead out of the folder or back up the way down.
    EXPECT_EQ (list.filePaths, (juce::StringArray { env.main.getFullPathName() + "/a.tqorbp" }));
    // Starts one below the first index and ends one past the last, so both ends are tried. The
    // final step is out of range and must leave the preset chosen by the step before, a.tqorbp.
    for (int index = -1; index <= list.numOfFiles; ++index)
    {
        env->getPresetSession().setSelectedFileIndex (index);
        env->getPresetSession().presetChanged (2);
    }
    EXPECT_EQ (env->getPresetSession().getCurrentPresetPath(), "a.tqorbp");
}

TEST (HostileDocuments, StateRestoreRescansOnlyAfterTheFolderChanged)
{
    Env env;
    auto& list = env->getPresetSession().getPresetList();
    // One more than the single preset file on disk.
    ASSERT_EQ (list.numOfFiles, 2);
    struct stat before {};
    ASSERT_EQ (stat (env.main.getFullPathName().toRawUTF8(), &before), 0);

    // Creating the file changes the folder's modification time, which is why the time read above
    // is put back next.
    env.main.getChildFile ("b.tqorbp").replaceWithText (env->getPresetSession().writePreset (true)->toString());
    // Back to the time the scan saw: the folder counts as unchanged.
    const timespec times[2] = { before.st_atim, before.st_mtim };
    // Sets the times to the nanosecond, as stat returned them. The restore below names b.tqorbp,
    // yet the list must stay at 2 because the folder looks untouched.
    ASSERT_EQ (utimensat (AT_FDCWD, env.main.getFullPathName().toRawUTF8(), times, 0), 0);
    auto text = stateText (*env);
    replaceOnce (text, "presetPath=\"Init.tqorbp\"", "presetPath=\"b.tqorbp\"");
    restore (*env, text);
    EXPECT_EQ (list.numOfFiles, 2);

    // The access time stays the same and the modification time moves by one second. That alone
    // must bring the new scan, which finds b.tqorbp and selects it at index 2.
    const timespec later[2] = { before.st_atim, { before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec } };
    ASSERT_EQ (utimensat (AT_FDCWD, env.main.getFullPathName().toRawUTF8(), later, 0), 0);
    restore (*env, text);
    EXPECT_EQ (list.numOfFiles, 3);
    EXPECT_EQ (list.selectedFileIndex, 2);
}

// The heap figures come from glibc's allocator, which the address sanitizer replaces.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORBIT_REPLACED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer through this macro, while the check above uses Clang's feature test.
#define QORBIT_REPLACED_ALLOCATOR 1
#endif

#if ! defined(QORBIT_REPLACED_ALLOCATOR)
TEST (HostileDocuments, NothingOfARestoredChunkIsKept)
{
    Env env;
    auto text = stateText (*env);
    // Adds 4 MB of text in an element of its own. The limit below is 1 MB, so a copy of the chunk
    // or of its document that was kept would go over it.
    replaceOnce (text, "</Properties>", "<Junk>" + std::string (4 << 20, 'j') + "</Junk></Properties>");
    restore (*env, text); // settles pools and caches
    // The bytes in use in glibc's heap, read after a first restore so that only what the second
    // one leaves behind is measured.
    const auto before = mallinfo2().uordblks;
    restore (*env, text);
    // The casts to long keep a shrinking heap negative; the unsigned difference would wrap to a
    // huge number and fail.
    EXPECT_LT ((long) mallinfo2().uordblks - (long) before, 1 << 20);
}
#endif
