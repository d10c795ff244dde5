#pragma once
// The one-file survey: the kind of a name, the MacBinary header of a file
// and the text/binary survey of its data, with the window's one-entry cache.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "jobs/MBInfo.h"
#include "jobs/MainController.h"
#include "macformat/BinHex.h"
#include "platform/SystemTime.h"

namespace tavlo {

class BinFile;

// Classifies the path and, for a file, reads its Macintosh wrapper into info
// (kind 1 only: a MacBinary header, an AppleSingle file or a BinHex 4.0
// text, info.Wrapper telling which) and surveys its data fork, or the whole
// file, into flags (kinds 0 and 1). Repeated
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

// Decodes a whole BinHex file: 0 done, 1 when it is no BinHex file (a bad
// CRC, or larger than is decoded in memory), -1 when it could not be read.
int16_t BinHexFileRead(BinFile& file, BinHexFile& out);

// The bytes in a new working file in the TMP folder, which has no name from
// the start: nothing is left behind whatever happens.
bool DataForkStage(std::span<const uint8_t> bytes, BinFile& staged);

// Decodes a 128-byte header; false when the bytes are no MacBinary header
// for a file of the given length.
bool MacBinaryHeaderRead(const unsigned char* header, int64_t fileLength, MBInfo& info);

// Seconds since 1904-01-01 00:00:00 (local time) as a calendar record.
void MacSecToDate(double seconds, SYSTEMTIME& result);

// Day of the week, 0 = Sunday ... 6 = Saturday.
uint16_t WeekdayGet(int year, int month, int day);

}  // namespace tavlo
