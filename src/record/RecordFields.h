// The table of the record's number and integer members: name and form label.
#pragma once

#include <span>
#include <string_view>

#include "record/DesignRecord.h"

namespace corvex {

// One double or int member of the record. Exactly one of `number` and `integer` is set.
struct RecordField {
    const char* name;                  // the member's name, "m_BottomDiameter"
    const char* label;                 // form label, "底部直径(m)"; "" for a member without a field
    double DesignRecord::*number;      // the member when it is a double, else nullptr
    int DesignRecord::*integer;        // the member when it is an int, else nullptr
};

// Every double and int member of the record, in declared order.
std::span<const RecordField> RecordFields();

// The field of that member or member name (as a user types it), or nullptr.
// Code names a member by its pointer, &DesignRecord::m_BottomDiameter, never by its name.
const RecordField* FindRecordField(double DesignRecord::*member);
const RecordField* FindRecordField(int DesignRecord::*member);
const RecordField* FindRecordField(std::string_view name);

}  // namespace corvex
