#pragma once
// The three time stamps of a file as local calendar records. The host keeps
// UTC times; the conversion to and from local time happens here.
#include <cstdint>
#include <string>

#include "platform/SystemTime.h"

namespace tavlo {

class BinFile;

// Reads creation, last-write and last-access time of a file (Windows-style
// path) as local times. Returns 0, or -1 when the file cannot be opened (the
// out-parameters are then untouched). Where the file system keeps no birth
// time, the creation time is the last-write time.
int FileTimeGet(const std::string& path, SYSTEMTIME& created, SYSTEMTIME& modified,
                SYSTEMTIME& accessed);

// The same for an open file.
int FileTimeGet(const BinFile& file, SYSTEMTIME& created, SYSTEMTIME& modified,
                SYSTEMTIME& accessed);

// Sets last-write and last-access time from local times. The host cannot set
// a creation time; it is skipped without failing. Returns 0 when the file
// could be opened for writing, -1 when it cannot; the setting itself is not
// reported.
int FileTimeSet(const std::string& path, const SYSTEMTIME& created, const SYSTEMTIME& modified,
                const SYSTEMTIME& accessed);

// The same through an open file, whatever its name is meanwhile; -1 when the
// file is not open or the times cannot be set.
int FileTimeSet(const BinFile& file, const SYSTEMTIME& created, const SYSTEMTIME& modified,
                const SYSTEMTIME& accessed);

// The last-modified date-time (local, whole seconds) and the size of a file,
// as a directory listing reports them; false when the path cannot be read.
bool FileDateTimeGet(const std::string& path, SYSTEMTIME& modified, int64_t& size);

// Local calendar record <-> seconds and nanoseconds since 1970 (UTC).
SYSTEMTIME LocalTimeFromUnix(int64_t seconds, uint32_t nanoseconds);
int64_t UnixFromLocalTime(const SYSTEMTIME& local);

}  // namespace tavlo
