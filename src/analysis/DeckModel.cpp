// Reading the model part of the deck: keyword lines, data lines of comma-separated numbers.
#include "analysis/DeckModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "base/Angles.h"
#include "base/Text.h"

namespace corvex {

namespace {

using text::Upper;


std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(text::Trimmed(std::string_view(line).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();  // a line ended by a comma
    return fields;
}

bool Number(const std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

bool Integer(const std::string& text, int& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size();
}

// A keyword line's name and its parameters (NAME=VALUE or a bare word), upper-case.
struct Keyword {
    std::string name;
    std::map<std::string, std::string> parameters;
};

Keyword ParseKeyword(const std::string& line) {
    Keyword keyword;
    const std::vector<std::string> fields = Fields(line);
    keyword.name = Upper(fields[0]);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::size_t equals = fields[i].find('=');
        if (equals == std::string::npos) {
            keyword.parameters[Upper(fields[i])] = "";
        } else {
            keyword.parameters[Upper(text::Trimmed(fields[i].substr(0, equals)))] = Upper(text::Trimmed(fields[i].substr(equals + 1)));
        }
    }
    return keyword;
}


}  // namespace

const DeckElement* DeckModel::element(int id) const {
    const auto found = elementIndex.find(id);
    return found == elementIndex.end() ? nullptr : &elements[found->second];
}

double DeckModel::ShellThickness(const DeckElement& e, const double* n) const {
    if (const auto own = sectionThickness.find(e.id); own != sectionThickness.end()) return own->second;
    double t = 0;
    for (std::size_t i = 0; i < e.nodes.size() && i < 8; ++i) {
        const auto found = nodalThickness.find(e.nodes[i]);
        if (found != nodalThickness.end()) t += n[i] * found->second;
    }
    return t;
}

const std::vector<int>& DeckModel::elementSet(const std::string& name) const {
    static const std::vector<int> none;
    const auto found = elementSets.find(name);
    return found == elementSets.end() ? none : found->second;
}

const std::vector<int>& DeckModel::nodeSet(const std::string& name) const {
    static const std::vector<int> none;
    const auto found = nodeSets.find(name);
    return found == nodeSets.end() ? none : found->second;
}

Result<DeckModel> ReadDeckModel(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("无法打开模型文件 " + file.filename().string());
    DeckModel model;
    Keyword keyword;
    std::string material;   // the current *MATERIAL
    int dataLine = 0;       // data lines since the keyword
    std::vector<int> beamElements;  // the elements of the current *BEAM SECTION
    std::vector<int> shellElements;  // those of the current *SHELL SECTION of its own thickness
    std::vector<int> springElements;  // the elements of the current *SPRING
    std::string line, pending;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        return Fail("模型文件 " + file.filename().string() + " 第 " + std::to_string(lineNumber) + " 行：" + why);
    };
    auto members = [&](const std::vector<std::string>& fields, bool elements, std::vector<int>& into) {
        for (const std::string& field : fields) {
            if (field.empty()) continue;
            int id = 0;
            if (Integer(field, id)) {
                into.push_back(id);
                continue;
            }
            const auto& sets = elements ? model.elementSets : model.nodeSets;
            const auto found = sets.find(Upper(field));
            if (found == sets.end()) return false;
            into.insert(into.end(), found->second.begin(), found->second.end());
        }
        return true;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 2, "**") == 0) continue;
        if (!line.empty() && line[0] == '*') {
            keyword = ParseKeyword(line);
            dataLine = 0;
            if (keyword.name == "*MATERIAL") material = keyword.parameters["NAME"];
            if (keyword.name == "*BEAM SECTION") {
                beamElements.clear();
                members({keyword.parameters["ELSET"]}, true, beamElements);
            }
            if (keyword.name == "*SPRING") {
                springElements.clear();
                members({keyword.parameters["ELSET"]}, true, springElements);
            }
            if (keyword.name == "*SHELL SECTION") {
                model.shellMaterial[keyword.parameters["ELSET"]] = keyword.parameters["MATERIAL"];
                shellElements.clear();
                if (keyword.parameters.find("NODAL THICKNESS") == keyword.parameters.end())
                    members({keyword.parameters["ELSET"]}, true, shellElements);
            }
            continue;
        }
        if (text::Trimmed(line).empty()) continue;
        // An element's node list may go on over several lines, each but the last ended by a comma.
        if (keyword.name == "*ELEMENT") {
            const std::string text = text::Trimmed(line);
            pending += text;
            if (!text.empty() && text.back() == ',') continue;
            line = pending;
            pending.clear();
        }
        ++dataLine;
        const std::vector<std::string> fields = Fields(line);
        if (keyword.name == "*NODE") {
            int id = 0;
            Point p{};
            if (fields.size() < 4 || !Integer(fields[0], id) || id <= 0 || !Number(fields[1], p[0]) ||
                !Number(fields[2], p[1]) || !Number(fields[3], p[2]))
                return fail("节点行无法读取");
            if (static_cast<std::size_t>(id) >= model.nodes.size()) {
                model.nodes.resize(static_cast<std::size_t>(id) + 1);
                model.hasNode.resize(static_cast<std::size_t>(id) + 1, false);
            }
            model.nodes[static_cast<std::size_t>(id)] = p;
            model.hasNode[static_cast<std::size_t>(id)] = true;
        } else if (keyword.name == "*ELEMENT") {
            DeckElement element;
            element.type = keyword.parameters["TYPE"];
            if (!Integer(fields[0], element.id)) return fail("单元行无法读取");
            for (std::size_t i = 1; i < fields.size(); ++i) {
                int node = 0;
                if (!Integer(fields[i], node) || node <= 0 || static_cast<std::size_t>(node) >= model.nodes.size() ||
                    !model.hasNode[static_cast<std::size_t>(node)])
                    return fail("单元 " + fields[0] + " 的节点无法读取或不存在");
                element.nodes.push_back(node);
            }
            model.elementIndex[element.id] = model.elements.size();
            const auto set = keyword.parameters.find("ELSET");
            if (set != keyword.parameters.end()) model.elementSets[set->second].push_back(element.id);
            model.elements.push_back(std::move(element));
        } else if (keyword.name == "*ELSET" || keyword.name == "*NSET") {
            const bool elements = keyword.name == "*ELSET";
            const std::string name = keyword.parameters[elements ? "ELSET" : "NSET"];
            auto& sets = elements ? model.elementSets : model.nodeSets;
            std::vector<int> ids;
            if (!members(fields, elements, ids)) return fail("集合 " + name + " 引用了未定义的集合");
            auto& set = sets[name];
            set.insert(set.end(), ids.begin(), ids.end());
        } else if (keyword.name == "*NODAL THICKNESS") {
            double t = 0;
            std::vector<int> ids;
            if (fields.size() < 2 || !Number(fields[1], t) || !members({fields[0]}, false, ids))
                return fail("节点厚度行无法读取");
            for (int node : ids) model.nodalThickness[node] = t;
        } else if (keyword.name == "*SHELL SECTION" && dataLine == 1 && !shellElements.empty()) {
            double t = 0;
            if (fields.empty() || !Number(fields[0], t) || !(t > 0)) return fail("壳截面厚度无法读取");
            for (int id : shellElements) model.sectionThickness[id] = t;
        } else if (keyword.name == "*BEAM SECTION") {
            std::vector<double> values;
            for (const std::string& field : fields) {
                double v = 0;
                if (!Number(field, v)) return fail("梁截面数据无法读取");
                values.push_back(v);
            }
            for (int id : beamElements) {
                BeamSection& section = model.beamSections[id];
                section.section = keyword.parameters["SECTION"];
                section.material = keyword.parameters["MATERIAL"];
                if (dataLine == 1) section.size = values;
                if (dataLine == 2 && values.size() >= 3) section.direction = {values[0], values[1], values[2]};
            }
        } else if (keyword.name == "*SPRING" && dataLine == 1) {
            // The first and the last degree of freedom: the same one for a spring of one direction.
            int dof = 0;
            if (fields.empty() || !Integer(fields[0], dof) || dof < 1 || dof > 6) return fail("弹簧的自由度无法读取");
            for (int id : springElements) model.springDof[id] = dof;
        } else if (keyword.name == "*SPRING" && dataLine == 2) {
            double k = 0;
            if (fields.empty() || !Number(fields[0], k)) return fail("弹簧刚度无法读取");
            for (int id : springElements) model.springStiffness[id] = k;
        } else if (keyword.name == "*BOUNDARY") {
            DeckModel::Held held;
            held.target = Upper(fields[0]);
            if (fields.size() < 2 || !Integer(fields[1], held.first)) return fail("约束行无法读取");
            held.last = held.first;
            if (fields.size() >= 3 && !fields[2].empty() && !Integer(fields[2], held.last)) return fail("约束行无法读取");
            model.boundaries.push_back(held);
        } else if (keyword.name == "*EQUATION") {
            // Each equation: a line with its number of terms, then its terms (four to a line).
            int terms = 0;
            if (fields.size() == 1 && Integer(fields[0], terms)) ++model.equations;
        } else if (keyword.name == "*ELASTIC" && dataLine == 1) {
            double e = 0, nu = 0;
            if (fields.size() < 2 || !Number(fields[0], e) || !Number(fields[1], nu)) return fail("弹性常数无法读取");
            model.elasticModulus[material] = e;
            model.poisson[material] = nu;
        } else if (keyword.name == "*EXPANSION" && dataLine == 1) {
            double alpha = 0;
            if (!Number(fields[0], alpha)) return fail("线膨胀系数无法读取");
            model.expansion[material] = alpha;
        } else if (keyword.name == "*DENSITY" && dataLine == 1) {
            double rho = 0;
            if (fields.empty() || !Number(fields[0], rho)) return fail("密度无法读取");
            model.density[material] = rho;
        }
    }
    return model;
}

