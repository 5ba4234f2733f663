/*
 * Checks the XML document behind host states and preset files: its layout, what a round trip
 * keeps, and how damaged, foreign, older or newer documents are treated. Most tests follow one
 * pattern: write a document from one processor, alter its elements, feed it back through
 * setStateInformation or readPreset, and compare the result with expected values or with the text
 * written before. Host states pass through a binary chunk and also carry the lock settings and the
 * host's exact parameter values, which preset files leave out. A refused document has to leave the
 * whole processor state as it was.
 */
#include "support/plugin/ProcessorTestSupport.h"

#include "plugin/documents/StateXml.h"

namespace HP = HostParameters;

namespace
{
juce::MemoryBlock stateOf (QuorvelOneV2PluginAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Packs an edited document the way JUCE packs a plugin state, so that altered XML can enter
// through setStateInformation just as a host would deliver it.
juce::MemoryBlock chunkFor (const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (document, block);
    return block;
}

// Two states are compared as text, which covers every element, attribute and their order at once.
juce::String text (const std::unique_ptr<juce::XmlElement>& e)
{
    return e->toString (juce::XmlElement::TextFormat().withoutHeader());
}

// A processor state with something non-default everywhere.
void makeEverythingNonDefault (QuorvelOneV2PluginAudioProcessor& p)
{
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::onBypass, 0.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 1.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::inputVolume, 0.31234f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, 0.75f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::limiterOn, 1.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::bpmSyncOn, 1.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::bpm, 0.5f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::macroSwitchType, 1.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::liveSwitchController, 4.0f / 7.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::firstMacroToggle + 2, 1.0f);
    p.getHostParameters().setParameterNotifyingHostFromIndex (HP::firstMacroParameter + 5, 0.3f);
    // The angle brackets, ampersand and quotes must come back unchanged, which fails if the text
    // is not escaped in the XML.
    for (int i = 0; i < TextParameterTable::count; ++i)
        p.getTextParameters().setTextParameter (i, "name <" + juce::String (i) + "> & \"x\"");
    p.getControls().setLockInputChannel (true);
    p.getControls().setLockMidiSettings (true);
    auto& midi = p.getMidiControl().getMapping();
    midi.setMidiInputChannel (5);
    midi.setProgramChangeType (1);
    midi.setProgramPerBank (4);
    midi.setTotalBank (9);
    midi.setAutoPresetChange (false);
    midi.assignments.set (3, { false, 2, 64, MidiAssignment::fixedValueCC });
    // 300 does not fit in seven or eight bits, so the round trip shows that the number is not cut
    // down on the way.
    midi.assignments.set (20, { true, 0, 300, MidiAssignment::continuousCC });
    midi.assignments.set (31, { false, 16, 7, MidiAssignment::programChange });
    // No such file exists. The path still has to survive, since it is stored as plain text whether
    // or not it can be opened.
    p.getPresetSession().setMidiSettingFilePath (juce::File ("/nonexistent/folder/pedals.qvormidisetting"));
    auto& floor = p.getMainFloor();
    floor.addModule (0, 106, nullptr);
    auto* box = floor.addModule (0, 2201, nullptr);
    floor.addModule (1, 300, nullptr)->setParameter (0, 0.0f);
    floor.addModule (2, 1900, nullptr)->liveSwitches().set (3, true);
    // Uses the pointer returned three additions earlier in the list of calls, so modules must stay
    // at their address while others are inserted.
    box->setParameter (1, 0.5f);
    floor.addModule (0, 4242, nullptr);
    // As the controller does after every edit.
    p.getFloorController().arrangeModelInputsOutputs();
    p.getPresetSession().setCurrentPresetPath ("Live/Set 1.tqorbp");
}
} // namespace

