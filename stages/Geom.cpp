// Geom.dll: the model of the tower from the station table and the column data, Tower_Geom.inp.
#include <cmath>
#include <map>
#include <string>

#include "common/Formats.h"
#include "common/GeomDeck.h"
#include "common/Loads.h"
#include "common/StageRun.h"
#include "common/TowerMesh.h"

namespace corvex::stages {
namespace {

bool Geom(StageLog& log) {
    Result<std::vector<Station>> stations = ReadStationTable();
    if (!stations) return log.Error(stations.error()), false;
    Result<ColumnData> columns = ReadColumnData();
    if (!columns) return log.Error(columns.error()), false;
    const ColumnData& cd = *columns;
    const std::vector<Station>& st = *stations;
    if (Status e = CheckSegmentCount(kColumnFile, cd.segments, st); !e) return log.Error(e.error()), false;
    if (cd.footingMidLevel >= st.front().z || cd.nodeLevel >= st.front().z) {
        log.Error(std::string(kColumnFile) + " 中的节点标高或环基中面标高不低于下环梁");
        return false;
    }

    // The ring beam's width, which the data files do not carry, from the basis file.
    Result<StageBasis> basis = ReadStageBasis();
    if (!basis) return log.Error(basis.error()), false;
    const TowerMesh mesh = BuildTowerMesh(st, cd, kColumnElements, basis->ringBeamWidth);
    const ShellGrid& g = mesh.shell;
    const int n = int(g.corner.size());

    OutputFile f(kGeomPart);
    WriteGeomPart(f, mesh, st, cd);

    if (Status committed = CommitFiles({&f}); !committed) {
        log.Error(committed.error());
        return false;
    }
    log.Info(std::string("写出 ") + kGeomPart + ": 节点 " + std::to_string(mesh.nodes.size()) + " 个, 壳单元 " +
             std::to_string(g.elementCount) + " 个(环向 " + std::to_string(n) + " 个, 子午向 " +
             std::to_string(g.rows.size()) + " 排), 梁单元 " +
             std::to_string(mesh.columns.size() + mesh.foundation.size() + mesh.pedestals.size()) + " 个");
    return true;
}

}  // namespace
}  // namespace corvex::stages

extern "C" __attribute__((visibility("default"))) void GEOM() {
    corvex::stages::RunStage("Geom", true, corvex::kGeomOutputs, corvex::stages::Geom);
}
