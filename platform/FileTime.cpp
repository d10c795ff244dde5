/*
 * Reads and sets file times, converting between Unix time and SYSTEMTIME in the local time zone.
 * The path forms of FileTimeGet and FileTimeSet open a descriptor of their own, held by Fd, while
 * the BinFile forms use the one already open. Reading passes through TimesGet and
 * LocalTimeFromUnix, setting through ToTimespec and UnixFromLocalTime. FileDateTimeGet takes a
 * shorter way and asks stat, without opening the file.
 */
#include "platform/FileTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"

namespace tavlo {
namespace {

// An open descriptor that is closed on every path.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same number twice, and by then it could belong to another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int OpenHost(const std::string& winPath, int flags) {
    auto host = HostPathGet(winPath);
    if (!host) return -1;
    // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for files.
    return open(host->c_str(), flags | O_CLOEXEC | O_NONBLOCK);
}

SYSTEMTIME FromStatx(const statx_timestamp& t) {
    return LocalTimeFromUnix(t.tv_sec, t.tv_nsec);
}

timespec ToTimespec(const SYSTEMTIME& local) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(UnixFromLocalTime(local));
    // The remainder keeps tv_nsec below one second, as futimens requires: 250 ms gives 250000000.
    ts.tv_nsec = static_cast<long>(local.wMilliseconds % 1000) * 1000000L;
    return ts;
}

}  // namespace

SYSTEMTIME LocalTimeFromUnix(int64_t seconds, uint32_t nanoseconds) {
    time_t t = static_cast<time_t>(seconds);
    tm lt{};
    SYSTEMTIME st;
    if (!localtime_r(&t, &lt)) return st;
    st.wYear = static_cast<uint16_t>(lt.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(lt.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(lt.tm_wday);
    st.wDay = static_cast<uint16_t>(lt.tm_mday);
    st.wHour = static_cast<uint16_t>(lt.tm_hour);
    st.wMinute = static_cast<uint16_t>(lt.tm_min);
    st.wSecond = static_cast<uint16_t>(lt.tm_sec);
    // Whole milliseconds only, so a time read and set again loses its finer part: 1999999 ns
    // becomes 1 ms.
    st.wMilliseconds = static_cast<uint16_t>(nanoseconds / 1000000U);
    return st;
}

int64_t UnixFromLocalTime(const SYSTEMTIME& local) {
    tm lt{};
    // tm counts years from 1900 and months from 0, so March 2024 is 124 and 2. wDayOfWeek is not
    // needed, as mktime works from the date.
    lt.tm_year = local.wYear - 1900;
    lt.tm_mon = local.wMonth - 1;
    lt.tm_mday = local.wDay;
    lt.tm_hour = local.wHour;
    lt.tm_min = local.wMinute;
    lt.tm_sec = local.wSecond;
    lt.tm_isdst = -1;  // let the zone rules decide, as the local-time conversion of Windows does
    // mktime returns -1 for a time it cannot represent, which is also the second before the epoch.
    return static_cast<int64_t>(mktime(&lt));
}

namespace {

int TimesGet(int fd, SYSTEMTIME& created, SYSTEMTIME& modified, SYSTEMTIME& accessed) {
    struct statx sx {};
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself, so a rename meanwhile
    // does not matter.
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return -1;
    modified = FromStatx(sx.stx_mtime);
    accessed = FromStatx(sx.stx_atime);
    // Not every file system records a creation time; the mask tells whether one was filled in, and
    // the modification time stands in otherwise.
    created = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : modified;
    return 0;
}

}  // namespace

int FileTimeGet(const std::string& path, SYSTEMTIME& created, SYSTEMTIME& modified,
                SYSTEMTIME& accessed) {
    Fd fd(OpenHost(path, O_RDONLY));
    if (fd.get() < 0) return -1;
    return TimesGet(fd.get(), created, modified, accessed);
}

int FileTimeGet(const BinFile& file, SYSTEMTIME& created, SYSTEMTIME& modified,
                SYSTEMTIME& accessed) {
    if (!file.IsOpen()) return -1;
    return TimesGet(file.Fd(), created, modified, accessed);
}

int FileTimeSet(const std::string& path, const SYSTEMTIME& /*created*/, const SYSTEMTIME& modified,
                const SYSTEMTIME& accessed) {
    Fd fd(OpenHost(path, O_WRONLY));
    if (fd.get() < 0) return -1;
    // futimens takes the access time first, then the modification time.
    const timespec times[2] = {ToTimespec(accessed), ToTimespec(modified)};
    futimens(fd.get(), times);
    return 0;
}

int FileTimeSet(const BinFile& file, const SYSTEMTIME& /*created*/, const SYSTEMTIME& modified,
                const SYSTEMTIME& accessed) {
    if (!file.IsOpen()) return -1;
    const timespec times[2] = {ToTimespec(accessed), ToTimespec(modified)};
    return futimens(file.Fd(), times) == 0 ? 0 : -1;
}

bool FileDateTimeGet(const std::string& path, SYSTEMTIME& modified, int64_t& size) {
    auto host = HostPathGet(path);
    struct stat st {};
    if (!host || stat(host->c_str(), &st) != 0) return false;
    // Passing 0 leaves wMilliseconds at 0, so this time can differ from the one FileTimeGet gives
    // for the same file.
    modified = LocalTimeFromUnix(st.st_mtim.tv_sec, 0);
    size = static_cast<int64_t>(st.st_size);
    return true;
}

}  // namespace tavlo
