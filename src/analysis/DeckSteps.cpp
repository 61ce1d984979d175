// The master deck's steps, read from its keyword lines and the case comments before them.
#include "analysis/DeckSteps.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "base/Text.h"
#include "formats/LoadCases.h"

namespace corvex {

namespace {

using text::Upper;


}  // namespace

std::vector<DeckStep> ReadDeckSteps(const std::filesystem::path& deck) {
    std::ifstream in(deck, std::ios::binary);
    std::vector<DeckStep> steps;
    if (!in) return steps;
    std::string line, caseName;
    bool inStep = false, kindKnown = false;
    bool modesNext = false;  // the line after *BUCKLE or *FREQUENCY: the number of modes first
    while (std::getline(in, line)) {
        line = text::Trimmed(line);
        if (modesNext && !line.empty() && line.compare(0, 2, "**") != 0) {
            modesNext = false;
            if (line[0] != '*') {
                const std::string first = text::Trimmed(line.substr(0, line.find(',')));
                int modes = 0;
                const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), modes);
                if (error == std::errc() && end == first.data() + first.size() && modes > 0) steps.back().modes = modes;
                continue;
            }
        }
        if (line.compare(0, 2, "**") == 0) {
            const std::string comment = text::Trimmed(line.substr(2));
            if (Upper(comment.substr(0, 5)) == "CASE ") caseName = text::Trimmed(comment.substr(5));
            continue;
        }
        if (line.empty() || line[0] != '*') continue;
        const std::string keyword = Upper(text::Trimmed(line.substr(0, line.find(','))));
        if (keyword == "*STEP") {
            DeckStep step;
            step.number = static_cast<int>(steps.size()) + 1;
            step.name = caseName;
            caseName.clear();
            steps.push_back(step);
            inStep = true;
            kindKnown = false;
        } else if (keyword == "*END STEP") {
            inStep = false;
        } else if (inStep && !kindKnown) {
            StepKind kind = StepKind::Other;
            if (keyword == "*STATIC") kind = StepKind::Static;
            else if (keyword == "*BUCKLE") kind = StepKind::Buckle;
            else if (keyword == "*FREQUENCY") kind = StepKind::Frequency;
            if (kind != StepKind::Other) {
                steps.back().kind = kind;
                kindKnown = true;
                modesNext = kind == StepKind::Buckle || kind == StepKind::Frequency;
            }
        }
    }
    // Names for steps without a case comment.
    int statics = 0;
    for (const DeckStep& step : steps) statics += step.kind == StepKind::Static;
    std::vector<std::string> order;
    if (statics == 3)
        for (LoadCase c : kThreeCaseDeck) order.emplace_back(Info(c).key);
    else
        for (const LoadCaseInfo& c : kLoadCases) order.emplace_back(c.key);
    int staticIndex = 0;
    for (DeckStep& step : steps) {
        const int index = step.kind == StepKind::Static ? staticIndex++ : -1;
        if (!step.name.empty()) continue;
        if (step.kind == StepKind::Buckle) step.name = kBuckleKey;
        else if (step.kind == StepKind::Frequency) step.name = kFrequencyKey;
        else if (index >= 0 && index < static_cast<int>(order.size())) step.name = order[static_cast<std::size_t>(index)];
        else step.name = "step" + std::to_string(step.number);
    }
    return steps;
}

}  // namespace corvex
