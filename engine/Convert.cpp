#include "engine/Convert.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/CharType.h"
#include "engine/Copiers.h"
#include "engine/EngineHost.h"
#include "engine/LineFold.h"
#include "engine/ReadAhead.h"
#include "engine/kernels/KernelTable.h"
#include "platform/BinFile.h"
#include "platform/FileSys.h"

namespace tavlo {
namespace {

constexpr uint8_t kTab = 0x09, kLf = 0x0A, kFf = 0x0C, kCr = 0x0D, kEsc = 0x1B, kEof = 0x1A;

// The output side of one buffer conversion: writes that do not fit raise
// the overflow flag instead of writing.
struct Writer {
    ConvOutput out;
    int32_t o = 0;

    void Put1(uint8_t b) {
        if (o >= static_cast<int32_t>(out.buf.size())) {
            out.overflow = true;
            return;
        }
        out.buf[o++] = b;
    }
    void PutCrLf() {
        if (o + 2 > static_cast<int32_t>(out.buf.size())) {
            out.overflow = true;
            return;
        }
        out.buf[o] = kCr;
        out.buf[o + 1] = kLf;
        o += 2;
    }
};

using kernels::Run;

// What one buffer conversion works with: its context, the input, the
// output and the block kernels.
struct Pass {
    const EngineContext& ctx;
    std::span<const uint8_t> in;
    int32_t end;
    Writer w;
    const kernels::Table& k;
    kernels::ByteRules rules;
};

// Continues a copier's run from i and returns where processing resumes:
// after the last byte consumed, or i itself when it consumed nothing.
template <typename Copier>
inline int32_t CopyOn(Copier copier, Pass& ps, int32_t i) {
    int32_t pos = i, consumed = 0;
    copier(ps.ctx, ps.w.out, ps.in, ps.w.o, pos, ps.end, consumed);
    return consumed > 0 ? pos + 1 : i;
}

// Converts from i in a normal mode: the block kernel first, for as far as
// it can, then the copier of a run it left going. `run` is the copier that
// classification has just chosen for the byte at i, or None when the byte
// at i is to be classified afresh. Returns where processing resumes; a run
// that was chosen but consumes nothing drops the byte at i.
int32_t NormalRun(Pass& ps, int32_t i, Run run, CodeMode& state) {
    kernels::ConvIo io{ps.in.data(), i,
                       ps.end,       ps.w.out.buf.data(),
                       ps.w.o,       static_cast<int32_t>(ps.w.out.buf.size()),
                       run,          false};
    ps.k.convRun(io, ps.rules);
    ps.w.o = io.o;
    if (io.sjisStarted) state = ModeSJis;
    int32_t next = io.pos;
    if (io.run == Run::Sjis) next = CopyOn(SjisCopy, ps, next);
    if (io.run == Run::Euc) next = CopyOn(EucCopy, ps, next);
    return (run != Run::None && next == i) ? i + 1 : next;
}

// The pairs of a JIS kanji section from i: the block kernel, then the
// copier; the byte at i is dropped when no pair qualifies.
int32_t JisPairs(Pass& ps, int32_t i) {
    kernels::JisIo io{ps.in.data(),        i,      ps.end,
                      ps.w.out.buf.data(), ps.w.o, static_cast<int32_t>(ps.w.out.buf.size())};
    ps.k.jisRun(io, ps.rules);
    ps.w.o = io.o;
    const int32_t next = CopyOn(JisZenCopy, ps, io.pos);
    return next == i ? i + 1 : next;
}

// Escape and shift codes, handled the same way in every mode. Returns the
// number of bytes passed, 0 when the type is none of them.
inline int32_t ShiftCode(CharType ct, uint8_t b, CodeMode normal, CodeMode& state) {
    switch (ct) {
        case CtKanjiIn:
            state = ModeJisKanji;
            return 3;
        case CtKanjiOut:
            state = normal;
            return 3;
        case CtKanaIn:
            state = ModeJisKana;
            return b == kEsc ? 3 : 1;
        case CtKanaOut:
            state = normal;
            return 1;
        default:
            return 0;
    }
}

// One character (or run) at i inside a JIS kanji or katakana section.
inline int32_t JisModeStep(CharType ct, Pass& ps, int32_t i, CodeMode state) {
    if (ct != CtAscii) return i + 1;  // line ends, TAB and the rest are dropped
    if (state == ModeJisKanji) return JisPairs(ps, i);
    const uint8_t b = ps.in[i];
    if (b <= 0x5F) ps.w.Put1(static_cast<uint8_t>(b + 0x80));
    return i + 1;
}

// One character (or run) at i in a normal mode.
inline int32_t NormalStep(CharType ct, Pass& ps, int32_t i, CodeMode normal, CodeMode& state) {
    Writer& w = ps.w;
    switch (ct) {
        case CtAscii: {
            int32_t pos = i;
            AsciiCopy(w.out, ps.in, w.o, pos, ps.end);
            return pos + 1;
        }
        case CtCrLf:
            w.PutCrLf();
            return i + 2;
        case CtCr:
        case CtLf:
            w.PutCrLf();
            return i + 1;
        case CtLayout:
            if (ps.in[i] != kEof) w.Put1(ps.in[i]);
            return i + 1;
        case 0:
            return i + 1;
        case CtEucKana:
        case CtEuc2:
        case CtEuc2 + CtEucGaiji:
            state = ModeEuc;
            return NormalRun(ps, i, Run::Euc, state);
        default:
            break;
    }
    const bool sjis = ct & (CtSJisKana | CtSJis2);
    const bool euc = ct & (CtEucKana | CtEuc2);
    if (!sjis) return i + 1;
    int16_t verdict = 1;
    if (euc) {
        int32_t sjisLen = 0, eucLen = 0, sjisGaiji = 0, eucGaiji = 0;
        SjisOrEuc(ps.ctx, ps.in, i, ps.end, sjisLen, eucLen, sjisGaiji, eucGaiji, verdict);
        if (verdict == 0) {
            const CodeMode prefer = (state == ModeEuc || state == ModeSJis) ? state : normal;
            verdict = prefer == ModeEuc ? 2 : 1;
        }
    }
    if (verdict == 2) {
        state = ModeEuc;
        return NormalRun(ps, i, Run::Euc, state);
    }
    state = ModeSJis;
    return NormalRun(ps, i, Run::Sjis, state);
}

inline bool JisMode(CodeMode state) {
    return state == ModeJisKanji || state == ModeJisKana;
}

}  // namespace

bool TavloConvSub(const EngineContext& ctx, std::span<uint8_t> out, std::span<const uint8_t> in,
                  FileTypeFlags flags, int16_t& leftover, CodeMode& state, int32_t& outLen) {
    const int32_t last = static_cast<int32_t>(in.size()) - 1;
    const CodeMode normal = (flags & Euc) ? ModeEuc : ModeSJis;
    const uint8_t* s = in.data();
    Pass ps{ctx,
            in,
            last - 2,
            Writer{ConvOutput{out}},
            ctx.KernelsGet(),
            {ctx.Lenient(), ctx.Replace(), false}};
    CodeMode st = state;
    int32_t i = 0;
    while (i <= ps.end && !ps.w.out.overflow) {
        if (!JisMode(st)) {
            // Most text goes through the block kernel; the steps below
            // take the bytes where it stops.
            i = NormalRun(ps, i, Run::None, st);
            if (i > ps.end || ps.w.out.overflow) break;
        }
        const CharType ct = GetCharType(ctx, s[i], s[i + 1], s[i + 2]);
        if (const int32_t n = ShiftCode(ct, s[i], normal, st)) {
            i += n;
        } else if (JisMode(st)) {
            i = JisModeStep(ct, ps, i, st);
        } else {
            i = NormalStep(ct, ps, i, normal, st);
        }
    }
    state = st;
    leftover = static_cast<int16_t>(last + 1 - i);
    outLen = ps.w.o;
    return !ps.w.out.overflow;
}

bool TavloConvSubLite(const EngineContext& ctx, std::span<uint8_t> out, std::span<const uint8_t> in,
                      FileTypeFlags, int16_t& leftover, CodeMode&, int32_t& outLen) {
    const int32_t last = static_cast<int32_t>(in.size()) - 1;
    const uint8_t* s = in.data();
    Pass ps{ctx,
            in,
            last - 2,
            Writer{ConvOutput{out}},
            ctx.KernelsGet(),
            {ctx.Lenient(), ctx.Replace(), true}};
    Writer& w = ps.w;
    CodeMode unused = ModeSJis;
    int32_t i = 0;
    while (i <= ps.end && !w.out.overflow) {
        i = NormalRun(ps, i, Run::None, unused);
        if (i > ps.end || w.out.overflow) break;
        const uint8_t b = s[i];
        if (b >= 0x20 && b <= 0x7E) {
            int32_t pos = i;
            AsciiCopy(w.out, in, w.o, pos, ps.end);
            i = pos + 1;
        } else if (b == kTab || b == kFf || SjisKanaByte(b)) {
            w.Put1(b);
            ++i;
        } else if (b == kCr) {
            w.PutCrLf();
            i += s[i + 1] == kLf ? 2 : 1;
        } else if (b == kLf) {
            w.PutCrLf();
            ++i;
        } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            i = NormalRun(ps, i, Run::Sjis, unused);
        } else {
            ++i;  // other control bytes, DEL, 0x80, 0xFD-0xFF
        }
    }
    leftover = static_cast<int16_t>(last + 1 - i);
    outLen = w.o;
    return !w.out.overflow;
}

