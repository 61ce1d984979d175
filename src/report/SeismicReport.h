// The report's section on the earthquake: the site and the action, the spectrum with the tower's
// periods on it, the modes, the base shear and moment against the wind's, and the seismic checks.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "design/DesignBasis.h"
#include "design/Seismic.h"
#include "report/PageLayout.h"
#include "report/ReportData.h"

namespace corvex::report {

// One natural mode as the section's table gives it.
struct SeismicMode {
    int number = 0;
    double frequency = 0, period = 0;  // Hz, s
    double alpha = 0;                  // the spectrum's influence coefficient at the period
    // From the mode's shape and the model's own mass, where the folder has both: the
    // participation factor Γ (kg^0.5 with a unit modal mass) and the effective mass Γ² (kg), in x
    // and z.
    std::optional<double> participationX, massX, participationZ, massZ;
};
struct SeismicModes {
    std::vector<SeismicMode> modes;
    double totalMass = 0;  // kg, the model's whole mass; 0 when the shares could not be taken
};

// The modes of the solve: each mode's period, influence coefficient, participation factors and
// effective masses as the response spectrum wrote them into Assess.txt, else the frequencies
// Assess.txt lists.
SeismicModes SeismicModesOf(const ResultFiles& files, const design::SeismicInput& input);

// The section, numbered `number` ("10"); nothing for a tower without seismic design. `waiver`:
// why the tower may go without the seismic check, where it may.
void SeismicSection(PageWriter& w, const ResultFiles& files, const design::DesignBasis& basis,
                    const std::optional<std::string>& waiver, const QString& number);

}  // namespace corvex::report
