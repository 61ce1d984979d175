// The station march along the meridian and the rows of Input1.Data.
#include "generate/StationTable.h"

#include <cmath>

#include "generate/FixedText.h"

namespace corvex {

namespace {

constexpr double kE = 2.71828182;

double Thickness(const DesignRecord& record, double x) {
    return record.m_MinThickness + (record.m_MaxThickness - record.m_MinThickness) * std::pow(kE, x);
}

class Writer {
public:
    Writer(std::string& out, std::vector<StationRow>* rows) : out_(out), written_(rows) {}
    void Row(int number, double z, double t, double r) {
        if (firstNonFinite_ == 0 && !(std::isfinite(z) && std::isfinite(t) && std::isfinite(r))) {
            firstNonFinite_ = rows_ + 1;
            thicknessNonFinite_ = std::isfinite(z) && std::isfinite(r);
        }
        AppendInteger(out_, number);
        out_ += "   ";
        AppendFixed3(out_, z);
        out_ += "   ";
        AppendFixed3(out_, t);
        out_ += "   ";
        AppendFixed3(out_, r);
        out_ += "\r\n";
        if (written_)
            written_->push_back({number, WrittenFixed3(z), WrittenFixed3(t), WrittenFixed3(r)});
        ++rows_;
    }
    int rows() const { return rows_; }
    int firstNonFinite() const { return firstNonFinite_; }
    bool thicknessNonFinite() const { return thicknessNonFinite_; }

private:
    std::string& out_;
    std::vector<StationRow>* written_;
    int rows_ = 0;
    int firstNonFinite_ = 0;
    bool thicknessNonFinite_ = false;
};

struct Station {
    double z;
    double r;
};

}  // namespace

double LowerThickness(const DesignRecord& record, double z) {
    return Thickness(record,
                     (z - record.m_InletHeight) * record.m_ThicknessExponent / record.m_ThroatDiameter * (-2));
}

double UpperThickness(const DesignRecord& record, double z) {
    return Thickness(record,
                     (record.m_TowerHeight - z) * record.m_ThicknessExponent / record.m_ThroatDiameter * (-2));
}

std::string StationTableText(DesignRecord& record, const ShellMeridian& meridian,
                             MarchReport* report, std::vector<StationRow>* rows) {
    std::string text;
    if (rows) rows->clear();
    Writer writer(text, rows);
    bool capped = false;
    std::int64_t searchSteps = 0;
    const double throatHeight = meridian.throatHeight;

    // The next station one chord along the branch, and whether its search met the cap.
    auto next = [&](const Station& previous, double chord, const MeridianBranch& branch) {
        SearchSteps steps;
        const double z = FindNextStationHeight(previous.r, previous.z, chord, branch.a, branch.b,
                                               branch.c, throatHeight, &steps);
        capped = capped || steps.capped;
        searchSteps += steps.steps;
        return Station{z, BranchRadius(branch, throatHeight, z)};
    };

    // Rows 1 and 2: the ring beam and the station one ring-beam height above it.
    Station previous{record.m_InletHeight, meridian.ringBeamRadius};
    writer.Row(1, previous.z, record.m_MaxThickness, previous.r);
    previous = next(previous, record.m_RingBeamHeight, meridian.lowerBranch);
    writer.Row(2, previous.z, record.m_MaxThickness, previous.r);

    // Each march writes the thickness of its law at the previous station's height.
    struct March {
        const MeridianBranch& branch;
        double (*thickness)(const DesignRecord&, double);
        double below;  // candidates at or above this height end the march
    };
    const March marches[] = {
        {meridian.lowerBranch, LowerThickness, record.m_TowerHeight - record.m_ThroatDepth},
        {meridian.upperBranch, UpperThickness, record.m_TowerHeight},
    };
    for (const March& march : marches) {
        Station candidate = next(previous, record.m_FormHeight, march.branch);
        double thickness = march.thickness(record, previous.z);
        while (candidate.z < march.below && !capped && writer.rows() < kStationRowCap) {
            writer.Row(record.m_StationCount, candidate.z, thickness, candidate.r);
            previous = candidate;
            candidate = next(previous, record.m_FormHeight, march.branch);
            thickness = march.thickness(record, previous.z);
            ++record.m_StationCount;
        }
    }
    if (writer.rows() >= kStationRowCap) capped = true;
    if (report)
        *report = {capped, writer.rows(), writer.firstNonFinite(), writer.thicknessNonFinite(),
                   searchSteps};
    return text;
}

}  // namespace corvex
