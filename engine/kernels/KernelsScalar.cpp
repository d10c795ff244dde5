// The block kernels built for plain C++ (16 bytes at a time, no vector instructions).
#include "engine/kernels/KernelTable.h"
#include "engine/kernels/VecPortable.h"

namespace tavlo::kernels::scalar {
#include "engine/kernels/ScalarOps.inl"
#define TAVLO_RULE [[gnu::always_inline]] inline
#include "engine/kernels/Rules.inl"
#undef TAVLO_RULE
#include "engine/kernels/Kernels.inl"
}  // namespace tavlo::kernels::scalar

namespace tavlo::kernels {

const Table& ScalarTable() {
    static constexpr Table table = scalar::MakeTable(Isa::Scalar, "scalar");
    return table;
}

}  // namespace tavlo::kernels
