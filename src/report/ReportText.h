// Numbers as the report and the results window print them, one way for both.
#pragma once

#include <QString>

namespace corvex::report {

// `decimals` fixed decimals (Qt's 'f' format), without a minus sign on a value that rounds to
// zero; "—" for a value that is not finite (a check that could not be made).
QString FixedText(double v, int decimals);

// The shortest text that reads back as the value, at most 15 significant digits (Qt's 'g');
// "—" for a value that is not finite.
QString PlainText(double v);

}  // namespace corvex::report