TEST (PresetDocument, HostStateRoundTripsEverything)
{
    ProcessorFixture source;
    makeEverythingNonDefault (*source);
    // Taken before the chunk is made, so it also shows that producing a host state does not alter
    // what is being saved.
    const auto written = source->getPresetSession().writePreset (false);

    ProcessorFixture restored;
    auto chunk = stateOf (*source);
    restored->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (text (restored->getPresetSession().writePreset (false)), text (written));
    EXPECT_EQ (restored->getPresetSession().getCurrentPresetPath(), "Live/Set 1.tqorbp");
    EXPECT_TRUE (restored->getControls().getLockInputChannel());
    EXPECT_TRUE (restored->getControls().getLockMidiSettings());
    EXPECT_EQ (restored->getMidiControl().getMapping().assignments.get (20).midiNumber, 300);
    // The placeholder made from a bare identifier has no element to write.
    EXPECT_EQ (restored->getMainFloor().getModuleNum(), 2);
    EXPECT_FALSE (restored->getControls().getOnState());
    // The input channel parameter spreads modes 0 to 3 over 0 to 1, so the value 1.0 set in the
    // source is mode 3.
    EXPECT_EQ (restored->getControls().getInputMode(), 3);

    // Saving the restored state gives back the identical chunk.
    auto again = stateOf (*restored);
    // Compares the raw bytes, so even a change in attribute order or number formatting between two
    // saves would fail here.
    EXPECT_EQ (again, chunk);
}

TEST (PresetDocument, LayoutOfTheDocument)
{
    ProcessorFixture f;
    auto doc = f->getPresetSession().writePreset (false);
    ASSERT_TRUE (doc->hasTagName ("tolvexPatch"));
    EXPECT_EQ (doc->getStringAttribute ("version"), "1.0");
    EXPECT_EQ (doc->getChildElement (0)->getTagName(), "DeviceName");
    EXPECT_EQ (doc->getChildElement (0)->getAllSubText(), "Quorvel Orbit");
    auto* properties = doc->getChildByName ("Properties");
    ASSERT_NE (properties, nullptr);
    // These attributes are fetched by position, so their order is part of the format: the device
    // version sits at 1 and the preset version at 2.
    EXPECT_EQ (StateXml::attributeAt (*properties, 1), "1.4.0");
    EXPECT_EQ (StateXml::attributeAt (*properties, 2), "1.1");
    // The positions checked below are fixed: the locks at 0, the values from 1 to 58, then the
    // MIDI mapping and the floor. Inserting a property moves all that follow it.
    ASSERT_EQ (properties->getNumChildElements(), 61);
    EXPECT_EQ (properties->getChildElement (0)->getTagName(), "StaticParameterProperties");
    const auto valueText = [properties] (int i) { return properties->getChildElement (i)->getAllSubText(); };
    EXPECT_EQ (valueText (1), "true");     // OnBypass
    EXPECT_EQ (valueText (2), "0");        // InputChannel
    EXPECT_EQ (valueText (3), "0.50000");  // InputVolume
    EXPECT_EQ (valueText (7), "120.00000"); // BPM
    EXPECT_EQ (properties->getChildElement (10)->getStringAttribute ("property"), "LiveSwitchName1");
    EXPECT_EQ (properties->getChildElement (18)->getStringAttribute ("property"), "MacroToggle1");
    // The declared type says number although the stored text is a word; both have to stay as they
    // are for the layout to match.
    EXPECT_EQ (properties->getChildElement (18)->getStringAttribute ("type"), "number");
    EXPECT_EQ (valueText (18), "false");
    EXPECT_EQ (properties->getChildElement (58)->getStringAttribute ("property"), "MidiSettingFilePath");
    EXPECT_EQ (properties->getChildElement (59)->getTagName(), "MidiProperties");
    EXPECT_EQ (properties->getChildElement (60)->getTagName(), "FLOOR");

    // Preset files leave the locks out.
    EXPECT_EQ (f->getPresetSession().writePreset (true)->getChildByName ("Properties")->getNumChildElements(), 60);
}

