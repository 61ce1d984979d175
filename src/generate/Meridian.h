// The shell meridian: two hyperbola branches meeting at the throat, from the ring beam to the top.
#pragma once

#include "generate/DataFileAngles.h"
#include "generate/Searches.h"
#include "record/DesignRecord.h"

namespace corvex {

// One branch (r - c)^2/a^2 - (z - throatHeight)^2/b^2 = 1, r > c.
struct MeridianBranch {
    double a = 0;  // real semi-axis, m
    double b = 0;  // imaginary semi-axis, m
    double c = 0;  // radial distance of the centre from the tower axis, m
};

struct ShellMeridian {
    double ringBeamRadius = 0;  // shell radius at the ring beam, the top of the air inlet
    double throatHeight = 0;
    double throatRadius = 0;
    MeridianBranch lowerBranch;  // ring beam up to the throat
    MeridianBranch upperBranch;  // throat up to the tower top
};

// How the two semi-axis searches of one meridian ended.
struct MeridianSearchSteps {
    SearchSteps lower;
    SearchSteps upper;
};

// The shell radius at the ring beam: the bottom diameter's cone taken up to the inlet height.
double RingBeamRadius(const DesignRecord& record);

// The meridian of the record, each quantity after those it depends on.
ShellMeridian ComputeShellMeridian(const DesignRecord& record, MeridianSearchSteps* steps = nullptr);

// The same in two parts, so that the upper search can be checked before it runs: the ring beam,
// the throat and the lower branch; then the upper branch of the lower branch's throat curvature.
ShellMeridian ComputeLowerMeridian(const DesignRecord& record, SearchSteps* lowerSteps = nullptr);
void AddUpperBranch(const DesignRecord& record, ShellMeridian& meridian,
                    SearchSteps* upperSteps = nullptr);

inline double BranchRadius(const MeridianBranch& branch, double throatHeight, double z) {
    return BranchRadius(branch.a, branch.b, branch.c, throatHeight, z);
}

}  // namespace corvex
