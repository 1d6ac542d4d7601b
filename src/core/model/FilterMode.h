#pragma once

// What a membership filter does with the elements in fewer sets than its threshold.
enum class FilterMode {
    Hide,  // they are left out
    Grey,  // they are drawn greyed out
};