namespace {

constexpr size_t kWriteBufferSize = 256 * 1024;

// One run of TavloConv over two open files and the fixed buffers.
class ConvPass {
public:
    ConvPass(const EngineContext& ctx, BinFile& out, BinFile& in) : ctx_(ctx), out_(out), in_(in) {}

    int16_t Run(int32_t offset, int32_t size, int16_t jobMode, FileTypeFlags flags,
                bool keepHeader);

private:
    // The code for a failed write, from its errno: ConvDiskFull when the
    // disk is full.
    static int16_t WriteFailure(int err) { return err == ENOSPC ? ConvDiskFull : ConvFailed; }
    // Output is gathered into a fixed buffer and written when it is full and
    // at the end: the same bytes and results with far fewer system calls.
    // The buffer is no larger than the output can grow (a few times the
    // range) and is not zero-filled, so small files stay cheap.
    void WriteBufferSize(int64_t expected) {
        writeSize_ = std::clamp<int64_t>(expected, 1, kWriteBufferSize);
        writeBuf_.reset(new uint8_t[static_cast<size_t>(writeSize_)]);
    }
    bool Write(const uint8_t* data, int32_t len, int16_t& code) {
        if (pending_ + len > writeSize_ && !Flush(code)) return false;
        if (len >= writeSize_) return WriteOut(data, len, code);
        std::copy_n(data, len, writeBuf_.get() + pending_);
        pending_ += len;
        return true;
    }
    bool Flush(int16_t& code) {
        const int64_t n = pending_;
        pending_ = 0;
        return n == 0 || WriteOut(writeBuf_.get(), n, code);
    }
    bool WriteOut(const uint8_t* data, int64_t len, int16_t& code) {
        errno = 0;
        if (out_.Write(data, len)) return true;
        code = WriteFailure(errno);
        return false;
    }
    bool ReadExact(int64_t at, uint8_t* data, int32_t len) {
        return in_.ReadAt(at, data, len) == len;
    }
    bool CopyHeader(int32_t offset, int16_t& code);
    static void Progress(int32_t size, int32_t done);
    // Converts the chunk of `len` bytes at `data` (look-ahead included); the
    // result is in the buffer `result` points at, `resultLen` long.
    bool ConvertChunk(const uint8_t* data, int32_t len, FileTypeFlags flags, int16_t& leftover,
                      CodeMode& state, int32_t& column, const uint8_t*& result, int32_t& resultLen);

