/*
 * Exercises the undo list at two levels: first UndoHistory alone, then the processor's history,
 * where steps also move a dummy host parameter. Entries are empty XML elements known by their tag,
 * so an expected step reads as a letter.
 */
#include "support/plugin/ProcessorTestSupport.h"

namespace
{
std::unique_ptr<juce::XmlElement> entry (const juce::String& tag)
{
    return std::make_unique<juce::XmlElement> (tag);
}

juce::String tagOf (const juce::XmlElement* e)
{
    return e != nullptr ? e->getTagName() : juce::String ("null");
}
} // namespace

TEST (UndoHistory, CursorTruncationAndLimit)
{
    UndoHistory history;
    for (auto* tag : { "A", "B", "C" })
        history.add (entry (tag));
    EXPECT_EQ (tagOf (history.undo()), "C");
    EXPECT_EQ (tagOf (history.undo()), "B");
    EXPECT_TRUE (history.canRedo());
    // Two undos left the cursor at 1, just after A. Adding D there drops B and C, leaving A and D
    // with the cursor at 2.
    history.add (entry ("D"));
    EXPECT_EQ (history.getNumEntries(), 2);
    EXPECT_EQ (history.getCursor(), 2);
    EXPECT_FALSE (history.canRedo());
    EXPECT_EQ (tagOf (history.undo()), "D");
    EXPECT_EQ (tagOf (history.undo()), "A");
    EXPECT_EQ (tagOf (history.undo()), "null");
    EXPECT_EQ (tagOf (history.redo()), "A");
    EXPECT_EQ (tagOf (history.redo()), "D");
    EXPECT_EQ (tagOf (history.redo()), "null");

    UndoHistory full;
    for (int i = 0; i < 256; ++i)
        full.add (entry ("E" + juce::String (i)));
    // The 256th entry pushes out the oldest, E0, so the last undo gives E1.
    EXPECT_EQ (full.getNumEntries(), 255);
    EXPECT_EQ (full.getCursor(), 255);
    int steps = 0;
    const juce::XmlElement* last = nullptr;
    while (auto* e = full.undo())
    {
        last = e;
        ++steps;
    }
    EXPECT_EQ (steps, 255);
    EXPECT_EQ (tagOf (last), "E1");
}

TEST (UndoHistory, EveryStepNudgesTheDummyParameter)
{
    ProcessorFixture f;
    const auto dummy = [&f] { return f->getHostParameters().getParameterFromIndex (HostParameters::dummyParameter); };
    // Even a step that finds nothing moves the parameter by 0.0001.
    EXPECT_EQ (f->getHistory().undoXmlHistory(), nullptr);
    EXPECT_NEAR (dummy(), 0.0001f, 1e-6f);
    EXPECT_EQ (f->getHistory().redoXmlHistory(), nullptr);
    EXPECT_NEAR (dummy(), 0.0002f, 1e-6f);

    // With false the entry is added without a nudge; with true, below, it nudges once.
    f->getHistory().addXmlHistory (entry ("ModuleAdded"), false);
    EXPECT_NEAR (dummy(), 0.0002f, 1e-6f);
    EXPECT_TRUE (f->getHistory().checkUndoAvailable());
    EXPECT_FALSE (f->getHistory().checkRedoAvailable());
    f->getHistory().addXmlHistory (entry ("ParamChanged"), true);
    EXPECT_NEAR (dummy(), 0.0003f, 1e-6f);

    // Past 1 the nudge wraps to 0.
    for (int i = 0; i < 10000; ++i)
        f->getHistory().undoXmlHistory();
    // From 0.0003, 10000 nudges of 0.0001 cross 1 once and end near 0 again.
    EXPECT_LT (dummy(), 0.01f);
    EXPECT_NEAR (dynamic_cast<juce::RangedAudioParameter*> (f->getParameters()[HostParameters::dummyParameter])->getValue(),
                 dummy(), 1e-6f);
}
