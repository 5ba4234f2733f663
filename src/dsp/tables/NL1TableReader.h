#pragma once

#include "dsp/core/StageHooks.h"
#include "dsp/tables/CurveLookup.h"
#include "dsp/core/ModuleBase.h"
#include "dsp/tables/TableSwap.h"

#include <juce_core/juce_core.h>

#include <memory>

// A curve reader that fetches its own table "<name>Output.dat". The source is
// virtual (getTableLength, readTableFile) so that a subclass can supply a
// table compiled into the program. Two buffers: calc() reads into the one not
// in use, fillTableData() switches it in, so a read may run away from the
// audio thread while lookups go on.
class NL1TableReader : public ModuleBase
{
public:
    NL1TableReader();

    // Finds the table and sizes the buffers once; installs a zero table (and
    // returns false) when it is missing.
    virtual bool setTable (const juce::String& tableName, bool probeOnly);
    // Switches in a table that calc() has read.
    virtual void fillTableData();
    static constexpr StageHooks stageHooks { .setOversampling = true };
    virtual void setOversampling (int power) { oversampling = power; }
    // Reads the table again when the effective rate changed.
    void calc() override;
    // Drops a read table that was not switched in yet.
    void resetCoeffs() override { buffers.dropPending(); }

    // Where the default source looks; the installed library unless set.
    void setTableFolder (const juce::File& folder) { tableFolder = folder; }

    void process (double& x) override { x = lookup1 (x); }
    // The same, for a table shared read-only between owners.
    double valueAt (double x) const { return lookup1 (x); }
    void process (double& left, double& right) override
    {
        left = lookup1 (left);
        right = lookup1 (right);
    }

    float getEffectiveRate() const { return effectiveRate; }
    bool isTablePresent() const { return tablePresent; }

    // The source of the table, overridable. Number of samples, 0 when missing.
    virtual int getTableLength();
    // Fills `destination` (capacity() floats) and calls acceptHeader; false
    // leaves the destination zeroed.
    virtual bool readTableFile (const juce::String& tableName, float* destination);

protected:
    // The name setTable was given.
    const juce::String& getTableName() const { return name; }
    // Called by readTableFile: the grid of the table being read. False when it
    // does not fit the buffers or the reader's shape.
    bool acceptHeader (int points, int count, float min, float max);
    int capacity() const { return bufferSize; }

    // Square tables: n x n samples, the second axis fastest.
    explicit NL1TableReader (bool squareTable);

    struct Buffer
    {
        std::unique_ptr<float[]> data;
        int points = 0, count = 0, last = 0;
        float min = 0.0f, max = 0.0f, span = 0.0f, halfSpan = 0.0f, scale = 0.0f;

        double position (double v) const { return (v + (double) halfSpan) * (double) scale; }
    };

    const Buffer& inUse() const { return buffers.current(); }

private:
    double lookup1 (double x) const
    {
        const auto& b = inUse();
        return b.data == nullptr ? 0.0 : CurveLookup::linear (b.data.get(), b.last, b.position (x));
    }
    bool fits (int points, int count) const;
    void installZeroTable();
    juce::File tableFile (const juce::String& tableName) const;

    const bool square;
    juce::String name;
    bool pending = true;
    TableSwap<Buffer> buffers;
    Buffer* writing = nullptr;
    int bufferSize = 0;
    bool tablePresent = false;
    int oversampling = 0;
    float effectiveRate = -1.0f;
    juce::File tableFolder;
};

// Square two-dimensional surface.
class NL1TableReaderB : public NL1TableReader
{
public:
    NL1TableReaderB() : NL1TableReader (true) {}

    void process (double&) override {}
    void process (double&, double&) override {}

    // Surface value at (x, y), written to x.
    virtual void getOutput (double& x, double& y) { x = surface (x, y); }
    // The same, for a table shared read-only between owners.
    double valueAt (double x, double y) const { return surface (x, y); }
    virtual void getOutput (double& xLeft, double& xRight, double& yLeft, double& yRight)
    {
        xLeft = surface (xLeft, yLeft);
        xRight = surface (xRight, yRight);
    }

private:
    double surface (double x, double y) const;
};