TEST (PresetDocument, RefusedDocumentsLeaveEverythingUntouched)
{
    ProcessorFixture f;
    makeEverythingNonDefault (*f);
    const auto before = text (f->getPresetSession().writePreset (false));
    const auto pathBefore = f->getPresetSession().getCurrentPresetPath();

    // Version 1.2 is above the supported 1.1. The emptied floor and the changed path make it
    // visible if any part were applied before the refusal.
    auto tooNew = f->getPresetSession().writePreset (false);
    tooNew->getChildByName ("Properties")->setAttribute ("presetVersion", "1.2");
    tooNew->getChildByName ("Properties")->setAttribute ("deviceVersion", "2.0.1");
    tooNew->getChildByName ("Properties")->getChildByName ("FLOOR")->deleteAllChildElements();
    tooNew->setAttribute ("presetPath", "Other.tqorbp");

    auto foreignRoot = f->getPresetSession().writePreset (false);
    foreignRoot->setTagName ("somethingElse");
    auto foreignProduct = f->getPresetSession().writePreset (false);
    foreignProduct->getChildByName ("Properties")->setAttribute ("deviceProductID", "another");

    for (auto* document : { tooNew.get(), foreignRoot.get(), foreignProduct.get() })
    {
        auto chunk = chunkFor (*document);
        f->setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (text (f->getPresetSession().writePreset (false)), before) << document->getTagName();
        EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), pathBefore);
    }
    // The too new document was fed first and two foreign ones followed, so the flag and the
    // required version must outlast refusals of another kind.
    EXPECT_TRUE (f->getPresetSession().presetTooNew.load());
    EXPECT_EQ (f->getPresetSession().getRequiredVersion(), "2.0.1");

    const char garbage[] = "not a chunk at all";
    // Bytes without the JUCE chunk header, and then no data at all, must both end without a
    // change.
    f->setStateInformation (garbage, (int) sizeof (garbage));
    f->setStateInformation (nullptr, 0);
    EXPECT_EQ (text (f->getPresetSession().writePreset (false)), before);

    // A preset load is refused the same way.
    EXPECT_FALSE (f->getPresetSession().readPreset (tooNew.get(), true));
    EXPECT_EQ (text (f->getPresetSession().writePreset (false)), before);
}

TEST (PresetDocument, PresetVersionsUpToTheFormatAreRead)
{
    for (const char* version : { "1.1", "1.0", "" })
    {
        ProcessorFixture f;
        auto doc = f->getPresetSession().writePreset (true);
        auto* properties = doc->getChildByName ("Properties");
        // The empty entry stands for a document with no version attribute, which has to be
        // accepted like an old one.
        if (*version == 0)
            properties->removeAttribute ("presetVersion");
        else
            properties->setAttribute ("presetVersion", version);
        // The first Value element is OnBypass. A new processor starts switched on, so storing
        // false proves that the document was really applied.
        properties->getChildByName ("Value")->deleteAllTextElements();
        properties->getChildByName ("Value")->addTextElement ("false");
        EXPECT_TRUE (f->getPresetSession().readPreset (doc.get(), true)) << version;
        EXPECT_FALSE (f->getControls().getOnState()) << version;
        EXPECT_FALSE (f->getPresetSession().presetTooNew.load());
    }
}

TEST (PresetDocument, PresetPathMustStayInsideTheMainFolder)
{
    struct Case
    {
        const char* stored;
        // The path expected after loading. Backslashes become forward slashes and an empty path
        // stays empty, while absolute paths, home folder paths, and those with empty, single dot
        // or double dot segments end up as Init.tqorbp.
        const char* kept;
    };
    const Case cases[] = {
        { "Init.tqorbp", "Init.tqorbp" },
        { "Live/Set 1.tqorbp", "Live/Set 1.tqorbp" },
        { "Live\\Set 2.tqorbp", "Live/Set 2.tqorbp" },
        { "../../../etc/passwd", "Init.tqorbp" },
        { "Live/../../x.tqorbp", "Init.tqorbp" },
        { "/etc/passwd", "Init.tqorbp" },
        { "~/x.tqorbp", "Init.tqorbp" },
        { "", "" },
        { "Live//x.tqorbp", "Init.tqorbp" },
        { "Live/./x.tqorbp", "Init.tqorbp" },
    };
    for (const auto& c : cases)
    {
        ProcessorFixture f;
        auto doc = f->getPresetSession().writePreset (false);
        // The path is an attribute of the root element and not of Properties, and the test loads
        // it as a host state.
        doc->setAttribute ("presetPath", c.stored);
        auto chunk = chunkFor (*doc);
        f->setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (f->getPresetSession().getCurrentPresetPath(), c.kept) << c.stored;
    }
}

