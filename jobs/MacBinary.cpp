#include "jobs/MacBinary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/Survey.h"
#include "engine/file/ReadAhead.h"
#include "engine/file/SurveyFile.h"
#include "gaiji/SettingContext.h"
#include "jobs/EngineHostScope.h"
#include "jobs/Utf8Text.h"
#include "macformat/AppleSingle.h"
#include "macformat/ByteOrder.h"
#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "platform/FileTime.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr int kHeaderSize = 128;
// The start of a file that is looked at for an AppleSingle table or the
// BinHex start line; an AppleSingle table with small entries beyond it is
// read from the file up to kAppleSingleHeadMax.
constexpr int32_t kWrapperHead = 64 * 1024;
constexpr int64_t kAppleSingleHeadMax = 1024 * 1024;
// A BinHex file is decoded whole in memory: a larger one is not taken as one.
constexpr int64_t kBinHexMax = 64 * 1024 * 1024;
// The length of "(This file must be converted with BinHex".
constexpr int64_t kBinHexStartLine = 41;
using macformat::Be32;

// Decoded code page 932 text with leading and trailing blanks removed.
std::string DecodeTrimmed(const unsigned char* p, size_t len) {
    std::string text = Cp932Decode(std::string(reinterpret_cast<const char*>(p), len));
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The header of an open file through a read-ahead that goes on to hold the
// survey's range, so small files are read with one call.
int16_t MacBinaryChk(ReadAhead& reader, int64_t length, MBInfo& info) {
    if (length < kHeaderSize) return 1;
    const unsigned char* header = reader.Get(0, kHeaderSize);
    if (!header) return -1;
    return MacBinaryHeaderRead(header, length, info) ? 0 : 1;
}

// A wrapper's date (seconds since 2000, UTC unless `local`) on the local
// calendar, as MacBinary's dates are.
SYSTEMTIME WrapperDate(int64_t seconds, bool local) {
    if (!local) return LocalTimeFromUnix(seconds + kUnixTo2000, 0);
    SYSTEMTIME t;
    MacSecToDate(static_cast<double>(seconds + kMacEpochTo2000), t);
    return t;
}

void WrapperDatesSet(const MacDates& d, MBInfo& info) {
    const auto created = d.created ? d.created : d.modified;
    const auto modified = d.modified ? d.modified : d.created;
    info.DatesKnown = created.has_value();
    if (!info.DatesKnown) return;
    info.Created = WrapperDate(*created, d.localTime);
    info.Modified = WrapperDate(*modified, d.localTime);
}

// The name, type and creator all wrappers carry.
void WrapperNameSet(const std::string& name, const FinderInfo& finder, MBInfo& info) {
    info.FileName = Cp932Decode(name);
    info.FileType = DecodeTrimmed(finder.type.data(), 4);
    info.Creator = DecodeTrimmed(finder.creator.data(), 4);
}

// 0 when the file is AppleSingle (info filled), 1 when it is not, -1 when
// it could not be read. `reach` is how far the reader may read. An
// AppleDouble file holds no data fork: it stays a plain file.
int16_t AppleSingleChk(BinFile& file, ReadAhead& reader, int64_t reach, int64_t length,
                       MBInfo& info) {
    if (length < 26) return 1;
    const unsigned char* magic = reader.Get(0, 4);
    if (!magic) return -1;
    if (!AppleSingleMagic(magic) || magic[3] != 0) return 1;
    const auto n = static_cast<int32_t>(std::min<int64_t>(reach, kWrapperHead));
    const uint8_t* head = reader.Get(0, n);
    if (!head) return -1;
    AppleSingleFile as;
    AppleSingleError e =
        AppleSingleRead({head, static_cast<size_t>(n)}, static_cast<uint64_t>(length), as);
    std::vector<uint8_t> more;
    if ((e == AppleSingleError::EntryNotRead || e == AppleSingleError::Truncated) && n < length) {
        more.resize(static_cast<size_t>(std::min(length, kAppleSingleHeadMax)));
        const auto size = static_cast<int64_t>(more.size());
        if (file.ReadAt(0, more.data(), size) != size) return -1;
        e = AppleSingleRead(more, static_cast<uint64_t>(length), as);
    }
    if (e != AppleSingleError::None || as.wrapper != AppleWrapper::AppleSingle) return 1;
    const ByteRange data = as.dataFork.value_or(ByteRange{});
    const ByteRange rsrc = as.rsrcFork.value_or(ByteRange{});
    // The job counts ranges in 32 bits.
    for (const ByteRange& r : {data, rsrc}) {
        if (r.offset + r.length > INT32_MAX) return 1;
    }
    info = MBInfo{};
    info.Wrapper = MacWrapper::AppleSingle;
    WrapperNameSet(as.realName.value_or(""), as.finder.value_or(FinderInfo{}), info);
    info.DataOffset = static_cast<uint32_t>(data.offset);
    info.DataForkLen = static_cast<uint32_t>(data.length);
    info.RsrcOffset = static_cast<uint32_t>(rsrc.offset);
    info.RsrcForkLen = static_cast<uint32_t>(rsrc.length);
    WrapperDatesSet(as.dates, info);
    return 0;
}

// 0 when the file is BinHex (info and hqx filled), 1 when it is not, -1
// when it could not be read. Only a file with the start line near its
// beginning is decoded.
int16_t BinHexChk(BinFile& file, ReadAhead& reader, int64_t reach, int64_t length, MBInfo& info,
                  BinHexFile& hqx) {
    // Shorter than its start line, it is no BinHex file (nor read for it:
    // an empty file holds no bytes to look at).
    if (length > kBinHexMax || length < kBinHexStartLine) return 1;
    const auto n = static_cast<int32_t>(std::min<int64_t>(reach, kWrapperHead));
    const uint8_t* head = reader.Get(0, n);
    if (!head) return -1;
    if (!BinHexStartFind({head, static_cast<size_t>(n)})) return 1;
    const int16_t read = BinHexFileRead(file, hqx);
    if (read != 0) return read;
    info = MBInfo{};
    info.Wrapper = MacWrapper::BinHex;
    WrapperNameSet(hqx.name, hqx.finder, info);
    info.DataOffset = 0;
    info.DataForkLen = static_cast<uint32_t>(hqx.dataFork.size());
    info.RsrcForkLen = static_cast<uint32_t>(hqx.rsrcFork.size());
    info.DatesKnown = false;
    return 0;
}

// FileTypeChk from the name's status on. `file` is the file, open when it
// could be opened already, else opened here; `own` holds it when the survey
// opened it itself, so a run can keep it for the job.
SurveyKind FileTypeChkStat(MainController& form, const std::string& path, const struct stat& st,
                           const std::string& host, BinFile& file,
                           const std::shared_ptr<BinFile>& own, MBInfo& info, uint16_t& flags) {
    if (S_ISDIR(st.st_mode)) return KindFolder;
    // Only a regular file is read: a FIFO or device may block the read.
    if (!S_ISREG(st.st_mode)) return KindMissing;
    // During a run the job of this very file follows at once: it takes the
    // open file instead of opening it again. Idle, nothing is held open.
    const bool keep = own && form.Running;
    const SYSTEMTIME modified = LocalTimeFromUnix(st.st_mtim.tv_sec, 0);
    const int64_t fileSize = st.st_size;
    // The record keeps 32-bit sizes; larger files are surveyed up to 2 GiB.
    const int32_t size = static_cast<int32_t>(std::min<int64_t>(fileSize, INT32_MAX));
    SurveyCacheRecord& cache = form.SurveyCache;
    if (form.SurveyCacheValid && cache.Path == path && cache.Key == SurveyFileKeyOf(st)) {
        info = cache.Info;
        flags = cache.Flags;
        if (keep && file.IsOpen()) form.SurveyFile = own;
        return cache.Kind;
    }

    // The header and the survey read one opening of the file.
    if (!file.IsOpen() && !file.OpenHost(host, BinFile::Mode::Read)) return KindMissing;
    // One read covers the header and the survey's range: the range starts
    // at 0 or after the headers (128 bytes, more with a secondary header)
    // and takes at most ChkSize bytes.
    const int64_t length = file.OpenStat().st_size;
    int64_t reach = length;
    if (Setting.ChkSize >= 1)
        reach = std::min<int64_t>(reach, kHeaderSize + int64_t{Setting.ChkSize});
    ReadAhead reader(file, reach);
    SurveyKind kind;
    int32_t offset;
    int64_t surveyed;
    // A BinHex file's data fork is surveyed in a working file of its own.
    BinHexFile hqx;
    BinFile decoded;
    std::optional<ReadAhead> decodedReader;
    int16_t found = MacBinaryChk(reader, length, info);
    if (found == 1) found = AppleSingleChk(file, reader, reach, length, info);
    if (found == 1) {
        found = BinHexChk(file, reader, reach, length, info, hqx);
        if (found == 0) {
            if (!DataForkStage(hqx.dataFork, decoded)) return KindMissing;
            decodedReader.emplace(decoded, static_cast<int64_t>(hqx.dataFork.size()));
        }
    }
    switch (found) {
        case 0:
            kind = KindMacBinary;
            offset = static_cast<int32_t>(info.DataOffset);
            surveyed = info.DataForkLen;
            break;
        case 1:
            kind = KindPlain;
            info = MBInfo{};
            offset = 0;
            surveyed = size;
            break;
        default:
            return KindMissing;
    }
    if (Setting.ChkSize >= 1 && surveyed > Setting.ChkSize) surveyed = Setting.ChkSize;
    surveyed = std::min<int64_t>(surveyed, INT32_MAX - int64_t{offset});

    // A secondary header puts the range further on than the first read reaches.
    std::optional<ReadAhead> further;
    if (offset > kHeaderSize && reach < length) {
        further.emplace(file, std::min<int64_t>(length, int64_t{offset} + surveyed));
    }
    ReadAhead& range = decodedReader ? *decodedReader : further ? *further : reader;
    FileTypeFlags typeFlags = 0;
    {
        EngineHostScope scope(form);
        if (!FileTypeChkSub(SettingContextGet(), range, offset, static_cast<int32_t>(surveyed),
                            typeFlags)) {
            return KindMissing;
        }
    }
    flags = typeFlags;
    // UTF-8 is recognised apart, over the same range.
    const int64_t whole = kind == KindMacBinary ? int64_t{info.DataForkLen} : fileSize;
    cache.Utf8 = Utf8Survey(SettingContextGet(), range, offset, surveyed, surveyed < whole);
    cache.Kind = kind;
    cache.Path = path;
    cache.Flags = flags;
    cache.Info = info;
    cache.Modified = modified;
    cache.Size = size;
    cache.Key = SurveyFileKeyOf(st);
    form.SurveyCacheValid = true;
    form.SurveyFile = keep ? own : nullptr;
    return kind;
}

}  // namespace

