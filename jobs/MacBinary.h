#pragma once
// The one-file survey: the kind of a name, the MacBinary header of a file
// and the text/binary survey of its data, with the window's one-entry cache.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>

#include "jobs/MBInfo.h"
#include "jobs/MainController.h"
#include "platform/SystemTime.h"

namespace tavlo {

class BinFile;

// Classifies the path and, for a file, reads its MacBinary header into info
// (kind 1 only) and surveys its data into flags (kinds 0 and 1). Repeated
// surveys of an unchanged file come from the window's SurveyCache.
SurveyKind FileTypeChk(MainController& form, const std::string& path, MBInfo& info,
                       uint16_t& flags);
// The same for a file that is open under that path (a job's input): its
// status at opening answers for the cache, and a survey reads it.
SurveyKind FileTypeChk(MainController& form, const std::string& path, BinFile& file, MBInfo& info,
                       uint16_t& flags);

// The open input the last survey read, when it was made during a run for
// the file that `host` names now (`now`, its status from a look at the name:
// the same device and inode); it then has that status. Null otherwise. The
// window holds it no longer either way.
std::shared_ptr<BinFile> SurveyFileTake(MainController& form, const std::string& host,
                                        const struct stat& now);

// 0 when the file is MacBinary (info filled), 1 when it is not, -1 when it
// could not be read.
int16_t MacBinaryChk(const std::string& path, MBInfo& info);
// The same for a file the caller has opened.
int16_t MacBinaryChk(BinFile& file, MBInfo& info);

// True when the bytes begin with the magic number of an AppleSingle or an
// AppleDouble file (at least 4 bytes).
bool AppleSingleMagic(const unsigned char* header);

// Decodes a 128-byte header; false when the bytes are no MacBinary header
// for a file of the given length.
bool MacBinaryHeaderRead(const unsigned char* header, int64_t fileLength, MBInfo& info);

// Seconds since 1904-01-01 00:00:00 (local time) as a calendar record.
void MacSecToDate(double seconds, SYSTEMTIME& result);

// Day of the week, 0 = Sunday ... 6 = Saturday.
uint16_t WeekdayGet(int year, int month, int day);

}  // namespace tavlo
