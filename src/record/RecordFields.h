// The table of the record's number and integer members: name, form label and the range of values
// a tower can have.
#pragma once

#include <span>
#include <string_view>

#include "base/ValueRange.h"
#include "record/DesignRecord.h"

namespace corvex {

// One double or int member of the record. Exactly one of `number` and `integer` is set.
struct RecordField {
    const char* name;                  // the member's name, "m_BottomDiameter"
    const char* label;                 // form label, "底部直径(m)"; "" for a member without a field
    double DesignRecord::*number;      // the member when it is a double, else nullptr
    int DesignRecord::*integer;        // the member when it is an int, else nullptr
    // The values a real tower can have: every standard size and the defaults lie well inside; a
    // value outside is refused before any file is touched. Unbounded for m_StationCount, which
    // the run sets itself.
    ValueRange range;
};

// Every double and int member of the record, in declared order.
std::span<const RecordField> RecordFields();

// The field of that member or member name (as a user types it), or nullptr.
// Code names a member by its pointer, &DesignRecord::m_BottomDiameter, never by its name.
const RecordField* FindRecordField(double DesignRecord::*member);
const RecordField* FindRecordField(int DesignRecord::*member);
const RecordField* FindRecordField(std::string_view name);

}  // namespace corvex
