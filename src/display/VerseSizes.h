#pragma once

// The verse sizes of the size list: entry i (from 1; entry 0 is "自动", the automatic
// size) is 2i + 4 points. The list and the layout both read it here.
constexpr int verseSizePoints(int sizeIndex)
{
    return 2 * sizeIndex + 4;
}
