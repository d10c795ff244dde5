#include "platform/BinFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DriveMap.h"

namespace tavlo {
namespace {

BinFileWriteFault& Fault() {
    static BinFileWriteFault fault;
    return fault;
}

}  // namespace

void BinFileWriteFaultSet(BinFileWriteFault fault) {
    Fault() = std::move(fault);
}

bool BinFileWriteFaultActive() {
    return static_cast<bool>(Fault());
}

namespace {

BinFileCallFault& CallFault() {
    static BinFileCallFault fault;
    return fault;
}

// The result of a flush or close as the test hook may change it.
bool CallResult(BinFileCall call, const std::string& hostPath, bool ok) {
    return !BinFileCallFaulted(call, hostPath) && ok;
}

}  // namespace

void BinFileCallFaultSet(BinFileCallFault fault) {
    CallFault() = std::move(fault);
}

bool BinFileCallFaulted(BinFileCall call, const std::string& hostPath) {
    if (!CallFault()) return false;
    const int err = CallFault()(call, hostPath);
    if (err) errno = err;
    return err != 0;
}

bool HostSync(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return CallResult(BinFileCall::Sync, hostPath, ok);
}

BinFile::~BinFile() {
    Close();
}

bool BinFile::Open(const std::string& winPath, Mode mode) {
    Close();
    auto host = HostPathGet(winPath, mode == Mode::Read ? NameMatch::CaseBlind : NameMatch::Exact);
    if (!host) {
        errno = ENOENT;
        return false;
    }
    if (!OpenHost(*host, mode)) return false;
    if (mode == Mode::Create || mode == Mode::CreateNew) HostEntryAdded(hostPath_);
    return true;
}

bool BinFile::OpenHost(const std::string& hostPath, Mode mode) {
    Close();
    int flags = O_CLOEXEC;
    mode_t perm = 0666;
    switch (mode) {
        case Mode::Read:
            flags |= O_RDONLY;
            break;
        case Mode::Create:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case Mode::CreateNew:
            flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
            perm = 0600;
            break;
        case Mode::Update:
            flags |= O_RDWR;
            break;
    }
    // Opened without blocking, so a pipe or device in place of a file cannot
    // hang the program; only regular files are data files here, and on them
    // the flag has no effect, so it stays. A file made exclusively is a new
    // regular file whatever was asked.
    const bool made = mode == Mode::CreateNew;
    stat_ = {};
    if (BinFileCallFaulted(BinFileCall::Open, hostPath)) return false;
    fd_ = ::open(hostPath.c_str(), flags | (made ? 0 : O_NONBLOCK), perm);
    if (fd_ < 0) return false;
    int err = 0;
    if (fstat(fd_, &stat_) != 0) {
        err = errno;
    } else if (S_ISDIR(stat_.st_mode)) {
        err = EISDIR;
    } else if (!S_ISREG(stat_.st_mode)) {
        err = EINVAL;
    }
    if (err) {
        Close();
        errno = err;
        return false;
    }
    hostPath_ = hostPath;
    writePos_ = 0;
    return true;
}

bool BinFile::Close() {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return CallResult(BinFileCall::Close, hostPath_, ok);
}

bool BinFile::CloseCheck() {
    if (fd_ < 0) return false;
    const int dup = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (dup < 0) return false;
    return CallResult(BinFileCall::Close, hostPath_, ::close(dup) == 0);
}

bool BinFile::StatRenew(const struct stat& now) {
    if (fd_ < 0 || now.st_dev != stat_.st_dev || now.st_ino != stat_.st_ino) return false;
    stat_ = now;
    return true;
}

int64_t BinFile::ReadAt(int64_t offset, void* buf, int64_t len) {
    if (fd_ < 0 || offset < 0 || len < 0) return -1;
    int64_t done = 0;
    char* p = static_cast<char*>(buf);
    while (done < len) {
        ssize_t n = ::pread(fd_, p + done, static_cast<size_t>(len - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

bool BinFile::WriteAt(int64_t offset, const void* buf, int64_t len) {
    if (fd_ < 0 || offset < 0 || len < 0) return false;
    if (Fault()) {
        // Like a disk that fills up: the hook is asked for every byte offset
        // the write covers, and the bytes before the first refused one are
        // written, so one large write fails exactly where small ones would.
        for (int64_t at = offset; at < offset + len || at == offset; ++at) {
            if (int err = Fault()(hostPath_, at)) {
                if (at > offset) WriteRaw(offset, buf, at - offset);
                errno = err;
                return false;
            }
            if (len == 0) break;
        }
    }
    return WriteRaw(offset, buf, len);
}

bool BinFile::WriteRaw(int64_t offset, const void* buf, int64_t len) {
    const char* p = static_cast<const char*>(buf);
    int64_t done = 0;
    while (done < len) {
        ssize_t n = ::pwrite(fd_, p + done, static_cast<size_t>(len - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    if (offset + len > writePos_) writePos_ = offset + len;
    return true;
}

bool BinFile::Write(const void* buf, int64_t len) {
    return WriteAt(writePos_, buf, len);
}

bool BinFile::Sync() {
    return fd_ >= 0 && CallResult(BinFileCall::Sync, hostPath_, ::fsync(fd_) == 0);
}

int64_t BinFile::Length() const {
    struct stat st;
    if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

}  // namespace tavlo