SurveyKind FileTypeChk(MainController& form, const std::string& path, MBInfo& info,
                       uint16_t& flags) {
    if (path.find(":\\") == std::string::npos && path.find("\\\\") == std::string::npos) {
        return KindMissing;
    }
    if (path.find('*') != std::string::npos || path.find('?') != std::string::npos) {
        return KindWildcard;
    }
    const size_t first = path.find_first_not_of(' ');
    if (first != std::string::npos && path[first] == '"') return KindList;
    // One look at the name answers for existence, folder, time and size.
    // During a run, whose inputs are files about to be converted, the file
    // is opened at once instead, and the open file answers.
    struct stat st;
    std::string host;
    const auto file = std::make_shared<BinFile>();
    const int attr = form.Running ? AttrGetOpen(path, st, host, *file) : AttrGet(path, st, host);
    if (attr < 0) return KindMissing;
    return FileTypeChkStat(form, path, st, host, *file, file, info, flags);
}

SurveyKind FileTypeChk(MainController& form, const std::string& path, BinFile& file, MBInfo& info,
                       uint16_t& flags) {
    return FileTypeChkStat(form, path, file.OpenStat(), file.HostPath(), file, nullptr, info,
                           flags);
}

bool AppleSingleMagic(const unsigned char* h) {
    // AppleSingle 00 05 16 00 and AppleDouble 00 05 16 07: their first bytes
    // also pass as a MacBinary name length of 5.
    return h[0] == 0x00 && h[1] == 0x05 && h[2] == 0x16 && (h[3] == 0x00 || h[3] == 0x07);
}

