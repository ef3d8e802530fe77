#pragma once

#include <array>

/// The standard lineweights in hundredths of a millimetre, in the order of a view's table of pixel widths.
inline constexpr std::array<int, 24> kOdGsStandardLineweights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                                 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
