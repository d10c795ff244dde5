#pragma once
// Each byte value repeated 32 times: the constants of the AVX2 block paths.
// Defined in its own file so that the compiler reads them from memory, where
// the vector instructions take them directly, instead of building them in
// registers again on every pass of a loop.
#include <array>
#include <cstdint>

namespace tavlo {

using SplatRows = std::array<std::array<uint8_t, 32>, 256>;
alignas(32) extern const SplatRows kSplatTable;

}  // namespace tavlo
