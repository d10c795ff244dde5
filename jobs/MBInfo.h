#pragma once
// The MacBinary header of one file and the one-entry survey cache.
#include <cstdint>
#include <string>

#include "platform/SystemTime.h"

namespace tavlo {

struct MBInfo {
    std::string FileName;  // Macintosh name, decoded from code page 932
    uint32_t DataForkLen = 0;
    uint32_t RsrcForkLen = 0;
    std::string FileType;  // blanks removed
    std::string Creator;   // blanks removed
    SYSTEMTIME Created;
    SYSTEMTIME Modified;
};

// The last survey of the main window.
struct SurveyCacheRecord {
    int16_t Kind = 0;
    std::string Path;
    uint16_t Flags = 0;
    SYSTEMTIME Modified;  // last-modified date-time as the file system reports it
    int32_t Size = 0;
    MBInfo Info;
};

}  // namespace tavlo
