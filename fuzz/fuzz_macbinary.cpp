// The MacBinary header survey on arbitrary files.
//   - A header is taken exactly when byte 0 is 0, the name length is 1-31,
//     the data fork fits the file and the type and creator bytes are
//     printable ASCII; the name then decodes to a non-empty text, type and
//     creator are the header's bytes without surrounding blanks, and the
//     two date-times are real calendar dates that count back to the
//     header's seconds, with the right day of the week.
//   - Any seconds count, however wild, gives a calendar record in range.
//   - On a real file, MacBinaryChk agrees with the header read from memory,
//     FileTypeChk gives kind 1 or 0 accordingly (or kind 1 for an
//     AppleSingle or BinHex file) and surveys the data fork
//     (or the whole file) up to ChkSize bytes, and a second survey of the
//     unchanged file comes from the cache with the same answer.
// Input: byte 0 picks ChkSize (bits 0-1) and whether the file-level path
// runs (bit 2); bytes 1-8 are a raw seconds value (a double) for the date
// conversion; the rest is the file.
#include <QString>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Survey.h"
#include "engine/file/SurveyFile.h"
#include "fuzz/FuzzSupport.h"
#include "gaiji/SettingContext.h"
#include "jobs/HeadlessMainView.h"
#include "jobs/MacBinary.h"
#include "jobs/MainController.h"
#include "platform/ComDlg.h"
#include "platform/DriveMap.h"
#include "settings/Setting.h"

using namespace tavlo;

