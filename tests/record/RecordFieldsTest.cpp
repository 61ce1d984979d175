// The member table: every double and int member once, found by name and by member.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "record/RecordFields.h"

namespace corvex {
namespace {

TEST(RecordFields, CoversEveryMemberOnceWithItsDefault) {
    std::size_t numbers = 0, integers = 0;
    std::set<std::string> names;
    std::size_t labelled = 0;
    const DesignRecord record;
    for (const RecordField& field : RecordFields()) {
        EXPECT_NE(field.number == nullptr, field.integer == nullptr) << field.name;
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        EXPECT_EQ(field.number ? FindRecordField(field.number) : FindRecordField(field.integer), &field)
            << field.name;
        if (*field.label != '\0') ++labelled;
        (field.number ? numbers : integers) += 1;
    }
    EXPECT_EQ(numbers, 36u);
    EXPECT_EQ(integers, 4u);
    EXPECT_EQ(labelled, 35u);  // the edit fields of the form
    EXPECT_EQ(record.*FindRecordField("m_BottomDiameter")->number, 28.7);
    EXPECT_EQ(record.*FindRecordField("m_StationCount")->integer, 3);
}

TEST(RecordFields, LookUp) {
    const struct {
        const char* name;
        const char* label;
    } cases[] = {{"m_ColumnPairs", "斜支柱对数"},
                 {"m_UpperHalfSpacing", "斜支柱与下环梁上交点距离之半(m)"},
                 {"m_SoilModulusH", "水平弹性模量"},
                 {"m_FootingCover", "保护层厚度(mm)"}};
    for (const auto& c : cases) {
        const RecordField* byName = FindRecordField(c.name);
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_STREQ(byName->label, c.label);
    }
    EXPECT_EQ(FindRecordField("m_Nothing"), nullptr);
    EXPECT_EQ(FindRecordField("BottomDiameter"), nullptr);
}

}  // namespace
}  // namespace corvex
