#include "core/model/Workspace.h"

#include <ctime>

namespace {
std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}
}  // namespace

CWorkspace::CWorkspace(std::optional<std::uint32_t> paletteSeed)
    : collection(paletteSeed.value_or(ClockSeed())), matrix(*this) {
    collection.SetListener(&matrix);
}