namespace {

constexpr int32_t kChkSizes[4] = {0, 100, 10000, 1};

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

bool ValidUtf8(const std::string& s) {
    return QString::fromStdString(s).toStdString() == s;
}

std::string Trimmed(const uint8_t* p, size_t n) {
    return fuzz::Trim(std::string(reinterpret_cast<const char*>(p), n));
}

void CalendarCheck(const SYSTEMTIME& t) {
    using namespace std::chrono;
    FUZZ_CHECK(t.wMonth >= 1 && t.wMonth <= 12);
    const year_month_day date{year{t.wYear}, month{t.wMonth}, day{t.wDay}};
    FUZZ_CHECK(date.ok() && t.wYear >= 1904);
    FUZZ_CHECK(t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds == 0);
    FUZZ_CHECK(t.wDayOfWeek == weekday{sys_days{date}}.c_encoding());
}

// Seconds since 1904-01-01 00:00:00 of a calendar record.
int64_t MacSecondsOf(const SYSTEMTIME& t) {
    using namespace std::chrono;
    const sys_days date{year_month_day{year{t.wYear}, month{t.wMonth}, day{t.wDay}}};
    const sys_days epoch{year{1904} / January / 1};
    return (date - epoch).count() * int64_t{86400} + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

void DateCheck(double seconds) {
    SYSTEMTIME t;
    MacSecToDate(seconds, t);
    CalendarCheck(t);
    // Whole counts in the header's range come back exactly.
    if (seconds >= 0 && seconds <= 4294967295.0 && seconds == std::trunc(seconds))
        FUZZ_CHECK(MacSecondsOf(t) == static_cast<int64_t>(seconds));
}

// What the header bytes must give; false when they are no MacBinary header.
bool HeaderCheck(const uint8_t* h, int64_t length, MBInfo& info) {
    // The data fork follows a secondary header, padded to 128 bytes.
    const int64_t dataOffset = 128 + ((h[120] << 8 | h[121]) + 127) / 128 * 128;
    const bool appleSingle = h[1] == 5 && h[2] == 0x16 && (h[3] == 0 || h[3] == 7);
    bool expected = h[0] == 0 && h[1] >= 1 && h[1] <= 31 && !appleSingle &&
                    int64_t{BigEndian32(h + 83)} + dataOffset <= length;
    for (int i = 65; i <= 72; ++i) expected = expected && h[i] >= 32 && h[i] <= 126;
    const bool taken = MacBinaryHeaderRead(h, length, info);
    FUZZ_CHECK(taken == expected);
    if (!taken) return false;
    FUZZ_CHECK(!info.FileName.empty() && ValidUtf8(info.FileName));
    FUZZ_CHECK(info.FileType == Trimmed(h + 65, 4) && info.Creator == Trimmed(h + 69, 4));
    FUZZ_CHECK(info.DataForkLen == BigEndian32(h + 83));
    FUZZ_CHECK(info.DataOffset == dataOffset);
    FUZZ_CHECK(info.RsrcForkLen == BigEndian32(h + 87));
    CalendarCheck(info.Created);
    CalendarCheck(info.Modified);
    FUZZ_CHECK(MacSecondsOf(info.Created) == BigEndian32(h + 91));
    FUZZ_CHECK(MacSecondsOf(info.Modified) == BigEndian32(h + 95));
    return true;
}

bool SameInfo(const MBInfo& a, const MBInfo& b) {
    return a.FileName == b.FileName && a.DataForkLen == b.DataForkLen &&
           a.DataOffset == b.DataOffset && a.RsrcForkLen == b.RsrcForkLen &&
           a.FileType == b.FileType && a.Creator == b.Creator && a.Created == b.Created &&
           a.Modified == b.Modified;
}

void FileCheck(const std::string& data, bool macBinary, const MBInfo& expected) {
    const std::string native = fuzz::Root() + "/tmp/input.bin";
    fuzz::FileWrite(native, data);
    const std::string path = WinPathGet(native);

    MBInfo info;
    const int16_t chk = MacBinaryChk(path, info);
    FUZZ_CHECK(chk == (macBinary ? 0 : 1));
    if (macBinary) FUZZ_CHECK(SameInfo(info, expected));

    // The main window's controller over the view without a screen; a fresh
    // survey for every input, then one from its cache.
    static HeadlessMainView view;
    static clsComDlg dialogs;
    static MainController form(view, dialogs);
    form.SurveyCacheValid = false;
    uint16_t flags = 0xFFFF;
    const SurveyKind kind = FileTypeChk(form, path, info, flags);
    // A file that is no MacBinary may still be an AppleSingle or BinHex
    // file, whose data fork is surveyed instead; that is fuzzed apart.
    if (!macBinary && kind == KindMacBinary) {
        FUZZ_CHECK(info.Wrapper != MacWrapper::MacBinary);
        return;
    }
    FUZZ_CHECK(kind == (macBinary ? KindMacBinary : KindPlain));
    FUZZ_CHECK(info.Wrapper == MacWrapper::MacBinary);
    if (macBinary) FUZZ_CHECK(SameInfo(info, expected));
    const int32_t offset = macBinary ? static_cast<int32_t>(expected.DataOffset) : 0;
    int64_t length = macBinary ? expected.DataForkLen : static_cast<int64_t>(data.size());
    if (Setting.ChkSize >= 1 && length > Setting.ChkSize) length = Setting.ChkSize;
    FileTypeFlags direct = 0;
    FUZZ_CHECK(
        FileTypeChkSub(SettingContextGet(), path, offset, static_cast<int32_t>(length), direct));
    FUZZ_CHECK(flags == direct);

    MBInfo cachedInfo;
    uint16_t cachedFlags = 0;
    FUZZ_CHECK(FileTypeChk(form, path, cachedInfo, cachedFlags) == kind);
    FUZZ_CHECK(cachedFlags == flags);
    if (macBinary) FUZZ_CHECK(SameInfo(cachedInfo, expected));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnvironmentInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 9) return 0;
    Setting = SettingRecord{};
    Setting.ChkSize = kChkSizes[bytes[0] & 3];
    double seconds;
    memcpy(&seconds, bytes + 1, sizeof seconds);
    DateCheck(seconds);
    DateCheck(static_cast<double>(BigEndian32(bytes + 1)));

    const std::string data(reinterpret_cast<const char*>(bytes + 9), size - 9);
    MBInfo info;
    const bool macBinary =
        data.size() >= 128 &&
        HeaderCheck(reinterpret_cast<const uint8_t*>(data.data()), int64_t(data.size()), info);
    if (bytes[0] & 4) FileCheck(data, macBinary, info);
    return 0;
}
