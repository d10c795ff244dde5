// Choice of the kernel table: once per process, from what the processor
// has and the TAVLO_ISA override.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/kernels/KernelTable.h"

namespace tavlo::kernels {
namespace {

const Table& Choose() {
    // Without a vector set the run-by-run path alone is the faster one: the
    // portable kernels, 16 bytes at a time in plain C++, run behind it on
    // every form of text.
    const Table* best = &RunByRunTable();
    for (Isa isa : {Isa::Sse2, Isa::Avx2}) {
        if (Available(isa)) best = &TableOf(isa);
    }
    if (const char* wanted = std::getenv("TAVLO_ISA")) {
        if (std::strcmp(wanted, "none") == 0) return RunByRunTable();
        for (Isa isa : {Isa::Scalar, Isa::Sse2, Isa::Avx2}) {
            if (std::strcmp(wanted, IsaName(isa)) == 0 && Available(isa)) return TableOf(isa);
        }
    }
    return *best;
}

void NoConv(ConvIo&, ByteRules) {}
void NoSurvey(SurveyIo&, ByteRules) {}
void NoJis(JisIo&, ByteRules) {}
int32_t NoReadings(const uint8_t*, int32_t i, int32_t, bool, Reading&, Reading&) {
    return i;
}

}  // namespace

const Table& RunByRunTable() {
    static constexpr Table table{Isa::Scalar, "none", NoConv, NoSurvey, NoJis, NoReadings};
    return table;
}

const char* IsaName(Isa isa) {
    switch (isa) {
        case Isa::Sse2:
            return "sse2";
        case Isa::Avx2:
            return "avx2";
        case Isa::Scalar:
            break;
    }
    return "scalar";
}

bool Available(Isa isa) {
    switch (isa) {
        case Isa::Scalar:
            return true;
#if defined(__x86_64__)
        case Isa::Sse2:
            return true;  // part of every x86-64 processor
        case Isa::Avx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                   __builtin_cpu_supports("popcnt");
#endif
        default:
            return false;
    }
}

const Table& TableOf(Isa isa) {
#if defined(__x86_64__)
    if (isa == Isa::Sse2 && Available(isa)) return Sse2Table();
    if (isa == Isa::Avx2 && Available(isa)) return Avx2Table();
#endif
    (void)isa;
    return ScalarTable();
}

const Table& Active() {
    static const Table& table = Choose();
    return table;
}

}  // namespace tavlo::kernels
