// The column data file (Input2.Data) and the load data file (Input3.Data): the value each field
// of DataFileFields.h is written from.
#pragma once

#include <span>
#include <string>

#include "generate/ColumnGeometry.h"
#include "formats/DataFileFields.h"
#include "record/DesignRecord.h"

namespace corvex {

// What the two files are written from.
struct DataFileInputs {
    const DesignRecord& record;  // after the station march, so m_StationCount is final
    const ColumnGeometry& columns;
};

// The value of one field, in the order of the file.
struct DataField {
    double DesignRecord::*member;  // the record member it is written from, or nullptr
    double (*value)(const DataFileInputs&);
};

std::span<const DataField> ColumnDataFields();
std::span<const DataField> LoadDataFields();

std::string ColumnDataText(const DesignRecord& record, const ColumnGeometry& columns);
std::string LoadDataText(const DesignRecord& record, double pairTopAngle);

}  // namespace corvex
