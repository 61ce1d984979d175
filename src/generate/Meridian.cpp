// The shell meridian from the record: ring-beam radius, semi-axes, centre offsets, throat.
#include "generate/Meridian.h"

#include <cmath>

namespace corvex {

double RingBeamRadius(const DesignRecord& record) {
    return 0.5 * record.m_BottomDiameter - std::tan(DataFileRadians(record.m_BottomAngle)) * record.m_InletHeight;
}

namespace {

// The imaginary semi-axis of the lower branch for its real semi-axis a.
double LowerSemiAxisB(const DesignRecord& record, double ringBeamRadius, double a) {
    // v is the ring beam's height relative to the throat, negative for a real tower.
    const double v = record.m_InletHeight - record.m_TowerHeight + record.m_ThroatDepth;
    double x = v * (a * a);
    x = x / std::tan(DataFileRadians(record.m_BottomAngle));
    x = x / ((ringBeamRadius - 0.5 * record.m_ThroatDiameter) + a);
    return std::sqrt(-x);
}

}  // namespace

ShellMeridian ComputeLowerMeridian(const DesignRecord& record, SearchSteps* lowerSteps) {
    ShellMeridian m;
    m.ringBeamRadius = RingBeamRadius(record);
    const double lowerA = FindLowerSemiAxis(m.ringBeamRadius, record.m_InletHeight,
                                            record.m_ThroatDiameter, record.m_ThroatDepth,
                                            record.m_BottomAngle, record.m_TowerHeight, lowerSteps);
    const double lowerB = LowerSemiAxisB(record, m.ringBeamRadius, lowerA);
    m.throatRadius = 0.5 * record.m_ThroatDiameter;
    m.lowerBranch = {lowerA, lowerB, m.throatRadius - lowerA};
    m.throatHeight = record.m_TowerHeight - record.m_ThroatDepth;
    return m;
}

void AddUpperBranch(const DesignRecord& record, ShellMeridian& m, SearchSteps* upperSteps) {
    const double lowerA = m.lowerBranch.a;
    const double lowerB = m.lowerBranch.b;
    // The same curvature a/b^2 at the throat as the lower branch.
    const double upperA =
        FindUpperSemiAxis(lowerA, lowerB, record.m_ThroatDepth, record.m_TopAngle, upperSteps);
    const double upperB = std::sqrt(upperA * lowerB * lowerB / lowerA);
    m.upperBranch = {upperA, upperB, m.throatRadius - upperA};
}

ShellMeridian ComputeShellMeridian(const DesignRecord& record, MeridianSearchSteps* steps) {
    MeridianSearchSteps found;
    ShellMeridian m = ComputeLowerMeridian(record, &found.lower);
    AddUpperBranch(record, m, &found.upper);
    if (steps) *steps = found;
    return m;
}

}  // namespace corvex
