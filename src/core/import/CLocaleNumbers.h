#pragma once

#include <string>

// atoi and atof as the C library defines them, but always in the C locale: the user's
// locale (which Qt installs) must not turn "0.05" into 0.
int AtoiC(const std::string& text);
double AtofC(const std::string& text);

// A count read as a double, truncated toward zero and held to the int range (NaN is 0):
// a count typed beyond that range must not wrap to a small or negative one.
int TruncatedToInt(double value);
