#pragma once

#include <string>

// atoi and atof as the C library defines them, but always in the C locale: the user's
// locale (which Qt installs) must not turn "0.05" into 0.
int AtoiC(const std::string& text);
double AtofC(const std::string& text);
