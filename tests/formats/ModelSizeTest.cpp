// The model-size limits: every standard size and anything within half of one passes; a design
// whose model would be absurdly large is refused, naming the fields, before any file is written.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "generate/Generation.h"
#include "formats/ModelSize.h"
#include "run/Run.h"
#include "sizes/StandardSizes.h"

namespace corvex {
namespace {

using R = DesignRecord;

constexpr const char* kTooLarge = "计算模型过大";

// The bound against a station table counted by hand: three stations 1 m apart on a 10 m radius
// with 24 pairs (median segment 1 m, rows 2 m, a sector 2.62 m wide: two parts and the gap).
TEST(ModelSize, BoundsAHandCountedGrid) {
    const ModelSize size = BoundModelSize("1   0.000   0.300   10.000\r\n"
                                          "2   1.000   0.300   10.000\r\n"
                                          "3   2.000   0.300   10.000\r\n",
                                          24);
    EXPECT_EQ(size.stations, 3);
    EXPECT_EQ(size.elementsAround, 24 * 3);
    EXPECT_EQ(size.shellNodes, 5 * 2 * 24 * 3);
    // Fewer pairs than the resolution asks for: at least 72 around.
    EXPECT_EQ(BoundModelSize("1 0 0.3 10\n2 1 0.3 10\n", 3).elementsAround, 3 * 24);
    // No grid at all: beyond every limit.
    EXPECT_GT(BoundModelSize("1 0 0.3 10\n2 0 0.3 10\n", 24).elementsAround, kElementsAroundLimit);
    EXPECT_GT(BoundModelSize("1 0 0.3 10\n2 1 0.3 10\n", 1e300).shellNodes, kShellNodeLimit);
}

// Each field that sets the model's size, at half and one and a half times its value in every
// standard size, and the four that grow it most together: none is refused as too large (a
// geometry without a solution may still be refused for that).
TEST(ModelSize, StandardSizesAndHalfAgainPass) {
    const double R::*fields[] = {&R::m_FormHeight,   &R::m_TowerHeight,    &R::m_ColumnPairs,
                                 &R::m_BottomDiameter, &R::m_RingBeamHeight, &R::m_InletHeight,
                                 &R::m_ThroatDepth,  &R::m_ThroatDiameter};
    int accepted = 0;
    for (int row = 0; row < kStandardSizeCount; ++row) {
        std::vector<DesignRecord> designs = {test::StandardSize(row)};
        for (const double R::*field : fields) {
            for (const double factor : {0.5, 1.5}) {
                DesignRecord r = test::StandardSize(row);
                r.*const_cast<double R::*>(field) *= factor;
                designs.push_back(r);
            }
        }
        DesignRecord most = test::StandardSize(row);
        most.m_FormHeight *= 0.5;
        most.m_TowerHeight *= 1.5;
        most.m_ColumnPairs *= 1.5;
        most.m_BottomDiameter *= 1.5;
        designs.push_back(most);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const Result<GeneratedTexts> texts = GenerateTexts(designs[i]);
            if (i == 0) {
                EXPECT_TRUE(texts) << kSprayAreas[row] << ": " << texts.error();
            }
            if (texts) {
                ++accepted;
            } else {
                EXPECT_EQ(texts.error().find(kTooLarge), std::string::npos)
                    << kSprayAreas[row] << " m², case " << i << ": " << texts.error();
            }
        }
    }
    EXPECT_GT(accepted, kStandardSizeCount * 10);  // the scaled designs mostly have a geometry
}

// Absurd models are refused before any file is written, naming the fields to change.
TEST(ModelSize, AbsurdModelsAreRefusedBeforeAnyFile) {
    const struct {
        const char* name;
        void (*change)(DesignRecord&);
        std::vector<const char*> says;
    } cases[] = {
        // The march's first rise of 0.3 m keeps the station count of any accepted geometry far
        // below the station limit. More than 1000 pairs (a ring of thousands of elements) are
        // refused by the pairs' range, and pairs that crowd their sectors by the column checks,
        // before the model's size is looked at (DesignCheckTest); the least formwork on the
        // largest tower with 140 pairs still makes a million nodes.
        {"a million nodes",
         [](R& r) {
             r = test::StandardSize(kStandardSizeCount - 1);
             r.m_FormHeight = 0.1;
             r.m_ColumnPairs = 140;
         },
         {"个节点，超过 1000000 个", "“模板高度(m)”", "“斜支柱对数”"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        DesignRecord record;
        c.change(record);
        const DesignRecord before = record;
        RunOptions options;
        options.outputDir = dir.path();
        options.runStages = false;
        const RunOutcome outcome = RunTower(record, options);
        EXPECT_EQ(outcome.status, RunStatus::Refused);
        EXPECT_NE(outcome.message.find(kTooLarge), std::string::npos) << outcome.message;
        for (const char* text : c.says)
            EXPECT_NE(outcome.message.find(text), std::string::npos) << outcome.message;
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        EXPECT_EQ(record.m_StationCount, before.m_StationCount);
    }
}

}  // namespace
}  // namespace corvex
