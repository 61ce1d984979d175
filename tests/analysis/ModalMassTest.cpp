// The model's mass by node, from the deck as the stages write it, and each mode's share of it,
// against masses worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TestSupport.h"
#include "analysis/ModalMass.h"

namespace corvex {
namespace {

// A flat eight-node shell 2 × 3 m, 0.2 m thick (3000 kg at 2500 kg/m³); a straight beam 4 m long
// of 0.5 × 0.4 m (2000 kg); a round beam 2 m long of 0.6 m diameter (π·0.09·2·2500 = 1413.717 kg);
// a massless beam and a spring, which carry nothing.
constexpr const char* kDeck =
    "*NODE, NSET=NALL\n"
    "1, 0, 0, 0\n2, 2, 0, 0\n3, 2, 3, 0\n4, 0, 3, 0\n5, 1, 0, 0\n6, 2, 1.5, 0\n7, 1, 3, 0\n8, 0, 1.5, 0\n"
    "11, 0, 0, 5\n12, 2, 0, 5\n13, 4, 0, 5\n"
    "21, 0, 0, 8\n22, 0, 0, 9\n23, 0, 0, 10\n"
    "31, 4, 0, 5\n32, 4, 0, 6\n33, 4, 0, 7\n"
    "41, 9, 9, 9\n"
    "*ELEMENT, TYPE=S8R, ELSET=SHELL\n1, 1, 2, 3, 4, 5, 6, 7, 8\n"
    "*ELEMENT, TYPE=B32R, ELSET=BEAMS\n2, 11, 12, 13\n3, 21, 22, 23\n"
    "*ELEMENT, TYPE=B32R, ELSET=STUB\n4, 31, 32, 33\n"
    "*ELEMENT, TYPE=SPRING2, ELSET=SOIL\n5, 33, 41\n"
    "*ELSET, ELSET=SHELLALL\nSHELL\n"
    "*ELSET, ELSET=B2\n2\n*ELSET, ELSET=B3\n3\n"
    "*MATERIAL, NAME=CONCRETE\n*ELASTIC\n3e10, 0.2\n*DENSITY\n2500.\n"
    "*MATERIAL, NAME=MASSLESS\n*ELASTIC\n3e10, 0.2\n*DENSITY\n0.\n"
    "*SHELL SECTION, ELSET=SHELLALL, MATERIAL=CONCRETE, NODAL THICKNESS\n0.2\n"
    "*NODAL THICKNESS\n1, 0.2\n2, 0.2\n3, 0.2\n4, 0.2\n5, 0.2\n6, 0.2\n7, 0.2\n8, 0.2\n"
    "*BEAM SECTION, ELSET=B2, MATERIAL=CONCRETE, SECTION=RECT\n0.5, 0.4\n0., 1., 0.\n"
    "*BEAM SECTION, ELSET=B3, MATERIAL=CONCRETE, SECTION=CIRC\n0.6, 0.6\n1., 0., 0.\n"
    "*BEAM SECTION, ELSET=STUB, MATERIAL=MASSLESS, SECTION=RECT\n3., 3.\n1., 0., 0.\n";

TEST(ModalMass, EachNodeHoldsItsShareOfTheConsistentMass) {
    test::ScratchDir dir;
    test::WriteFile(dir / "Tower_Geom.inp", kDeck);
    const auto model = ReadDeckModel(dir / "Tower_Geom.inp");
    ASSERT_TRUE(model) << model.error();
    const auto masses = NodalMassesOf(*model);
    ASSERT_TRUE(masses) << masses.error();
    const double round = std::numbers::pi * 0.09 * 2 * 2500;
    EXPECT_NEAR(masses->total, 3000 + 2000 + round, 1e-9 * masses->total);
    // The eight-node shell's row sums: -1/12 of its mass at each corner, 1/3 at each mid-side.
    // The three-node beam's: 1/6 at each end, 2/3 in the middle.
    const struct {
        int node;
        double mass;
    } shares[] = {{1, -250},  {3, -250},         {5, 1000},           {8, 1000},      {11, 2000.0 / 6},
                  {12, 2000.0 * 2 / 3}, {13, 2000.0 / 6}, {22, round * 2 / 3}, {31, 0}, {33, 0}, {41, 0}};
    for (const auto& s : shares) EXPECT_NEAR(masses->mass.at(s.node), s.mass, 1e-9 * masses->total) << "node " << s.node;
}

TEST(ModalMass, AnElementWithoutItsDataIsRefused) {
    const struct {
        std::string from, to;
        const char* says;
    } cases[] = {
        {"8, 0.2\n*BEAM", "*BEAM", "壳单元 1 的节点没有厚度"},
        {"SECTION=CIRC\n0.6, 0.6", "SECTION=PIPE\n0.6, 0.6", "梁单元 3 的截面类型 PIPE 无法计算质量"},
    };
    for (const auto& c : cases) {
        std::string deck = kDeck;
        deck.replace(deck.find(c.from), c.from.size(), c.to);
        test::ScratchDir dir;
        test::WriteFile(dir / "Tower_Geom.inp", deck);
        const auto model = ReadDeckModel(dir / "Tower_Geom.inp");
        ASSERT_TRUE(model) << model.error();
        const auto masses = NodalMassesOf(*model);
        ASSERT_FALSE(masses) << c.says;
        EXPECT_NE(masses.error().find(c.says), std::string::npos) << masses.error();
    }
}

// A rigid translation normalised to a unit modal mass (φ = 1/√M) moves the whole mass M in its
// direction and none in the others; a motion of two halves against each other moves none.
TEST(ModalMass, ARigidTranslationCarriesTheWholeMass) {
    NodalMasses masses;
    masses.mass = {0, 100, 300, 600, 0};
    masses.total = 1000;
    FrdBlock rigid, opposed;
    rigid.value = 0.5;
    for (FrdBlock* b : {&rigid, &opposed}) {
        b->values.assign(5, {});
        b->present.assign(5, true);
    }
    for (std::size_t n = 1; n < 5; ++n) rigid.values[n] = {0, 1 / std::sqrt(1000.0), 0, 0, 0, 0};
    opposed.values[1] = {0, 0, 3, 0, 0, 0};
    opposed.values[2] = {0, 0, 1, 0, 0, 0};
    opposed.values[3] = {0, 0, -1, 0, 0, 0};
    const auto shares = ModeSharesOf(masses, {rigid, opposed});
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].frequency, 0.5);
    EXPECT_NEAR(shares[0].effectiveMass[1], 1000, 1e-9);
    EXPECT_EQ(shares[0].effectiveMass[0], 0);
    EXPECT_NEAR(shares[1].participation[2], 0, 1e-12);
}

}  // namespace
}  // namespace corvex