TEST (PresetDocument, CompareVersion)
{
    struct Case
    {
        const char* a;
        const char* b;
        // The sign of a compared with b: 1 if a is newer, 0 if equal, -1 if older.
        int expected;
    };
    // Parts compare as numbers, so 1.10.0 is above 1.9.0. Missing parts count as zero, which makes
    // 1.4 equal to 1.4.0, and parts beyond the third still count. The very long part must not
    // overflow into a small or negative number.
    const Case cases[] = {
        { "1.4.0", "1.3.9", 1 },  { "1.4", "1.4.0", 0 },   { "1.10.0", "1.9.0", 1 }, { "1.4.0", "", 1 },
        { "1.3.2", "1.4.0", -1 }, { "", "", 0 },           { "2", "1.99.99", 1 },
        { "1.99999999999999999999999", "1.2", 1 },         { "1.4.0", "1.4.0.0.0.1", -1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PresetSession::compareVersion (c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which catches a comparison that looks at the
        // parts of one side only.
        EXPECT_EQ (PresetSession::compareVersion (c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST (PresetDocument, OlderDocumentsLoseTheNewMidiSlots)
{
    struct Case
    {
        const char* deviceVersion;
        bool midiLocked;
        // True when the document counts as older than 1.4.0 and MIDI is not locked. An absent
        // version number, written as an empty string, counts as older.
        bool converted;
    };
    for (auto c : { Case { "1.3.2", false, true }, Case { "", false, true }, Case { "1.4.0", false, false },
                    Case { "1.5", false, false }, Case { "1.3.2", true, false } })
    {
        ProcessorFixture source;
        auto& midi = source->getMidiControl().getMapping();
        midi.setProgramPerBank (3);
        for (int slot : { 2, 28, 29, 30, 31 })
            midi.assignments.set (slot, { false, 1, 10 + slot, MidiAssignment::continuousCC });
        auto doc = source->getPresetSession().writePreset (false);
        doc->getChildByName ("Properties")->setAttribute ("deviceVersion", c.deviceVersion);

        ProcessorFixture f;
        if (c.midiLocked)
        {
            // The lock comes from the document itself in a host state.
            auto* locks = doc->getChildByName ("Properties")->getChildByName ("StaticParameterProperties");
            // The second child holds the MIDI lock. Setting it in the document makes the lock take
            // effect during the same load.
            locks->getChildElement (1)->deleteAllTextElements();
            locks->getChildElement (1)->addTextElement ("true");
        }
        auto chunk = chunkFor (*doc);
        f->setStateInformation (chunk.getData(), (int) chunk.getSize());
        const auto& restored = f->getMidiControl().getMapping();
        EXPECT_EQ (restored.assignments.get (2).midiNumber, 12) << c.deviceVersion;
        // 128 is the reading of an unassigned slot. Conversion clears slot 30 and sets the
        // programs per bank from 3 to 8, while slot 2 keeps its 12. With the lock on, the stored
        // mapping is still read but not converted.
        EXPECT_EQ (restored.assignments.get (30).midiNumber, c.converted ? 128 : 40) << c.deviceVersion;
        EXPECT_EQ (restored.getProgramPerBank(), c.converted ? 8 : 3) << c.deviceVersion;
    }
}

TEST (PresetDocument, LocksHoldBackPartsOfAPresetLoad)
{
    ProcessorFixture source;
    source->getHostParameters().setParameterNotifyingHostFromIndex (HP::inputChannel, 1.0f);
    source->getMidiControl().getMapping().assignments.set (5, { false, 3, 33, MidiAssignment::continuousCC });
    auto preset = source->getPresetSession().writePreset (true);

    struct Case
    {
        bool lockInput, lockMidi, applyingHistory;
        int expectedInput, expectedMidiNumber;
    };
    // A locked input keeps the default mode 0 instead of the stored 3, and a locked mapping keeps
    // the unassigned 128 instead of 33. In the last case both locks are on, yet applying history
    // overrides them, so undo can restore the complete state.
    for (auto c : { Case { false, false, false, 3, 33 }, Case { true, false, false, 0, 33 },
                    Case { false, true, false, 3, 128 }, Case { true, true, true, 3, 33 } })
    {
        ProcessorFixture f;
        f->getControls().setLockInputChannel (c.lockInput);
        f->getControls().setLockMidiSettings (c.lockMidi);
        f->getPresetSession().setApplyingHistory (c.applyingHistory);
        EXPECT_TRUE (f->getPresetSession().readPreset (preset.get(), true));
        EXPECT_EQ (f->getControls().getInputMode(), c.expectedInput);
        EXPECT_EQ (f->getMidiControl().getMapping().assignments.get (5).midiNumber, c.expectedMidiNumber);
        // A preset never changes the locks.
        EXPECT_EQ (f->getControls().getLockInputChannel(), c.lockInput);
        EXPECT_EQ (f->getControls().getLockMidiSettings(), c.lockMidi);
    }
}

TEST (PresetDocument, CraftedValuesAreClampedOrRefused)
{
    ProcessorFixture f;
    // Both values differ from what the altered text should give, so 0 for the macro and 1.0 for
    // the volume can only come from reading the document.
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::firstMacroParameter + 3, 0.8f);
    f->getHostParameters().setParameterNotifyingHostFromIndex (HP::outputVolume, 0.7f);
    auto doc = f->getPresetSession().writePreset (true);
    auto* properties = doc->getChildByName ("Properties");
    const auto setText = [properties] (const char* property, const char* value) {
        for (auto* e : properties->getChildIterator())
            if (e->getStringAttribute ("property") == property)
            {
                e->deleteAllTextElements();
                e->addTextElement (value);
            }
    };
    // Non-finite text falls back to the default, numbers outside the range are clamped, and a
    // number followed by letters keeps its leading part, so 0.25abc gives 0.25.
    setText ("InputVolume", "nan");
    setText ("OutputVolume", "1e30");
    setText ("BPM", "-inf");
    setText ("InputChannel", "99");
    setText ("LiveSwitchController", "-5");
    setText ("MacroParameter3", "0.25abc");
    setText ("MacroParameter4", "loud"); // not a number: 0
    f->getPresetSession().readPreset (doc.get(), true);
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::inputVolume), 0.5f);
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::outputVolume), 1.0f);
    // Tempo maps 20 to 480 BPM onto 0 to 1. The refused infinity gives the default 120 BPM, and
    // (120 - 20) / 460 is about 0.217.
    EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (HP::bpm), 100.0f / 460.0f, 1e-6f);
    // 99 is clamped to the last mode, 3, which the parameter holds as 3 / 3.
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::inputChannel), 1.0f);
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::liveSwitchController), 0.0f);
    // Property names count from 1 and parameter offsets from 0, so MacroParameter3 is found at
    // offset 2.
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::firstMacroParameter + 2), 0.25f);
    EXPECT_EQ (f->getHostParameters().getParameterFromIndex (HP::firstMacroParameter + 3), 0.0f);
}

