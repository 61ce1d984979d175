#include "report/ReportText.h"

#include <cmath>

namespace corvex::report {

QString FixedText(double v, int decimals) {
    if (!std::isfinite(v)) return QStringLiteral("—");
    QString s = QString::number(v, 'f', decimals);
    if (s.startsWith('-') && s.toDouble() == 0) s.remove(0, 1);
    return s;
}

QString PlainText(double v) { return std::isfinite(v) ? QString::number(v, 'g', 15) : QStringLiteral("—"); }

}  // namespace corvex::report
