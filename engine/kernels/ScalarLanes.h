#pragma once
// The byte rules on single values (the operations are in ScalarOps.inl).
// The classifiers, the byte loops and the code arithmetic use these; the
// block kernels use the same rules on vectors.
#include <cstdint>

namespace tavlo::rules {

#include "engine/kernels/ScalarOps.inl"

#define TAVLO_RULE constexpr
#include "engine/kernels/Rules.inl"
#undef TAVLO_RULE

}  // namespace tavlo::rules
