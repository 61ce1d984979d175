#include "run/DesignWarnings.h"

#include "design/Seismic.h"
#include "generate/DesignCheck.h"
#include "generate/Generation.h"

namespace corvex {

std::vector<std::string> DesignWarnings(const DesignRecord& record, const design::DesignBasis& basis) {
    std::vector<std::string> warnings;
    DesignRecord copy = record;
    const Result<GeneratedTexts> texts = GenerateTexts(copy);
    if (!texts) return warnings;
    // The seismic detailing's least inclination: the design's check of it fails alike, on the
    // analysed model's columns.
    const design::BasisRow* least = basis.Find("seismic_column_min_inclination");
    if (least && design::SeismicInputOf(basis))
        if (auto steep = SteepColumnsWarning(copy, texts->columns, texts->meridian.ringBeamRadius, least->value,
                                              "设计依据 " + least->key + "“" + least->name + "”"))
            warnings.push_back(*steep + "该值为抗震构造的建议（不宜小于），计算照常进行，"
                                        "Checks.csv 与计算书将把这一项抗震构造列为不满足。");
    return warnings;
}

}  // namespace corvex