double AngleFromX(const Point& p) {
    const double theta = Degrees(std::atan2(p[1], p[0]));
    return theta < -179.9995 ? theta + 360 : theta;
}

std::vector<ShellElementInfo> ShellElementTable(const DeckModel& model) {
    std::vector<ShellElementInfo> table;
    std::vector<int> ids;
    for (const char* set : {"RINGBEAM", "SHELL"})
        for (int id : model.elementSet(set)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    const std::vector<int>& ring = model.elementSet("RINGBEAM");
    double n[8], dxi[8], deta[8];
    ShellShape(0, 0, n, dxi, deta);
    for (int id : ids) {
        const DeckElement* element = model.element(id);
        if (!element || element->nodes.size() != 8) continue;
        ShellElementInfo info;
        info.element = id;
        info.ringBeam = std::find(ring.begin(), ring.end(), id) != ring.end();
        Point x{}, a{}, b{};
        double t = 0;
        for (int i = 0; i < 8; ++i) {
            const Point& p = model.node(element->nodes[static_cast<std::size_t>(i)]);
            for (int k = 0; k < 3; ++k) {
                x[k] += n[i] * p[k];
                a[k] += dxi[i] * p[k];
                b[k] += deta[i] * p[k];
            }
        }
        t = model.ShellThickness(*element, n);
        // The meridional direction is the parametric one that climbs.
        if (std::abs(a[2]) > std::abs(b[2])) std::swap(a, b);
        info.r = std::hypot(x[0], x[1]);
        info.z = x[2];
        info.theta = AngleFromX(x);
        info.thickness = t;
        const double dr = (b[0] * x[0] + b[1] * x[1]) / info.r;
        info.slopeDeg = Degrees(std::atan2(b[2] < 0 ? -dr : dr, std::abs(b[2])));
        info.lengthPhi = 2 * std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
        info.lengthTheta = 2 * std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        table.push_back(info);
    }
    // Rows: the ring beam first, then the distinct heights of the element centres upward.
    std::vector<double> heights;
    for (const ShellElementInfo& info : table)
        if (!info.ringBeam) heights.push_back(info.z);
    std::sort(heights.begin(), heights.end());
    std::vector<double> rows;
    for (double z : heights)
        if (rows.empty() || z - rows.back() > 1e-6) rows.push_back(z);
    for (ShellElementInfo& info : table) {
        if (info.ringBeam) {
            info.row = 1;
            continue;
        }
        const auto at = std::lower_bound(rows.begin(), rows.end(), info.z - 1e-6);
        info.row = static_cast<int>(at - rows.begin()) + 2;
    }
    return table;
}

}  // namespace corvex
