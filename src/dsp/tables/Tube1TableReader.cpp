/*
 * Points a reader at loaded curve data without copying the samples.
 */
#include "dsp/tables/Tube1TableReader.h"

void Curve1TableReader::setTableData (const Tube1TableData& data)
{
    setMeta (data.min, data.max, data.count);
    setTable (data.samples.data());
}
