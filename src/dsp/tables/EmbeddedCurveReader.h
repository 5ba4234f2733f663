#pragma once

#include "dsp/tables/CurveTableFormat.h"
#include "dsp/tables/EmbeddedCurveBlocks.h"
#include "dsp/tables/NL1TableReader.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

// A curve reader whose tables are blocks compiled into the program, read
// through a memory stream. It accepts only its own table names; a block is
// taken when its name field reads the name followed by "Output.dat" and the
// float at 132 is 0, and a refused block leaves the reader's destination and
// grid as they were. A test may give a block of its own for every name.
template <class Reader>
class EmbeddedCurveReader : public Reader
{
public:
    EmbeddedCurveReader (std::initializer_list<const char*> tableNames, EmbeddedCurveBlocks::Block testBlock = {})
        : names (tableNames), replacement (testBlock)
    {
    }

    int getTableLength() override
    {
        const auto b = block();
        if (b.data == nullptr || b.size < CurveTableFormat::tube1HeaderSize)
            return 0;
        return CurveTableFormat::readInt (b.data + 144);
    }

    bool readTableFile (const juce::String& tableName, float* destination) override
    {
        namespace Format = CurveTableFormat;
        if (destination == nullptr || ! isOwn (tableName))
            return false;
        const auto b = blockOf (tableName);
        if (b.data == nullptr)
            return false;
        juce::MemoryInputStream in (b.data, b.size, false);
        unsigned char header[Format::tube1HeaderSize];
        if (in.read (header, (int) sizeof header) != (int) sizeof header
            || ! Format::nameFieldIs (header, (tableName + "Output.dat").toStdString())
            || Format::readFloat (header + 132) != 0.0f)
            return false;
        const int count = Format::readInt (header + 144);
        if (count < 1 || (std::int64_t) count * 4 > in.getNumBytesRemaining()
            || ! this->acceptHeader (Format::readInt (header + 136), count, Format::readFloat (header + 148),
                                     Format::readFloat (header + 152)))
            return false;
        std::vector<float> values ((size_t) count);
        for (auto& v : values)
        {
            v = in.readFloat();
            if (! (std::abs (v) <= Format::maxMagnitude))
                return false;
        }
        std::copy (values.begin(), values.end(), destination);
        loaded = true;
        return true;
    }

    // A block was read and taken (the zero table stands in until then).
    bool isLoaded() const { return loaded; }

private:
    bool isOwn (const juce::String& tableName) const
    {
        return std::any_of (names.begin(), names.end(), [&] (const char* n) { return tableName == n; });
    }
    EmbeddedCurveBlocks::Block blockOf (const juce::String& tableName) const
    {
        if (! isOwn (tableName))
            return {};
        return replacement.data != nullptr ? replacement : EmbeddedCurveBlocks::find (tableName.toStdString());
    }
    EmbeddedCurveBlocks::Block block() const { return blockOf (this->getTableName()); }

    std::vector<const char*> names;
    EmbeddedCurveBlocks::Block replacement;
    bool loaded = false;
};