bool MacBinaryHeaderRead(const unsigned char* h, int64_t fileLength, MBInfo& info) {
    if (AppleSingleMagic(h)) return false;
    const int nameLen = h[1];
    if (h[0] != 0 || nameLen < 1 || nameLen > 31) return false;
    const uint32_t dataLen = Be32(h + 83);
    const uint32_t secondary = (uint32_t{h[120]} << 8) | h[121];
    const uint32_t dataOffset = kHeaderSize + (secondary + 127) / 128 * 128;
    if (int64_t{dataLen} + dataOffset > fileLength) return false;
    for (int i = 65; i <= 72; ++i) {
        if (h[i] < 32 || h[i] > 126) return false;
    }
    info.FileName = Cp932Decode(std::string(reinterpret_cast<const char*>(h + 2), nameLen));
    info.DataForkLen = dataLen;
    info.DataOffset = dataOffset;
    info.RsrcForkLen = Be32(h + 87);
    info.FileType = DecodeTrimmed(h + 65, 4);
    info.Creator = DecodeTrimmed(h + 69, 4);
    MacSecToDate(Be32(h + 91), info.Created);
    MacSecToDate(Be32(h + 95), info.Modified);
    return true;
}

int16_t MacBinaryChk(const std::string& path, MBInfo& info) {
    BinFile file;
    if (!file.Open(path, BinFile::Mode::Read)) return -1;
    return MacBinaryChk(file, info);
}

