#pragma once

// What a compressor's panel asks of its module, whatever the circuit: whether
// the circuit's data (an embedded table) was taken.
class CompressorData
{
public:
    virtual ~CompressorData() = default;
    virtual bool isDataReady() const = 0;
};
