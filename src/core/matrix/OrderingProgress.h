#pragma once

#include <functional>

// Told now and then how far a long ordering has come (0 to 1); answers false when the user
// asked to cancel, and the ordering then stops and leaves the order as it was.
using COrderingProgress = std::function<bool(double fractionDone)>;
