// The conversion pass over files: reads the data range chunk by chunk,
// converts each chunk with the buffer converters and the line folder, and
// writes the output; progress and cancellation through the engine host.
#include "engine/file/ConvertFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/LineFold.h"
#include "engine/Utf8Out.h"
#include "engine/file/EngineHost.h"
#include "engine/file/ReadAhead.h"
#include "platform/BinFile.h"
#include "platform/FileSys.h"

namespace tavlo {

constexpr uint8_t kEof = 0x1A;

namespace {

constexpr size_t kWriteBufferSize = 256 * 1024;

// A buffer of `room` bytes and two look-ahead bytes past it, which start as
// 0. The room is always written before it is read, so it is not zero-filled:
// for small files that filling cost more than the conversion.
std::unique_ptr<uint8_t[]> LookAheadBuffer(size_t room) {
    std::unique_ptr<uint8_t[]> buf(new uint8_t[room + 2]);
    buf[room] = 0;
    buf[room + 1] = 0;
    return buf;
}

// The fixed buffers of the last pass on this thread, for the next one: a run
// over many small files would otherwise allocate and free 32 KB a file.
// A pass that finds none (a pass within a pass) makes its own.
std::unique_ptr<uint8_t[]> SpareTake(std::unique_ptr<uint8_t[]>& spare, size_t room) {
    if (!spare) return LookAheadBuffer(room);
    std::unique_ptr<uint8_t[]> buf = std::move(spare);
    buf[room] = 0;
    buf[room + 1] = 0;
    return buf;
}

thread_local std::unique_ptr<uint8_t[]> spareIn, spareOut;

// One run of TavloConv over two open files and the fixed buffers.
class ConvPass {
public:
    ConvPass(const EngineContext& ctx, BinFile& out, BinFile& in) : ctx_(ctx), out_(out), in_(in) {}
    ~ConvPass() {
        spareIn = std::move(inBuf_);
        spareOut = std::move(outBuf_);
    }
    ConvPass(const ConvPass&) = delete;
    ConvPass& operator=(const ConvPass&) = delete;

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
    // Text as the output code wants it: Shift-JIS as it is, UTF-8 through
    // the writer, straight into the write buffer when it can hold the most
    // the piece can become.
    bool WriteText(const uint8_t* data, int32_t len, int16_t& code) {
        if (!utf8_) return Write(data, len, code);
        const auto room = static_cast<int64_t>(Utf8OutRoom(static_cast<size_t>(len)));
        if (room <= writeSize_) {
            if (pending_ + room > writeSize_ && !Flush(code)) return false;
            pending_ += static_cast<int64_t>(
                utf8_->Put(data, static_cast<size_t>(len), writeBuf_.get() + pending_));
            return true;
        }
        if (!utf8Buf_) utf8Buf_.reset(new uint8_t[Utf8OutRoom(ConvOutSize)]);
        const size_t n = utf8_->Put(data, static_cast<size_t>(len), utf8Buf_.get());
        return n == 0 || Write(utf8Buf_.get(), static_cast<int32_t>(n), code);
    }
    bool TextBegin(int16_t& code);
    bool TextEnd(int16_t& code);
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
    std::unique_ptr<uint8_t[]> inBuf_ = SpareTake(spareIn, ConvChunkSize);
    std::unique_ptr<uint8_t[]> outBuf_ = SpareTake(spareOut, ConvOutSize);
    std::vector<uint8_t> foldBuf_;
    std::unique_ptr<Utf8Writer> utf8_;
    std::unique_ptr<uint8_t[]> utf8Buf_;
    std::unique_ptr<uint8_t[]> writeBuf_;
    int64_t writeSize_ = 0;
    int64_t pending_ = 0;
};

bool ConvPass::CopyHeader(int32_t offset, int16_t& code) {
    for (int32_t done = 0; done < offset;) {
        const int32_t n = std::min(offset - done, ConvChunkSize);
        if (!ReadExact(done, inBuf_.get(), n)) {
            code = ConvFailed;
            return false;
        }
        if (!Write(inBuf_.get(), n, code)) return false;
        done += n;
    }
    return true;
}

bool ConvPass::TextBegin(int16_t& code) {
    if (!ctx_.Utf8Out()) return true;
    if (!ctx_.Utf8Codes) {
        code = ConvFailed;
        return false;
    }
    utf8_ = std::make_unique<Utf8Writer>(ctx_.Utf8Codes, ctx_.OutCode);
    uint8_t bom[3];
    const size_t n = Utf8Writer::Bom(ctx_.OutCode, bom);
    return n == 0 || Write(bom, static_cast<int32_t>(n), code);
}

bool ConvPass::TextEnd(int16_t& code) {
    if (!utf8_) return true;
    uint8_t rest[Utf8OutRoom(0)];
    const size_t n = utf8_->Finish(rest);
    return n == 0 || Write(rest, static_cast<int32_t>(n), code);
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
    const std::span<uint8_t> out(outBuf_.get(), ConvOutSize);
    int32_t outLen = 0;
    const bool fits = ctx_.JisEuc()
                          ? TavloConvSub(ctx_, out, in, flags, leftover, state, outLen)
                          : TavloConvSubLite(ctx_, out, in, flags, leftover, state, outLen);
    if (!fits) return false;
    result = outBuf_.get();
    resultLen = outLen;
    if (ctx_.LineSize <= 0) return true;
    // The folder reads two bytes past the text as look-ahead; they are 0.
    outBuf_[outLen] = 0;
    outBuf_[outLen + 1] = 0;
    if (foldBuf_.empty()) foldBuf_.resize(ConvOutSize);
    if (!KetaSoroe(ctx_, foldBuf_, std::span<const uint8_t>(outBuf_.get(), outLen + 2), column,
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

    // Text grows at most threefold, plus folding's line ends and the mark;
    // UTF-8 makes up to three bytes of each of those.
    const int64_t textMost = (ctx_.Utf8Out() && text ? 12 : 4) * static_cast<int64_t>(size) + 16;
    WriteBufferSize((keepHeader ? offset : 0) + textMost);
    if (keepHeader && !CopyHeader(offset, code)) return code;
    if (text && !TextBegin(code)) return code;

    ReadAhead reader(in_, position + size);
    EngineHost& host = EngineHostGet();
    for (;;) {
        if (remaining < 1) {
            if (text && (ctx_.ConvMode & CtxConvEof)) {
                const uint8_t eof = kEof;
                if (!WriteText(&eof, 1, code)) return code;
            }
            if (text && !TextEnd(code)) return code;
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
                std::copy_n(bytes, chunk, inBuf_.get());
                bytes = inBuf_.get();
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
            if (resultLen != 0 && !WriteText(result, resultLen, code)) return code;
        }
        const int32_t step = chunk - leftover;
        remaining -= step;
        position += step;
    }
    if (!Flush(code)) return code;
    return ConvDone;
}

}  // namespace

ConvResult TavloConv(const EngineContext& ctx, BinFile& out, BinFile& in, int32_t offset,
                     int32_t size, int16_t jobMode, FileTypeFlags flags, bool keepHeader) {
    ConvPass pass(ctx, out, in);
    return static_cast<ConvResult>(pass.Run(offset, size, jobMode, flags, keepHeader));
}

ConvResult TavloConv(const EngineContext& ctx, const std::string& outPath,
                     const std::string& inPath, int32_t offset, int32_t size, int16_t jobMode,
                     FileTypeFlags flags, bool keepHeader) {
    BinFile in, out;
    ConvResult result = ConvFailed;
    if (!in.Open(inPath, BinFile::Mode::Read)) {
        // nothing to read: the pass fails
    } else if (!out.Open(outPath, BinFile::Mode::Create)) {
        // Creating the output can meet a full disk as well as writing it.
        result = errno == ENOSPC ? ConvDiskFull : ConvFailed;
    } else {
        result = TavloConv(ctx, out, in, offset, size, jobMode, flags, keepHeader);
    }
    in.Close();
    // A write error may first be reported when the file is closed.
    if (!out.Close() && result == ConvDone) result = errno == ENOSPC ? ConvDiskFull : ConvFailed;
    if (result != ConvDone && FileExist(outPath)) FileDelete(outPath);
    return result;
}

}  // namespace tavlo
