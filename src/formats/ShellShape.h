// The eight-node shell's shape functions, shared by the deck's loads and the reading of its
// results: corners (-1,-1), (1,-1), (1,1), (-1,1), then the mid-sides on eta = -1, xi = +1,
// eta = +1 and xi = -1.
#pragma once

namespace corvex {

// The shape functions and their derivatives at (xi, eta), corners first.
inline void ShellShape(double xi, double eta, double n[8], double dxi[8], double deta[8]) {
    constexpr double cx[4] = {-1, 1, 1, -1}, cy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const double a = 1 + xi * cx[i], b = 1 + eta * cy[i], c = xi * cx[i] + eta * cy[i] - 1;
        n[i] = a * b * c / 4;
        dxi[i] = cx[i] * b * (c + a) / 4;
        deta[i] = cy[i] * a * (c + b) / 4;
    }
    n[4] = (1 - xi * xi) * (1 - eta) / 2, dxi[4] = -xi * (1 - eta), deta[4] = -(1 - xi * xi) / 2;
    n[6] = (1 - xi * xi) * (1 + eta) / 2, dxi[6] = -xi * (1 + eta), deta[6] = (1 - xi * xi) / 2;
    n[5] = (1 + xi) * (1 - eta * eta) / 2, dxi[5] = (1 - eta * eta) / 2, deta[5] = -(1 + xi) * eta;
    n[7] = (1 - xi) * (1 - eta * eta) / 2, dxi[7] = -(1 - eta * eta) / 2, deta[7] = -(1 - xi) * eta;
}

}  // namespace corvex
