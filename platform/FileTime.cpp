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
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int OpenHost(const std::string& host, int flags) {
    // O_NONBLOCK keeps a FIFO from blocking the open; it changes nothing for files.
    return open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
}

FileStamp FromStatx(const statx_timestamp& t) {
    return {t.tv_sec, t.tv_nsec};
}

FileStamp FromTimespec(const timespec& t) {
    return {static_cast<int64_t>(t.tv_sec), static_cast<uint32_t>(t.tv_nsec)};
}

timespec ToTimespec(const FileStamp& stamp) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(stamp.seconds);
    ts.tv_nsec = static_cast<long>(stamp.nanoseconds % 1000000000U);
    return ts;
}

SYSTEMTIME LocalTimeOf(const FileStamp& stamp) {
    return LocalTimeFromUnix(stamp.seconds, stamp.nanoseconds);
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
    st.wMilliseconds = static_cast<uint16_t>(nanoseconds / 1000000U);
    return st;
}

int64_t UnixFromLocalTime(const SYSTEMTIME& local) {
    tm lt{};
    lt.tm_year = local.wYear - 1900;
    lt.tm_mon = local.wMonth - 1;
    lt.tm_mday = local.wDay;
    lt.tm_hour = local.wHour;
    lt.tm_min = local.wMinute;
    lt.tm_sec = local.wSecond;
    lt.tm_isdst = -1;  // let the zone rules decide, as the local-time conversion of Windows does
    return static_cast<int64_t>(mktime(&lt));
}

int FileStampsGet(const HostPath& path, FileStamps& stamps) {
    Fd fd(OpenHost(path.host, O_RDONLY));
    if (fd.get() < 0) return -1;
    struct statx sx {};
    if (statx(fd.get(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return -1;
    stamps.modified = FromStatx(sx.stx_mtime);
    stamps.accessed = FromStatx(sx.stx_atime);
    stamps.created = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : stamps.modified;
    return 0;
}

FileStamps FileStampsFromStat(const struct stat& st) {
    FileStamps stamps;
    stamps.modified = FromTimespec(st.st_mtim);
    stamps.accessed = FromTimespec(st.st_atim);
    stamps.created = stamps.modified;
    return stamps;
}

int FileStampsSet(const HostPath& path, const FileStamps& stamps) {
    Fd fd(OpenHost(path.host, O_WRONLY));
    if (fd.get() < 0) return -1;
    const timespec times[2] = {ToTimespec(stamps.accessed), ToTimespec(stamps.modified)};
    futimens(fd.get(), times);
    return 0;
}

int FileStampsSet(const BinFile& file, const FileStamps& stamps) {
    if (!file.IsOpen()) return -1;
    const timespec times[2] = {ToTimespec(stamps.accessed), ToTimespec(stamps.modified)};
    return futimens(file.Fd(), times) == 0 ? 0 : -1;
}

FileStamp FileStampFromLocal(const SYSTEMTIME& local) {
    return {UnixFromLocalTime(local), static_cast<uint32_t>(local.wMilliseconds % 1000) * 1000000U};
}

int FileTimeGet(const std::string& path, SYSTEMTIME& created, SYSTEMTIME& modified,
                SYSTEMTIME& accessed) {
    auto host = HostPathResolve(path, NameMatch::CaseBlind);
    FileStamps stamps;
    if (!host || FileStampsGet(*host, stamps) != 0) return -1;
    created = LocalTimeOf(stamps.created);
    modified = LocalTimeOf(stamps.modified);
    accessed = LocalTimeOf(stamps.accessed);
    return 0;
}

int FileTimeSet(const std::string& path, const SYSTEMTIME& created, const SYSTEMTIME& modified,
                const SYSTEMTIME& accessed) {
    auto host = HostPathResolve(path, NameMatch::Exact);
    if (!host) return -1;
    return FileStampsSet(*host, {FileStampFromLocal(created), FileStampFromLocal(modified),
                                 FileStampFromLocal(accessed)});
}

bool FileDateTimeGet(const std::string& path, SYSTEMTIME& modified, int64_t& size) {
    auto host = HostPathGet(path);
    struct stat st {};
    if (!host || stat(host->c_str(), &st) != 0) return false;
    modified = LocalTimeFromUnix(st.st_mtim.tv_sec, 0);
    size = static_cast<int64_t>(st.st_size);
    return true;
}

}  // namespace tavlo
