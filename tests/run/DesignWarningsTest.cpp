// What a design run tells before it starts: a seismic design whose columns stand steeper in their
// pair's plane than the design basis's least inclination, and nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "design/DesignBasis.h"
#include "run/DesignWarnings.h"

namespace corvex {
namespace {

TEST(DesignWarnings, SteepColumnsOfASeismicDesignOnly) {
    const struct {
        const char* what;
        double pairs;  // 36 pairs stand at 8.775°, the defaults' 24 at 15.656°
        std::function<void(design::DesignBasis&)> basis;
        bool warned;
    } cases[] = {
        {"steep columns, 7 度", 36, [](design::DesignBasis&) {}, true},
        {"the defaults", 24, [](design::DesignBasis&) {}, false},
        {"no seismic design", 36, [](design::DesignBasis& b) { EXPECT_TRUE(design::SetBasisValue(b, "seismic_intensity", 0, "测试")); },
         false},
        {"a lower limit", 36,
         [](design::DesignBasis& b) { EXPECT_TRUE(design::SetBasisValue(b, "seismic_column_min_inclination", 8.5, "测试")); }, false},
        {"a refused design", 2, [](design::DesignBasis&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignRecord record;
        record.m_ColumnPairs = c.pairs;
        design::DesignBasis basis = design::DefaultDesignBasis();
        c.basis(basis);
        const std::vector<std::string> warnings = DesignWarnings(record, basis);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (!c.warned) continue;
        // The design basis's row by its key and name, the angle, and that the run goes on.
        for (const char* says : {"seismic_column_min_inclination“抗震构造：斜支柱在支柱对平面内的最小倾角（自竖直线量起）”的 11°",
                                 "8.775°", "计算照常进行"})
            EXPECT_NE(warnings[0].find(says), std::string::npos) << says << "\n" << warnings[0];
    }
}

}  // namespace
}  // namespace corvex