int16_t MacBinaryChk(BinFile& file, MBInfo& info) {
    ReadAhead reader(file, kHeaderSize);
    return MacBinaryChk(reader, file.OpenStat().st_size, info);
}

int16_t BinHexFileRead(BinFile& file, BinHexFile& out) {
    const int64_t length = file.Length();
    if (length < 0) return -1;
    if (length > kBinHexMax) return 1;
    std::vector<uint8_t> text(static_cast<size_t>(length));
    if (file.ReadAt(0, text.data(), length) != length) return -1;
    return BinHexDecode(text, out) == BinHexError::None ? 0 : 1;
}

bool DataForkStage(std::span<const uint8_t> bytes, BinFile& staged) {
    const auto folder = HostPathGet(TempFolderGet());
    if (!folder || !TempFileUnnamed(*folder, staged)) return false;
    return bytes.empty() || staged.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

std::shared_ptr<BinFile> SurveyFileTake(MainController& form, const std::string& host,
                                        const struct stat& now) {
    std::shared_ptr<BinFile> file = std::move(form.SurveyFile);
    form.SurveyFile = nullptr;
    if (!file || file->HostPath() != host || !file->StatRenew(now)) return nullptr;
    return file;
}

void MacSecToDate(double seconds, SYSTEMTIME& result) {
    // Header stamps are unsigned 32-bit counts; the bound keeps wild values
    // inside the calendar record's range.
    constexpr double kMaxSeconds = 68719476736.0;  // 2^36, about the year 4081
    const double bounded = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, kMaxSeconds);
    const int64_t total = static_cast<int64_t>(std::trunc(bounded));
    int64_t days = total / 86400;
    int64_t rest = total - days * 86400;
    const int second = static_cast<int>(rest % 60);
    rest /= 60;
    const int minute = static_cast<int>(rest % 60);
    const int hour = static_cast<int>(rest / 60);
    int year = 1904;
    while (days >= (IsLeapYear(year) ? 366 : 365)) {
        days -= IsLeapYear(year) ? 366 : 365;
        ++year;
    }
    int month = 1;
    while (days >= MonthLength(year, month)) {
        days -= MonthLength(year, month);
        ++month;
    }
    const int day = static_cast<int>(days) + 1;
    result.wYear = static_cast<uint16_t>(year);
    result.wMonth = static_cast<uint16_t>(month);
    result.wDayOfWeek = WeekdayGet(year, month, day);
    result.wDay = static_cast<uint16_t>(day);
    result.wHour = static_cast<uint16_t>(hour);
    result.wMinute = static_cast<uint16_t>(minute);
    result.wSecond = static_cast<uint16_t>(second);
    result.wMilliseconds = 0;
}

uint16_t WeekdayGet(int year, int month, int day) {
    if (month == 1 || month == 2) {
        year -= 1;
        month += 12;
    }
    const int w = (year + year / 4 - year / 100 + year / 400 + (13 * month + 8) / 5 + day) % 7;
    return static_cast<uint16_t>(w);
}

}  // namespace tavlo
