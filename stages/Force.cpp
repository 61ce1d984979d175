// Force.dll: the load cases from the station table and the load data, one deck part per case.
#include <cmath>

#include "base/Angles.h"
#include "common/Formats.h"
#include "common/Loads.h"
#include "common/StageRun.h"
#include "common/TowerMesh.h"

namespace corvex::stages {
namespace {

bool Force(StageLog& log) {
    Result<std::vector<Station>> stations = ReadStationTable();
    if (!stations) return log.Error(stations.error()), false;
    Result<LoadData> loads = ReadLoadData();
    if (!loads) return log.Error(loads.error()), false;
    const LoadData& ld = *loads;
    const std::vector<Station>& st = *stations;
    if (Status e = CheckSegmentCount(kLoadFile, ld.segments, st); !e) return log.Error(e.error()), false;
    Result<StageBasis> basisRead = ReadStageBasis();
    if (!basisRead) return log.Error(basisRead.error()), false;
    const StageBasis& basis = *basisRead;
    const ShellGrid g = BuildShellGrid(st, int(ld.columnPairs), ld.pairTopAngle, basis.ringBeamWidth);
    const int n = int(g.corner.size());
    const std::string stamp = StampLine({kStationFile, kLoadFile, kBasisFile});

    OutputFile self(kSelfWeightPart);
    self << stamp << "** Self-weight of the whole structure.\n*CLOAD, OP=NEW\n*DLOAD, OP=NEW\nSTRUCTURE, GRAV, " << kGravity
         << ", 0., 0., -1.\n";

    bool exact = true;
    WindInput w{ld.terrainFactor, ld.interference, ld.windPressure, TerrainOf(ld.terrainFactor, &exact)};
    if (!exact)
        log.Info("地面粗糙度系数 " + Fixed(ld.terrainFactor, 3) + " 不是 1.6、1.9、2.3 之一, 按最接近的 " +
                 TerrainName(w.terrain) + " 类取风压高度变化系数");
    auto windPart = [&](OutputFile& f, const char* title) {
        f << stamp << title
          << "** Net pressure on each shell element, the external pressure beta*C*muz*Cp*w0 less\n"
             "** the internal suction beta*muz*(-0.5)*w0, on the mid-surface along its normal, as\n"
             "** forces on the shell's nodes (N, x, y, z), each element's pressure integrated with its\n"
             "** shape functions. A shell pressure would act on the inner face of the expanded shell,\n"
             "** whose normal leans from the mid-surface's where the wall thickens.\n"
             "*DLOAD, OP=NEW\n*CLOAD, OP=NEW\n";
        for (const auto& [node, force] : WindNodalForces(g, w))
            f << node << ", 1, " << force.x << '\n' << node << ", 2, " << force.y << '\n' << node << ", 3, " << force.z << '\n';
    };
    OutputFile wind(kWindPart);
    windPart(wind, "** Wind from +x, on the axis of column pair 0.\n");
    // Midway between two pairs: the grid is symmetric about the plane half a pair's angle from
    // +x as about the x-z plane, so the load turns and the mesh stays.
    w.direction = WindMidDirection(int(ld.columnPairs));
    OutputFile windMid(kWindMidPart);
    windPart(windMid, ("** Wind midway between column pairs 0 and 1: the windward meridian at " +
                       Fixed(Degrees(w.direction), 6) + " degrees from +x.\n").c_str());

    // A node's temperature: the stress-free mid-surface and the gradient along the outward
    // normal (K/m), the difference between the outer and the inner face over the thickness.
    auto temperature = [](OutputFile& f, int id, double outerMinusInner, double t) {
        f << id << ", " << kStressFreeTemperature << ", " << outerMinusInner / t << '\n';
    };
    OutputFile winter(kWinterPart);
    winter << stamp
           << "** Winter: the shell above the fill top, steady heat flow from the inside air through the\n"
              "** wall to the outside air at the extreme minimum; the inner face warmer.\n*DLOAD, OP=NEW\n"
              "*CLOAD, OP=NEW\n";
    int loaded = 0;
    double throatDifference = 0, throatRadius = 0;
    for (std::size_t k = 0; k < g.rings.size(); ++k) {
        const ShellRing& ring = g.rings[k];
        // The lowest ring carries the column tops, whose temperature would also reach the
        // columns (read as a gradient across the beam): it stays at the stress-free temperature
        // even when the fill top lies below it.
        if (ring.z < ld.fillTop || k == 0) continue;
        if (loaded == 0) winter << "*TEMPERATURE\n";
        const double dt = WinterWallDifference(basis.winterInsideAir, ld.minTemperature, basis, ring.t);
        if (throatRadius == 0 || ring.r < throatRadius) throatRadius = ring.r, throatDifference = dt;
        for (int j = 0; j < n; ++j) temperature(winter, ring.firstCorner + j, -dt, ring.t);
        if (ring.firstMid)
            for (int j = 0; j < n; ++j) temperature(winter, ring.firstMid + j, -dt, ring.t);
        ++loaded;
    }
    if (loaded == 0) log.Info("淋水装置顶部高于塔顶, 冬季温度工况没有受温度作用的壳体");

    // Sunshine over the whole height, every node above the lowest ring written (zero on the
    // shaded half), so nothing of the winter case stays.
    const double sun = Radians(basis.sunAzimuth);
    OutputFile sunshine(kSunshinePart);
    sunshine << stamp
             << "** Sunshine: the outer face warmer by dT0*cos(theta - sun azimuth) on the half facing the\n"
                "** sun, no difference on the other half; the whole shell above the lowest ring.\n"
                "*DLOAD, OP=NEW\n*CLOAD, OP=NEW\n*TEMPERATURE\n";
    for (std::size_t k = 1; k < g.rings.size(); ++k) {
        const ShellRing& ring = g.rings[k];
        for (int j = 0; j < n; ++j)
            temperature(sunshine, ring.firstCorner + j, SunshineWallDifference(ld.wallTempDiff, g.corner[j], sun), ring.t);
        if (ring.firstMid)
            for (int j = 0; j < n; ++j)
                temperature(sunshine, ring.firstMid + j, SunshineWallDifference(ld.wallTempDiff, g.mid[j], sun), ring.t);
    }

    if (Status committed = CommitFiles({&self, &wind, &windMid, &winter, &sunshine}); !committed) {
        log.Error(committed.error());
        return false;
    }
    log.Info(std::string("写出 ") + kSelfWeightPart + "、" + kWindPart + "、" + kWindMidPart + "、" + kWinterPart + "、" +
             kSunshinePart + ": 地面粗糙度 " + TerrainName(w.terrain) + " 类, 冬季受温度作用的节点环 " +
             std::to_string(loaded) + " 个" +
             (loaded ? ", 喉部壁面温差 " + Fixed(throatDifference, 2) + " K" : std::string()));
    return true;
}

}  // namespace
}  // namespace corvex::stages

extern "C" __attribute__((visibility("default"))) void FORCE() {
    using namespace corvex::stages;
    RunStage("Force", false, corvex::kForceOutputs, Force);
}
