#pragma once
// The spacing is the point of this file.
// clang-format off
#  include <QString>
// clang-format on
