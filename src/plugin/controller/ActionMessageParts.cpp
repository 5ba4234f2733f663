#include "plugin/controller/ActionMessageParts.h"

#include <algorithm>

namespace
{
// The word starting at `from` (up to the next space), and where the one after it starts.
juce::String wordAt (const juce::String& text, int& from)
{
    if (from < 0 || from >= text.length())
    {
        from = text.length();
        return {};
    }
    const int space = text.indexOfChar (from, ' ');
    const int end = space < 0 ? text.length() : space;
    auto word = text.substring (from, end);
    from = end + 1;
    return word;
}
} // namespace

ActionMessageParts::ActionMessageParts (const juce::String& messageText) : text (messageText)
{
    int position = 0;
    sender = wordAt (text, position);
    verb = wordAt (text, position);
    modifier = wordAt (text, position);
}

MessageFieldReader::MessageFieldReader (const juce::String& text) : message (text)
{
}

int MessageFieldReader::findValue (const char* key)
{
    const juce::String keyText (key);
    const int at = message.indexOfIgnoreCase (cursor, keyText);
    if (at < 0)
        return -1;
    cursor = at + keyText.length();
    return cursor;
}

juce::String MessageFieldReader::text (const char* key, const char* next)
{
    const int start = findValue (key);
    if (start < 0)
        return {};
    const int end = message.indexOf (start, juce::String (next));
    if (end < 0)
        return {};
    cursor = end;
    return message.substring (start, end);
}

juce::String MessageFieldReader::textToLast (const char* key, const char* next)
{
    const int start = findValue (key);
    if (start < 0)
        return {};
    const int end = message.lastIndexOf (juce::String (next));
    if (end < start)
        return {};
    cursor = end;
    return message.substring (start, end);
}

juce::String MessageFieldReader::word (const char* key)
{
    const int start = findValue (key);
    if (start < 0)
        return {};
    const int space = message.indexOfChar (start, ' ');
    const int end = space < 0 ? message.length() : space;
    cursor = end;
    return message.substring (start, end);
}

juce::String MessageFieldReader::rest (const char* key)
{
    const int start = findValue (key);
    if (start < 0)
        return {};
    cursor = message.length();
    return message.substring (start);
}

int MessageFieldReader::toInteger (const juce::String& value)
{
    constexpr long long limit = 1000000000;
    auto p = value.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    long long result = 0;
    while (p.isDigit())
    {
        result = std::min (limit, result * 10 + (long long) (*p - '0'));
        ++p;
    }
    return (int) (negative ? -result : result);
}
