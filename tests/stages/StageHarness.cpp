// Scratch folders, stage calls through the dynamic loader, solver runs, solver output reading.
#include "StageHarness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace corvex::stagetest {

bool CallStage(const std::string& file, const std::string& entry, std::string* error) {
    return test::CallStage(file, entry, CORVEX_STAGE_DIR, error);
}

void CallAllStages() {
    for (auto [file, entry] : {std::pair{"Geom.dll", "GEOM"}, {"Force.dll", "FORCE"}, {"Assess.dll", "ASSESS"}}) {
        std::string error;
        ASSERT_TRUE(CallStage(file, entry, &error)) << error;
    }
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

void CopyHandMadeData(const fs::path& to) {
    for (const char* f : {"Input1.Data", "Input2.Data", "Input3.Data"})
        fs::copy_file(fs::path(CORVEX_STAGE_TEST_DATA) / f, to / f, fs::copy_options::overwrite_existing);
}

namespace {

// A number of the solver's files; a positive value in a fixed column starts with a space.
double Number(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i <= line.size()) {
        std::size_t j = sep == ' ' ? line.find_first_of(" \t", i) : line.find(sep, i);
        if (j == std::string_view::npos) j = line.size();
        std::string_view part = line.substr(i, j - i);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\r')) part.remove_suffix(1);
        if (sep != ' ' || !part.empty()) out.push_back(part);
        i = j + 1;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

SolverRun RunSolver() {
    const int status = std::system("OMP_NUM_THREADS=2 ccx -i Tower > ccx.out 2>&1");
    SolverRun run = ReadSolverRun("ccx.out");
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

SolverRun ReadSolverRun(const fs::path& output, const fs::path& dat) {
    SolverRun run;
    run.output = ReadText(output);
    const std::vector<std::string> lines = Lines(ReadText(dat));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("total force") == std::string::npos || lines[i].find("GROUND") == std::string::npos)
            continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            auto parts = Split(lines[j], ' ');
            if (parts.size() == 3) {
                run.totals.push_back({Number(parts[0]), Number(parts[1]), Number(parts[2])});
                break;
            }
        }
    }
    return run;
}

std::map<int, std::array<double, 3>> ReadNodes(const fs::path& part) {
    std::map<int, std::array<double, 3>> nodes;
    bool inNodes = false;
    for (const std::string& line : Lines(ReadText(part))) {
        if (line.rfind("*", 0) == 0) {
            inNodes = line.rfind("*NODE,", 0) == 0 || line == "*NODE";
            continue;
        }
        if (!inNodes) continue;
        auto parts = Split(line, ',');
        if (parts.size() == 4)
            nodes[int(Number(parts[0]))] = {Number(parts[1]), Number(parts[2]), Number(parts[3])};
    }
    return nodes;
}

std::vector<std::map<int, std::array<double, 3>>> ReadDisplacements(const fs::path& dat, const std::string& set) {
    std::vector<std::map<int, std::array<double, 3>>> steps;
    bool inBlock = false;
    for (const std::string& line : Lines(ReadText(dat))) {
        if (line.find("displacements") != std::string::npos) {
            inBlock = line.find("set " + set + " ") != std::string::npos;
            if (inBlock) steps.emplace_back();
            continue;
        }
        if (!inBlock) continue;
        auto parts = Split(line, ' ');
        if (parts.empty()) continue;
        if (parts.size() != 4) {
            inBlock = false;
            continue;
        }
        steps.back()[int(Number(parts[0]))] = {Number(parts[1]), Number(parts[2]), Number(parts[3])};
    }
    return steps;
}

std::map<int, std::vector<double>> ReadResultBlock(const fs::path& frd, const std::string& name, int step) {
    std::map<int, std::vector<double>> values;
    int seen = 0;
    bool inBlock = false;
    for (const std::string& line : Lines(ReadText(frd))) {
        if (line.rfind(" -4", 0) == 0) {
            auto parts = Split(line, ' ');
            inBlock = parts.size() > 1 && parts[1] == name && ++seen == step;
            continue;
        }
        if (!inBlock) continue;
        if (line.rfind(" -3", 0) == 0) break;
        if (line.rfind(" -1", 0) != 0 || line.size() < 13) continue;
        // Fixed columns: the node in 10, then values in 12 each (a minus sign may join them).
        std::vector<double> v;
        for (std::size_t at = 13; at + 12 <= line.size(); at += 12) v.push_back(Number(std::string_view(line).substr(at, 12)));
        values[int(Number(Split(line.substr(3, 10), ' ').front()))] = v;
    }
    return values;
}

std::vector<int> ReadNodeSet(const fs::path& part, const std::string& set) {
    std::vector<int> ids;
    bool inSet = false;
    for (const std::string& line : Lines(ReadText(part))) {
        if (line.rfind("*", 0) == 0) {
            inSet = line == "*NSET, NSET=" + set;
            continue;
        }
        if (!inSet) continue;
        for (std::string_view id : Split(line, ','))
            if (!id.empty()) ids.push_back(int(Number(id)));
    }
    return ids;
}

std::map<int, std::vector<int>> ReadElements(const fs::path& part, const std::string& set) {
    std::map<int, std::vector<int>> elements;
    bool inSet = false;
    for (const std::string& line : Lines(ReadText(part))) {
        if (line.rfind("*", 0) == 0) {
            inSet = line.rfind("*ELEMENT", 0) == 0 && line.find("ELSET=" + set) != std::string::npos &&
                    line.size() == line.find("ELSET=" + set) + 6 + set.size();
            continue;
        }
        if (!inSet) continue;
        auto parts = Split(line, ',');
        std::vector<int> nodes;
        for (std::size_t i = 1; i < parts.size(); ++i) nodes.push_back(int(Number(parts[i])));
        elements[int(Number(parts[0]))] = nodes;
    }
    return elements;
}

}  // namespace corvex::stagetest