namespace
{
// Looks only at Value children of Properties, which must exist, and returns null for an unknown
// name. The element still belongs to the document, so it is valid only as long as the document
// lives.
juce::XmlElement* valueElement (juce::XmlElement& document, const juce::String& property)
{
    for (auto* e : document.getChildByName ("Properties")->getChildWithTagNameIterator ("Value"))
        if (e->getStringAttribute ("property") == property)
            return e;
    return nullptr;
}

// A host's values between the steps of a switch, a choice and a stepped knob.
void writeBetweenTheSteps (QuorvelOneV2PluginAudioProcessor& p)
{
    const auto& params = p.getParameters();
    params[HP::onBypass]->setValueNotifyingHost (0.887f);
    params[HP::inputChannel]->setValueNotifyingHost (0.49f);
    params[HP::firstMacroParameter]->setValueNotifyingHost (0.51f);
}
} // namespace

TEST (PresetDocument, AHostStateKeepsTheHostsValueBesideTheStoredStep)
{
    ProcessorFixture f;
    writeBetweenTheSteps (*f);
    // Exactly on a step, as the counterpart to the three values written between steps.
    f->getParameters()[HP::limiterOn]->setValueNotifyingHost (1.0f);
    auto state = f->getPresetSession().writePreset (false);

    // The stored form stays; the host's value follows as a third attribute.
    auto* on = valueElement (*state, "OnBypass");
    EXPECT_EQ (on->getAllSubText(), "true");
    ASSERT_EQ (on->getNumAttributes(), 3);
    EXPECT_EQ (on->getAttributeName (2), "hostValue");
    EXPECT_EQ (on->getAttributeValue (2), "0.887");
    EXPECT_EQ (valueElement (*state, "InputChannel")->getAllSubText(), "1");
    EXPECT_EQ (valueElement (*state, "InputChannel")->getStringAttribute ("hostValue"), "0.49");
    EXPECT_EQ (valueElement (*state, "MacroParameter1")->getAllSubText(), "0.51181");
    EXPECT_EQ (valueElement (*state, "MacroParameter1")->getStringAttribute ("hostValue"), "0.51");
    // A value on its step needs nothing beside it.
    EXPECT_FALSE (valueElement (*state, "LimiterOn")->hasAttribute ("hostValue"));
    // Input volume has no steps, so its stored text already carries the value and no second one is
    // added.
    EXPECT_FALSE (valueElement (*state, "InputVolume")->hasAttribute ("hostValue"));

    // Presets and undo snapshots carry no host values.
    auto preset = f->getPresetSession().writePreset (true);
    for (auto* e : preset->getChildByName ("Properties")->getChildWithTagNameIterator ("Value"))
        EXPECT_FALSE (e->hasAttribute ("hostValue")) << e->getStringAttribute ("property");
}

