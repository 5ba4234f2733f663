#pragma once

#include <juce_core/juce_core.h>

// The parts of an action message: "<sender> <verb>", then arguments, each a
// space, a key, a colon and a value ("InsertView insert floorId:0 column:2
// moduleId:300").
//
// Values are free text (preset names, file paths) and may hold the text of
// another message or of a key, so a message is routed by its leading words
// only (ActionRoutes.h), and its arguments are read in their fixed order (see
// MessageFieldReader).
class ActionMessageParts
{
public:
    explicit ActionMessageParts (const juce::String& text);

    const juce::String& getText() const { return text; }
    const juce::String& getSender() const { return sender; }
    const juce::String& getVerb() const { return verb; }
    // The word after the verb ("noWarning" in a replace), "" when none.
    const juce::String& getModifier() const { return modifier; }

private:
    juce::String text, sender, verb, modifier;
};

// Reads the arguments of one message in the order its sender writes them.
//
// A key is looked for regardless of letter case, but only after the key read
// before it, so a value can never be taken from inside an earlier value. A
// value runs up to the exact text of the key that follows it (empty when that
// key is missing); the last argument takes the rest of the message.
class MessageFieldReader
{
public:
    explicit MessageFieldReader (const juce::String& text);

    // The text after key up to next.
    juce::String text (const char* key, const char* next);
    // The text after key up to the last occurrence of next, for a value that
    // may hold the following key's text when the rest never does.
    juce::String textToLast (const char* key, const char* next);
    // The text after key up to the next space.
    juce::String word (const char* key);
    // The text after key to the end of the message.
    juce::String rest (const char* key);

    // What follows the last value read.
    juce::String remaining() const { return message.substring (cursor); }

    int integer (const char* key, const char* next) { return toInteger (text (key, next)); }
    int wordInteger (const char* key) { return toInteger (word (key)); }
    int restInteger (const char* key) { return toInteger (rest (key)); }

    // Leading spaces, an optional sign and decimal digits, as the toolkit
    // reads a whole number, but saturating instead of overflowing: 0 for none.
    static int toInteger (const juce::String& value);

private:
    // Start of the value after key, or -1 when the key is not found.
    int findValue (const char* key);

    juce::String message;
    int cursor = 0;
};
