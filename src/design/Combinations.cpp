// Building the combinations from the basis's factors.
#include "design/Combinations.h"

#include "design/DesignFiles.h"

namespace corvex::design {

namespace {

constexpr const char* kSymbols[kCaseCount] = {"G", "W", "Wm", "Tw", "Ts"};

// "1.2", "0.84", "1": the shortest of up to three decimals.
std::string Factor(double f) {
    std::string text = FormatFixed(f, 3);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool point = text.back() == '.';
        text.pop_back();
        if (point) break;
    }
    return text;
}

std::vector<Combination> Build(double gUnfav, double gFav, double gW, double gT, double psiT, double psiW,
                               const bool (&has)[kCaseCount]) {
    std::vector<Combination> out;
    auto add = [&](std::array<double, kCaseCount> f) {
        for (int i = 0; i < kCaseCount; ++i)
            if (f[i] != 0 && !has[i]) return;
        for (const Combination& c : out)
            if (c.factor == f) return;  // favourable and unfavourable alike
        Combination c;
        c.factor = f;
        c.withWind = f[1] != 0 || f[2] != 0;
        for (int i = 0; i < kCaseCount; ++i) {
            if (f[i] == 0) continue;
            if (!c.name.empty()) c.name += "+";
            c.name += (f[i] == 1 ? std::string() : Factor(f[i])) + kSymbols[i];
        }
        out.push_back(c);
    };
    for (double g : {gUnfav, gFav}) {
        add({g, 0, 0, 0, 0});
        for (int w : {1, 2}) {
            std::array<double, kCaseCount> f{g, 0, 0, 0, 0};
            f[w] = gW;
            add(f);
            for (int t : {3, 4}) {
                auto ft = f;
                ft[t] = psiT * gT;
                add(ft);
            }
        }
        for (int t : {3, 4}) {
            std::array<double, kCaseCount> f{g, 0, 0, 0, 0};
            f[t] = gT;
            add(f);
            for (int w : {1, 2}) {
                auto fw = f;
                fw[w] = psiW * gW;
                add(fw);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<Combination> UltimateCombinations(const DesignBasis& b, const bool (&has)[kCaseCount]) {
    return Build(b.Value("gamma_G"), b.Value("gamma_G_favourable"), b.Value("gamma_W"), b.Value("gamma_T"),
                 b.Value("psi_T"), b.Value("psi_W"), has);
}

std::vector<Combination> CharacteristicCombinations(const DesignBasis& b, const bool (&has)[kCaseCount]) {
    return Build(1, 1, 1, 1, b.Value("psi_T"), b.Value("psi_W"), has);
}

}  // namespace corvex::design