TEST (PresetDocument, OlderStatesWithoutHostValuesLoadAsBefore)
{
    ProcessorFixture source;
    writeBetweenTheSteps (*source);
    auto state = source->getPresetSession().writePreset (false);
    // Gives the state the form it had before the extra attribute existed; the stored steps stay.
    for (auto* e : state->getChildByName ("Properties")->getChildWithTagNameIterator ("Value"))
        e->removeAttribute ("hostValue");
    const auto chunk = chunkFor (*state);

    // Into an instance whose host values lie elsewhere on the same steps.
    ProcessorFixture f;
    const auto& params = f->getParameters();
    // These round to the same steps as the stored values: 0.6 is on, 0.4 * 3 = 1.2 gives mode 1,
    // and 0.5115 * 127 = 64.96 gives 65. The load therefore has to move the host's values even
    // though no step changes.
    params[HP::onBypass]->setValueNotifyingHost (0.6f);
    params[HP::inputChannel]->setValueNotifyingHost (0.4f);
    params[HP::firstMacroParameter]->setValueNotifyingHost (0.5115f);
    f->setStateInformation (chunk.getData(), (int) chunk.getSize());
    // The host reads the steps, the processor acts on the stored values.
    EXPECT_EQ (params[HP::onBypass]->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (params[HP::inputChannel]->getValue(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ (params[HP::firstMacroParameter]->getValue(), 65.0f / 127.0f);
    EXPECT_TRUE (f->getControls().getOnState());
    EXPECT_EQ (f->getControls().getInputMode(), 1);
    // The processor holds the five decimals from the document, while the host reads the exact step
    // 65 / 127. The difference is about a millionth, which this comparison still tells apart.
    EXPECT_FLOAT_EQ (f->getHostParameters().getParameterFromIndex (HP::firstMacroParameter), 0.51181f);
    EXPECT_EQ (text (f->getPresetSession().writePreset (false)), text (state));
}

TEST (PresetDocument, CraftedHostValuesAreClampedOrRefused)
{
    struct Case
    {
        const char* property;
        const char* stored;
        const char* hostValue;
        // What the host reads from the JUCE parameter after the load.
        float hostReads;
        // What the processor's own parameter store holds, which follows the stored text and its
        // step rather than the host's value between steps.
        float processorHolds;
    };
    const float third = 1.0f / 3.0f, knob = 65.0f / 127.0f;
    // A host value counts only if it rounds to the stored step. For InputChannel 2, 0.6 * 3 = 1.8
    // rounds to 2 and is kept, but 0.9 * 3 = 2.7 rounds to 3 and is dropped. For the knob, 0.6 *
    // 127 = 76.2 misses step 65. The tempo ignores the attribute and gives (245.4 - 20) / 460 =
    // 0.49.
    const Case cases[] = {
        { "OnBypass", "true", "0.7", 0.7f, 1.0f },
        { "OnBypass", "true", "nan", 1.0f, 1.0f },
        { "OnBypass", "true", "inf", 1.0f, 1.0f },
        { "OnBypass", "false", "-inf", 0.0f, 0.0f },
        { "OnBypass", "true", "2.5", 1.0f, 1.0f },    // clamped
        { "OnBypass", "false", "-3", 0.0f, 0.0f },    // clamped
        { "OnBypass", "true", "0.2", 1.0f, 1.0f },    // another step: not the host's
        { "OnBypass", "true", "loud", 1.0f, 1.0f },   // not a number
        { "MacroToggle3", "false", "0.3", 0.3f, 0.0f },
        { "InputChannel", "2", "0.6", 0.6f, 2.0f * third },
        { "InputChannel", "2", "0.9", 2.0f * third, 2.0f * third },
        { "MacroParameter1", "0.51181", "0.51", 0.51f, knob },
        { "MacroParameter1", "0.51181", "0.6", knob, 0.51181f },
        { "BPM", "245.40000", "0.3", 0.49f, 0.49f }, // no steps: the tempo alone
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.property) + " " + c.stored + " / " + c.hostValue);
        ProcessorFixture f;
        auto state = f->getPresetSession().writePreset (false);
        auto* value = valueElement (*state, c.property);
        ASSERT_NE (value, nullptr);
        value->deleteAllTextElements();
        value->addTextElement (c.stored);
        value->setAttribute ("hostValue", c.hostValue);
        const auto chunk = chunkFor (*state);
        f->setStateInformation (chunk.getData(), (int) chunk.getSize());

        int index = 0;
        // The search has no end condition, so each property in the table has to be the exact name
        // of a host parameter.
        while (f->getHostParameters().getParameterNameFromIndex (index) != c.property)
            ++index;
        EXPECT_NEAR (f->getParameters()[index]->getValue(), c.hostReads, 1e-6f);
        EXPECT_NEAR (f->getHostParameters().getParameterFromIndex (index), c.processorHolds, 1e-6f);
    }
}

TEST (PresetDocument, MidiSettingFileIsOpenedOnlyWhenItIsASaneRegularFile)
{
    // Used only for a unique path, at which a folder is then created in place of a file.
    juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto fixed = folder.getFile().getChildFile ("fixed.qvormidisetting");
    fixed.replaceWithText ("<MidiProperties><CustomMidiProperties switchCCNumber1=\"64\" programPerBank=\"0\"/></MidiProperties>");
    const auto plain = folder.getFile().getChildFile ("plain.qvormidisetting");
    // Well-formed, but without the CustomMidiProperties element, so it must not switch the fixed
    // mapping on.
    plain.replaceWithText ("<MidiProperties Version=\"1.0\"/>");
    const auto huge = folder.getFile().getChildFile ("huge.qvormidisetting");
    {
        juce::String big ("<MidiProperties><CustomMidiProperties/>");
        // Pads to 2 << 20 = 2097152 characters. The content is otherwise a valid mapping, so its
        // size alone is what gets it refused.
        big = big.paddedRight (' ', 2 << 20) + "</MidiProperties>";
        huge.replaceWithText (big);
    }
    const auto garbage = folder.getFile().getChildFile ("garbage.qvormidisetting");
    garbage.replaceWithText ("<<<not xml");

    struct Case
    {
        juce::File file;
        bool fixedMappingOn;
    };
    const Case cases[] = {
        { fixed, true }, { plain, false }, { huge, false }, { garbage, false },
        { folder.getFile(), false }, { folder.getFile().getChildFile ("missing.qvormidisetting"), false },
    };
    for (const auto& c : cases)
    {
        ProcessorFixture f;
        // Starts switched on, so the cases that expect false show that the load turned it off and
        // not merely that it was never on.
        f->getMidiControl().getFixedMapping().inUse = true;
        f->getMidiControl().getMapping().assignments.set (4, { false, 0, 20, 0 });
        auto doc = f->getPresetSession().writePreset (true);
        for (auto* e : doc->getChildByName ("Properties")->getChildIterator())
            if (e->getStringAttribute ("property") == "MidiSettingFilePath")
            {
                e->deleteAllTextElements();
                e->addTextElement (c.file.getFullPathName());
            }
        f->getPresetSession().readPreset (doc.get(), true);
        EXPECT_EQ (f->getMidiControl().getFixedMapping().inUse.load(), c.fixedMappingOn) << c.file.getFileName();
        // The path is remembered even when the file behind it was refused or does not exist.
        EXPECT_EQ (f->getPresetSession().getMidiSettingFilePath(), c.file);
        // The document's own assignments refill the slots after the mapping file cleared them.
        EXPECT_EQ (f->getMidiControl().getMapping().assignments.get (4).midiNumber, 20);
    }
    ProcessorFixture f;
    f->getPresetSession().setMidiSettingFilePath (fixed);
    auto doc = f->getPresetSession().writePreset (true);
    f->getPresetSession().readPreset (doc.get(), true);
    // The attribute names count from 1 and the array from 0, so switchCCNumber1 lands in entry 0.
    EXPECT_EQ (f->getMidiControl().getFixedMapping().switchCCNumbers[0], 64);
    // The file says 0 programs per bank, which is raised to the minimum of 1.
    EXPECT_EQ (f->getMidiControl().getFixedMapping().programPerBank, 1);
    // TemporaryFile deletes a single file when it goes out of scope, not a folder that still has
    // contents, so the folder is emptied and removed here.
    folder.getFile().deleteRecursively();
}
