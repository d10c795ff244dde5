// The block kernels built for AVX2 (64 bytes at a time, in two registers;
// this file alone is compiled for AVX2 and runs only where the processor has
// it).
#include "engine/kernels/KernelTable.h"
#include "engine/kernels/VecAvx2.h"

namespace tavlo::kernels::avx2 {
#include "engine/kernels/ScalarOps.inl"
#define TAVLO_RULE [[gnu::always_inline]] inline
#include "engine/kernels/Rules.inl"
#undef TAVLO_RULE
#include "engine/kernels/Kernels.inl"
}  // namespace tavlo::kernels::avx2

namespace tavlo::kernels {

const Table& Avx2Table() {
    static constexpr Table table = avx2::MakeTable(Isa::Avx2, "avx2");
    return table;
}

}  // namespace tavlo::kernels
