// Throughput of the survey and the conversion pass on generated data
// (Shift-JIS with CR, EUC-JP with LF, ISO-2022-JP with LF, random bytes) and,
// when TAVLO_REAL_TEXT names the folder that bench/real-text.sh fills, on
// real Japanese text in each form (the first 16 MB of each file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bench/engine_TextGen.h"
#include "engine/Convert.h"
#include "engine/Survey.h"
#include "engine/Utf8Out.h"
#include "engine/file/ConvertFile.h"
#include "engine/file/SurveyFile.h"
#include "gaiji/SettingContext.h"
#include "platform/DriveMap.h"
#if defined(TAVLO_BENCH_CP932)
#include "platform/Cp932.h"
#endif
#include "settings/Setting.h"

namespace tavlo::bench {
namespace {

constexpr size_t kDataSize = 4 << 20;

// The values index the array in Data, so both must keep the same order. The real forms start at 4
// and follow the order of kRealFiles.
enum Kind {
    SjisCr,
    EucLf,
    JisLf,
    Binary,
    RealSjisCr,
    RealSjisCrLf,
    RealEucLf,
    RealJisLf,
    RealAscii
};

constexpr size_t kRealSize = 16 << 20;
const char* const kRealFiles[] = {"sjis-cr.txt", "sjis-crlf.txt", "euc-lf.txt", "jis-lf.txt",
                                  "ascii-lf.txt"};

// Gives an empty string when the variable is unset or the file cannot be opened; RealTextRegister
// takes that as the sign to leave the form out.
std::string RealText(int index) {
    const char* dir = getenv("TAVLO_REAL_TEXT");
    std::string data;
    if (!dir) return data;
    FILE* f = fopen((std::string(dir) + "/" + kRealFiles[index]).c_str(), "rb");
    if (!f) return data;
    data.resize(kRealSize);
    // Shrinks the buffer to what was read. A longer file is cut at kRealSize, even in the middle
    // of a character.
    data.resize(fread(data.data(), 1, kRealSize, f));
    fclose(f);
    return data;
}

const std::string& Data(Kind kind) {
    // The first call builds all nine data sets, whichever kind it asks for. Callers therefore
    // fetch their data before the timed loop. The strings live until the program ends, so spans
    // over them stay valid.
    static const std::string data[] = {JapaneseText(TextCode::SjisCr, kDataSize),
                                       JapaneseText(TextCode::EucLf, kDataSize),
                                       JapaneseText(TextCode::JisLf, kDataSize),
                                       BinaryData(kDataSize),
                                       RealText(0),
                                       RealText(1),
                                       RealText(2),
                                       RealText(3),
                                       RealText(4)};
    return data[kind];
}

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Binary data is surveyed to its end: every byte is tolerated.
void SettingsFor(Kind kind, int16_t convMode) {
    // These are global settings, so each benchmark sets them before it surveys or takes a context;
    // otherwise it would run with those of the benchmark before it.
    Setting.ConvMode = convMode;
    Setting.BinRate = kind == Binary ? 100 : 3;
    Setting.LineSize = 0;
}

// The survey's chunk loop over memory, as FileTypeChkSub runs it.
FileTypeFlags SurveyAll(std::span<const uint8_t> data, bool full) {
    FileTypeFlags flags = 0;
    // Set once from the whole data, not per chunk. The division comes first: 4194304 bytes at a
    // BinRate of 3 give 41943 * 3 = 125829.
    int32_t allowance = static_cast<int32_t>(data.size() / 100 * Setting.BinRate);
    size_t pos = 0;
    // A rest of one or two bytes is not surveyed, and data shorter than 3 bytes gives 0.
    while (data.size() - pos >= 3) {
        const auto chunk = data.subspan(pos, std::min<size_t>(data.size() - pos, SurveyChunkSize));
        int16_t leftover = 0, result = 0;
        if (full) {
            TextBinaryChk3(SettingContextGet(), chunk, leftover, flags, allowance, result);
        } else {
            TextBinaryChk3Lite(SettingContextGet(), chunk, leftover, flags, allowance, result);
        }
        // A result of -1 drops the flags gathered from earlier chunks as well.
        if (result == -1) return 0;
        // Bytes the survey left over, such as a character split by the chunk's end, are read again
        // at the start of the next chunk.
        pos += chunk.size() - static_cast<size_t>(leftover);
    }
    return flags;
}

void BM_Survey(benchmark::State& state, Kind kind, bool full) {
    SettingsFor(kind, full ? ConvJisEuc | ConvGaijiChar : ConvGaijiChar);
    const auto data = Bytes(Data(kind));
    // DoNotOptimize keeps the otherwise unused result, so the compiler cannot drop the call being
    // timed.
    for (auto _ : state) benchmark::DoNotOptimize(SurveyAll(data, full));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// The converters' chunk loop over memory (no folding, no file).
void BM_Convert(benchmark::State& state, Kind kind, bool full) {
    SettingsFor(kind, full ? ConvJisEuc | ConvGaijiChar : ConvGaijiChar);
    const auto data = Bytes(Data(kind));
    // The survey runs once, outside the timed loop. ModeSJis is added whatever it found, even
    // after a result of 0.
    const FileTypeFlags flags = SurveyAll(data, full) | ModeSJis;
    // The two extra input bytes hold the zeros put after the last chunk, which may itself be a
    // full ConvChunkSize.
    std::vector<uint8_t> in(ConvChunkSize + 2), out(ConvOutSize + 2);
    for (auto _ : state) {
        // The mode carries over from chunk to chunk but starts afresh in each iteration, so every
        // pass does the same work.
        CodeMode mode = flags & StartMode;
        size_t pos = 0;
        int64_t written = 0;
        while (pos < data.size()) {
            const size_t chunk = std::min<size_t>(data.size() - pos, ConvChunkSize);
            const bool last = pos + chunk == data.size();
            // The chunk is copied because the zeros could not be appended to the shared data. The
            // copy counts in the measured time.
            std::copy_n(data.begin() + static_cast<ptrdiff_t>(pos), chunk, in.begin());
            size_t len = chunk;
            if (last) {
                // Only the last chunk gets two zero bytes, and they count in the length the
                // converter sees.
                in[chunk] = in[chunk + 1] = 0;
                len += 2;
            }
            int16_t leftover = 0;
            int32_t outLen = 0;
            const std::span<const uint8_t> src(in.data(), len);
            const std::span<uint8_t> dst(out.data(), ConvOutSize);
            if (full) {
                TavloConvSub(SettingContextGet(), dst, src, flags, leftover, mode, outLen);
            } else {
                TavloConvSubLite(SettingContextGet(), dst, src, flags, leftover, mode, outLen);
            }
            written += outLen;
            // Leftover bytes are copied again with the next chunk: a leftover of 1 starts it one
            // byte earlier. After the last chunk the leftover is ignored, since it may count the
            // added zeros and the loop has to end here.
            pos += chunk - (last ? 0 : static_cast<size_t>(leftover));
        }
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// A scratch file holding the data, removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& bytes) {
        char tmpl[] = "/tmp/tavlo-bench-XXXXXX";
        const int fd = mkstemp(tmpl);
        // A short write also aborts, because timing a partial file would give a wrong throughput.
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        close(fd);
        // mkstemp has replaced the X characters in place, so the real name is known only now.
        path_ = tmpl;
    }
    ~ScratchFile() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Survey and conversion of a file through the engine's file functions.
// `outCode` 0 writes Shift-JIS, 1-3 UTF-8 (through the code page 932 table
// of the program, when this bench has it).
void BM_FileSurveyAndConvert(benchmark::State& state, Kind kind, int16_t outCode = 0) {
    SettingsFor(kind, ConvJisEuc | ConvGaijiChar);
    EngineContext ctx = SettingContextGet();
    // Changes this benchmark's own context, which is then passed to both engine calls.
    ctx.OutCode = outCode;
#if defined(TAVLO_BENCH_CP932)
    ctx.Utf8Codes = Cp932Utf8Codes();
#else
    // Without the table only the Shift-JIS output can run; the UTF-8 variants are reported as
    // skipped.
    if (outCode != 0) {
        state.SkipWithError("built without the code page 932 table");
        return;
    }
#endif
    const std::string& data = Data(kind);
    const ScratchFile in(data);
    const std::string out = in.path() + ".out";
    // The engine's file functions are given the mapped names, while the unlink below needs the
    // native one.
    const std::string winIn = WinPathGet(in.path()), winOut = WinPathGet(out);
    const auto size = static_cast<int32_t>(data.size());
    for (auto _ : state) {
        // Cleared in each iteration, so no pass starts with the flags of the one before.
        FileTypeFlags flags = 0;
        FileTypeChkSub(ctx, winIn, 0, size, flags);
        benchmark::DoNotOptimize(
            TavloConv(ctx, winOut, winIn, 0, size, flags ? ConvModeText : 0, flags, false));
    }
    // ScratchFile removes only its own input, so the output has to be removed here.
    unlink(out.c_str());
    // Throughput counts input bytes, so runs with different output codes can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// The second argument is the name shown after the slash, the rest are passed on: this one is
// BM_Survey/SjisCr. The Light names pass full = false and so take the Lite functions.
BENCHMARK_CAPTURE(BM_Survey, SjisCr, SjisCr, true);
BENCHMARK_CAPTURE(BM_Survey, EucLf, EucLf, true);
BENCHMARK_CAPTURE(BM_Survey, JisLf, JisLf, true);
BENCHMARK_CAPTURE(BM_Survey, Binary, Binary, true);
BENCHMARK_CAPTURE(BM_Survey, SjisCrLight, SjisCr, false);
BENCHMARK_CAPTURE(BM_Survey, BinaryLight, Binary, false);
BENCHMARK_CAPTURE(BM_Convert, SjisCr, SjisCr, true);
BENCHMARK_CAPTURE(BM_Convert, EucLf, EucLf, true);
BENCHMARK_CAPTURE(BM_Convert, JisLf, JisLf, true);
BENCHMARK_CAPTURE(BM_Convert, Binary, Binary, true);
BENCHMARK_CAPTURE(BM_Convert, SjisCrLight, SjisCr, false);
BENCHMARK_CAPTURE(BM_FileSurveyAndConvert, SjisCr, SjisCr);
BENCHMARK_CAPTURE(BM_FileSurveyAndConvert, EucLf, EucLf);
BENCHMARK_CAPTURE(BM_FileSurveyAndConvert, SjisCrToUtf8, SjisCr, OutUtf8CrLf);
BENCHMARK_CAPTURE(BM_FileSurveyAndConvert, EucLfToUtf8Lf, EucLf, OutUtf8Lf);

// Registers at run time, because which real files exist is known only then.
void RealTextRegister() {
    if (!getenv("TAVLO_REAL_TEXT")) return;
    const struct {
        const char* name;
        Kind kind;
    } forms[] = {{"RealSjisCr", RealSjisCr},
                 {"RealSjisCrLf", RealSjisCrLf},
                 {"RealEucLf", RealEucLf},
                 {"RealJisLf", RealJisLf},
                 {"RealAscii", RealAscii}};
    for (const auto& f : forms) {
        // Loads the data before any benchmark runs. A missing or empty file drops only its own
        // form, so a partly filled folder works.
        if (Data(f.kind).empty()) continue;
        const std::string name = f.name;
        benchmark::RegisterBenchmark(("BM_Survey/" + name).c_str(), BM_Survey, f.kind, true);
        benchmark::RegisterBenchmark(("BM_Convert/" + name).c_str(), BM_Convert, f.kind, true);
        benchmark::RegisterBenchmark(("BM_FileSurveyAndConvert/" + name).c_str(),
                                     BM_FileSurveyAndConvert, f.kind, OutSJisCrLf);
        benchmark::RegisterBenchmark(("BM_FileSurveyAndConvert/" + name + "ToUtf8").c_str(),
                                     BM_FileSurveyAndConvert, f.kind, OutUtf8CrLf);
        benchmark::RegisterBenchmark(("BM_FileSurveyAndConvert/" + name + "ToUtf8Lf").c_str(),
                                     BM_FileSurveyAndConvert, f.kind, OutUtf8Lf);
    }
}

}  // namespace
}  // namespace tavlo::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Has to come before the run, which covers only what is registered by then.
    tavlo::bench::RealTextRegister();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