    const EngineContext& ctx_;
    BinFile& out_;
    BinFile& in_;
    // Two bytes beyond each converter's room stay 0 as look-ahead.
    std::vector<uint8_t> inBuf_ = std::vector<uint8_t>(ConvChunkSize + 2);
    std::vector<uint8_t> outBuf_ = std::vector<uint8_t>(ConvOutSize + 2);
    std::vector<uint8_t> foldBuf_;
    std::unique_ptr<uint8_t[]> writeBuf_;
    int64_t writeSize_ = 0;
    int64_t pending_ = 0;
};

bool ConvPass::CopyHeader(int32_t offset, int16_t& code) {
    for (int32_t done = 0; done < offset;) {
        const int32_t n = std::min(offset - done, ConvChunkSize);
        if (!ReadExact(done, inBuf_.data(), n)) {
            code = ConvFailed;
            return false;
        }
        if (!Write(inBuf_.data(), n, code)) return false;
        done += n;
    }
    return true;
}

void ConvPass::Progress(int32_t size, int32_t done) {
    EngineHost& host = EngineHostGet();
    const double width = std::floor(host.ProgressFrameWidth() / static_cast<double>(size) * done);
    host.ProgressBarWidthSet(static_cast<int>(width));
    const auto percent = static_cast<long long>(std::floor(100.0 / size * done));
    const std::string caption = " " + std::to_string(percent) + " %";
    host.ProgressTextSet(caption);
    host.ProgressText2Set(caption);
}

bool ConvPass::ConvertChunk(const uint8_t* data, int32_t len, FileTypeFlags flags,
                            int16_t& leftover, CodeMode& state, int32_t& column,
                            const uint8_t*& result, int32_t& resultLen) {
    const std::span<const uint8_t> in(data, len);
    const std::span<uint8_t> out(outBuf_.data(), ConvOutSize);
    int32_t outLen = 0;
    const bool fits = ctx_.JisEuc()
                          ? TavloConvSub(ctx_, out, in, flags, leftover, state, outLen)
                          : TavloConvSubLite(ctx_, out, in, flags, leftover, state, outLen);
    if (!fits) return false;
    result = outBuf_.data();
    resultLen = outLen;
    if (ctx_.LineSize <= 0) return true;
    // The folder reads two bytes past the text as look-ahead; they are 0.
    outBuf_[outLen] = 0;
    outBuf_[outLen + 1] = 0;
    if (foldBuf_.empty()) foldBuf_.resize(ConvOutSize);
    if (!KetaSoroe(ctx_, foldBuf_, std::span<const uint8_t>(outBuf_.data(), outLen + 2), column,
                   resultLen)) {
        return false;
    }
    result = foldBuf_.data();
    return true;
}

int16_t ConvPass::Run(int32_t offset, int32_t size, int16_t jobMode, FileTypeFlags flags,
                      bool keepHeader) {
    const bool text = jobMode & ConvModeText;
    int64_t position = offset;
    int32_t remaining = size;
    int32_t column = 0;
    CodeMode state = text ? static_cast<CodeMode>(flags & StartMode) : 0;
    int16_t code = ConvFailed;

    // Text grows at most threefold, plus folding's line ends and the mark.
    WriteBufferSize((keepHeader ? offset : 0) + 4 * static_cast<int64_t>(size) + 16);
    if (keepHeader && !CopyHeader(offset, code)) return code;

    ReadAhead reader(in_, position + size);
    EngineHost& host = EngineHostGet();
    for (;;) {
        if (remaining < 1) {
            if (text && (ctx_.ConvMode & CtxConvEof)) {
                const uint8_t eof = kEof;
                if (!Write(&eof, 1, code)) return code;
            }
            break;
        }
        Progress(size, size - remaining);
        host.DoEvents();
        if (!host.IsRunning()) return ConvCancelled;

        const int32_t chunk = std::min(remaining, ConvChunkSize);
        const uint8_t* bytes = reader.Get(position, chunk);
        if (!bytes) return ConvFailed;
        int16_t leftover = 0;
        if (!text) {
            if (!Write(bytes, chunk, code)) return code;
        } else {
            // A chunk that is not the last has its look-ahead in itself; the
            // last one gets two zero bytes after it.
            const bool lastChunk = chunk == remaining;
            int32_t len = chunk;
            if (lastChunk) {
                std::copy_n(bytes, chunk, inBuf_.data());
                bytes = inBuf_.data();
                inBuf_[chunk] = 0;
                inBuf_[chunk + 1] = 0;
                len += 2;
            }
            const uint8_t* result = nullptr;
            int32_t resultLen = 0;
            if (!ConvertChunk(bytes, len, flags, leftover, state, column, result, resultLen)) {
                return ConvFailed;
            }
            if (lastChunk) leftover = 0;
            if (resultLen != 0 && !Write(result, resultLen, code)) return code;
        }
        const int32_t step = chunk - leftover;
        remaining -= step;
        position += step;
    }
    if (!Flush(code)) return code;
    return ConvDone;
}

}  // namespace

int16_t TavloConv(const EngineContext& ctx, BinFile& out, BinFile& in, int32_t offset, int32_t size,
                  int16_t jobMode, FileTypeFlags flags, bool keepHeader) {
    ConvPass pass(ctx, out, in);
    return pass.Run(offset, size, jobMode, flags, keepHeader);
}

int16_t TavloConv(const EngineContext& ctx, const std::string& outPath, const std::string& inPath,
                  int32_t offset, int32_t size, int16_t jobMode, FileTypeFlags flags,
                  bool keepHeader) {
    BinFile in, out;
    int16_t result = ConvFailed;
    if (!in.Open(inPath, BinFile::Mode::Read)) {
        // nothing to read: the pass fails
    } else if (!out.Open(outPath, BinFile::Mode::Create)) {
        // Creating the output can meet a full disk as well as writing it.
        result = errno == ENOSPC ? ConvDiskFull : ConvFailed;
    } else {
        result = TavloConv(ctx, out, in, offset, size, jobMode, flags, keepHeader);
    }
    in.Close();
    out.Close();
    if (result != ConvDone && FileExist(outPath)) FileDelete(outPath);
    return result;
}

}  // namespace tavlo
