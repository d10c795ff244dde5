#pragma once
// The MacBinary header of one file, the survey kinds and the one-entry
// survey cache.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/SystemTime.h"

namespace tavlo {

// What FileTypeChk finds a name to be. The cache stores the kind, and the
// window and the report compare it with these values.
enum SurveyKind : int16_t {
    KindMacBinary = 1,
    KindPlain = 0,
    KindMissing = -1,  // not absolute, missing, unreadable
    KindFolder = -2,
    KindWildcard = -3,
    KindList = -4,  // a quoted list
};
static_assert(KindMacBinary == 1 && KindPlain == 0 && KindMissing == -1 && KindFolder == -2 &&
              KindWildcard == -3 && KindList == -4);

// The wrapper a Macintosh file came in. KindMacBinary stands for all three:
// each gives a data fork with the Macintosh name, type and creator.
enum class MacWrapper : uint8_t { MacBinary, AppleSingle, BinHex };

// The wrapper's name as the information line and the report give it.
inline const char* MacWrapperName(MacWrapper wrapper) {
    switch (wrapper) {
        case MacWrapper::AppleSingle:
            return "AppleSingle";
        case MacWrapper::BinHex:
            return "BinHex";
        case MacWrapper::MacBinary:
            break;
    }
    return "MacBinary";
}

struct MBInfo {
    MacWrapper Wrapper = MacWrapper::MacBinary;
    std::string FileName;  // Macintosh name, decoded from code page 932
    uint32_t DataForkLen = 0;
    uint32_t RsrcForkLen = 0;
    std::string FileType;  // blanks removed
    std::string Creator;   // blanks removed
    SYSTEMTIME Created;
    SYSTEMTIME Modified;
    // Where the data fork starts: after the header and a MacBinary II
    // secondary header (its length in header bytes 120-121), padded to a
    // multiple of 128 bytes.
    // BinHex: the forks are coded, not ranges of the file (DataOffset 0).
    uint32_t DataOffset = 128;
    // AppleSingle: where the resource fork starts in the file.
    uint32_t RsrcOffset = 0;
    // False when the wrapper gave no dates (BinHex, an AppleSingle without
    // them): the file's own times stand.
    bool DatesKnown = true;
};

// What the survey found about a UTF-8 text (engine/Utf8Scan.h).
struct Utf8Facts {
    bool utf8 = false;      // the range is UTF-8 text
    bool fits = false;      // each of its characters has a code page 932 form the conversion keeps
    bool bom = false;       // it begins with a byte-order mark
    uint16_t lineEnds = 0;  // DOS, Mac and Unix bits of the survey word
    bool eofLast = false;   // it ends with 0x1A
    bool operator==(const Utf8Facts&) const = default;
};

// What tells one version of a file from another: a file put in its place,
// or rewritten within the same second at the same size, differs in one of
// these.
struct SurveyFileKey {
    uint64_t device = 0, inode = 0;
    int64_t size = -1;
    int64_t modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
    bool operator==(const SurveyFileKey&) const = default;
};

inline SurveyFileKey SurveyFileKeyOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev),
            static_cast<uint64_t>(st.st_ino),
            static_cast<int64_t>(st.st_size),
            st.st_mtim.tv_sec,
            st.st_mtim.tv_nsec,
            st.st_ctim.tv_sec,
            st.st_ctim.tv_nsec};
}

// The last survey of the main window.
struct SurveyCacheRecord {
    SurveyKind Kind = KindPlain;
    std::string Path;
    uint16_t Flags = 0;
    SYSTEMTIME Modified;  // last-modified date-time as the file system reports it
    int32_t Size = 0;
    SurveyFileKey Key;
    MBInfo Info;
    Utf8Facts Utf8;
};

}  // namespace tavlo
