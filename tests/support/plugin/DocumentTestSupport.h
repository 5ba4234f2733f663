#pragma once

#include <string>

// Text of `depth` nested elements: deeper than any reader may go.
inline std::string nestedElements (int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<x>";
    for (int i = 0; i < depth; ++i)
        text += "</x>";
    return text;
}
