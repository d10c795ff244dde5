#pragma once
// The three time stamps of a file: exactly as the host keeps them (UTC, to
// the nanosecond) for copying them from file to file, and as local calendar
// records for showing them. The conversion to and from local time happens
// here.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/DriveMap.h"
#include "platform/SystemTime.h"

namespace tavlo {

class BinFile;

// A time stamp exactly as the host keeps it: seconds and nanoseconds since
// 1970-01-01 00:00:00 UTC. Copying a file's times goes through these, never
// through local calendar records, which cannot tell the two runs of the hour
// repeated at the end of daylight-saving time apart.
struct FileStamp {
    int64_t seconds = 0;
    uint32_t nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
struct FileStamps {
    FileStamp created, modified, accessed;
};

// Reads the three stamps of a file; 0, or -1 when it cannot be opened. Where
// the file system keeps no birth time, the creation stamp is the last-write
// stamp.
int FileStampsGet(const HostPath& path, FileStamps& stamps);
// The same from a status already read (stat has no birth time: the creation
// stamp is the last-write stamp).
FileStamps FileStampsFromStat(const struct stat& st);
// Sets last-write and last-access stamps (the host cannot set a creation
// time): by path, 0 when the file could be opened for writing, -1 when it
// cannot; through an open file, whatever its name is meanwhile, -1 when it
// is not open or the stamps cannot be set.
int FileStampsSet(const HostPath& path, const FileStamps& stamps);
int FileStampsSet(const BinFile& file, const FileStamps& stamps);
// The stamp of a local calendar record, for dates that are local by nature
// (the Macintosh dates of a MacBinary header).
FileStamp FileStampFromLocal(const SYSTEMTIME& local);

// Reads creation, last-write and last-access time of a file (Windows-style
// path) as local times. Returns 0, or -1 when the file cannot be opened (the
// out-parameters are then untouched). Where the file system keeps no birth
// time, the creation time is the last-write time.
int FileTimeGet(const std::string& path, SYSTEMTIME& created, SYSTEMTIME& modified,
                SYSTEMTIME& accessed);

// Sets last-write and last-access time from local times. The host cannot set
// a creation time; it is skipped without failing. Returns 0 when the file
// could be opened for writing, -1 when it cannot; the setting itself is not
// reported.
int FileTimeSet(const std::string& path, const SYSTEMTIME& created, const SYSTEMTIME& modified,
                const SYSTEMTIME& accessed);

// The last-modified date-time (local, whole seconds) and the size of a file,
// as a directory listing reports them; false when the path cannot be read.
bool FileDateTimeGet(const std::string& path, SYSTEMTIME& modified, int64_t& size);

// Local calendar record <-> seconds and nanoseconds since 1970 (UTC).
SYSTEMTIME LocalTimeFromUnix(int64_t seconds, uint32_t nanoseconds);
int64_t UnixFromLocalTime(const SYSTEMTIME& local);

}  // namespace tavlo
