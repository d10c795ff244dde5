// The block kernels built for SSE2 (64 bytes at a time, in four registers).
#include "engine/kernels/KernelTable.h"
#include "engine/kernels/VecSse2.h"

namespace tavlo::kernels::sse2 {
#include "engine/kernels/ScalarOps.inl"
#define TAVLO_RULE [[gnu::always_inline]] inline
#include "engine/kernels/Rules.inl"
#undef TAVLO_RULE
#include "engine/kernels/Kernels.inl"
}  // namespace tavlo::kernels::sse2

namespace tavlo::kernels {

const Table& Sse2Table() {
    static constexpr Table table = sse2::MakeTable(Isa::Sse2, "sse2");
    return table;
}

}  // namespace tavlo::kernels
