// The keys of Assess.txt's `key = value` lines: the stages write the first part, the result
// writer the solver's figures and the earthquake's, the design and the report read them. Each
// key is spelled here once; a numbered key (the n-th mode, a load case) comes from a function.
#pragma once

#include <string>

namespace corvex::assess {

// The stages: the wind direction between two column pairs (degrees from +x).
inline constexpr const char* kWindMidDirection = "wind_mid_direction_deg";

// The solve: the ground's reaction total of a load case, `axis` x, y, z (kN) or my, the moment
// about the y axis (kN·m).
inline std::string Reaction(const std::string& caseKey, const char* axis) { return "reaction_" + caseKey + "_" + axis; }
// The n-th (1, 2, …) buckling factor, the part its mode moves most (shell, column, foundation)
// and the n-th natural frequency (Hz).
inline std::string BucklingFactor(int n) { return "buckling_factor_" + std::to_string(n); }
inline std::string BucklingModePart(int n) { return "buckling_mode_" + std::to_string(n) + "_part"; }
inline std::string Frequency(int n) { return "frequency_" + std::to_string(n); }
// The frequencies Assess.txt lists, at most.
inline constexpr int kListedFrequencies = 10;
// The modes, with or without the earthquake: the model's mass (t) and the n-th mode's figure:
// frequency (Hz), gamma_x / gamma_z (the participation factor Γ along x and z, kg^0.5 with the
// mode normalised to a unit modal mass).
inline constexpr const char* kModalTotalMass = "modal_total_mass";
inline std::string Mode(int n, const char* figure) { return "mode_" + std::to_string(n) + "_" + figure; }

// The earthquake. Directions: _x along x (through a column pair), _mid midway between two pairs,
// _z vertical.
inline constexpr const char* kSeismicIntensity = "seismic_intensity";
inline constexpr const char* kSeismicAlphaMax = "seismic_alpha_max";
inline constexpr const char* kSeismicTg = "seismic_Tg";
inline constexpr const char* kSeismicModes = "seismic_modes";
inline constexpr const char* kSeismicMassRatioX = "seismic_mass_ratio_x";
inline constexpr const char* kSeismicMassRatioMid = "seismic_mass_ratio_mid";
inline constexpr const char* kSeismicMassRatioZ = "seismic_mass_ratio_z";
inline constexpr const char* kSeismicMissingMassX = "seismic_missing_mass_x";
inline constexpr const char* kSeismicMissingMassMid = "seismic_missing_mass_mid";
inline constexpr const char* kSeismicMissingMassZ = "seismic_missing_mass_z";
inline constexpr const char* kSeismicResidualAlpha = "seismic_residual_alpha";
inline constexpr const char* kSeismicResidualAlphaV = "seismic_residual_alpha_v";
inline constexpr const char* kSeismicMidDirection = "seismic_mid_direction_deg";
inline constexpr const char* kSeismicBaseShearX = "seismic_base_shear_x";
inline constexpr const char* kSeismicBaseShearMid = "seismic_base_shear_mid";
inline constexpr const char* kSeismicResidualBaseShearX = "seismic_residual_base_shear_x";
inline constexpr const char* kSeismicResidualBaseShearMid = "seismic_residual_base_shear_mid";
inline constexpr const char* kSeismicBaseMomentX = "seismic_base_moment_y";  // about y, the ground along x
inline constexpr const char* kSeismicBaseMomentMid = "seismic_base_moment_mid";
inline constexpr const char* kSeismicMainPeriodX = "seismic_period_main_x";
inline constexpr const char* kSeismicMainPeriodMid = "seismic_period_main_mid";
inline constexpr const char* kSeismicAlphaVMax = "seismic_alpha_v_max";
inline constexpr const char* kSeismicBaseForceZ = "seismic_base_force_z";
inline constexpr const char* kSeismicResidualBaseForceZ = "seismic_residual_base_force_z";
// The n-th mode's figure of the earthquake: period (s), mass_x / mass_mid / mass_z (the effective mass Γ², t), alpha /
// alpha_v (the spectra's influence coefficients at its period).
inline std::string SeismicMode(int n, const char* figure) {
    return "seismic_mode_" + std::to_string(n) + "_" + figure;
}

}  // namespace corvex::assess
