#pragma once
// Binary file access on Windows-style paths, the one way the engine and the
// jobs read and write file data. Every call reports failure by its result.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

namespace tavlo {

class BinFile {
public:
    enum class Mode {
        Read,       // existing file, read only
        Create,     // new or truncated file, write only
        CreateNew,  // new file only (O_EXCL, never follows a link), mode 0600,
                    // read and write
        Update,     // existing file, read and write
    };
    BinFile() = default;
    ~BinFile();
    BinFile(const BinFile&) = delete;
    BinFile& operator=(const BinFile&) = delete;

    // Read finds the file case-blind; the other modes open or create the
    // file of exactly that name.
    bool Open(const std::string& winPath, Mode mode);
    // The same on a host path, which is taken as it is (no case-blind lookup).
    // When what the path leads to is no regular file (errno EISDIR for a
    // folder, EINVAL for anything else), OpenStat() is its status; after any
    // other failure it is all zero.
    bool OpenHost(const std::string& hostPath, Mode mode);
    // False when close(2) reports an error (a write that failed late, as on
    // a network file system); true when the file was not open.
    bool Close();
    // Asks for a write error that a file system reports only at close (a
    // network file system writes back then) without closing the file: a
    // duplicate of the descriptor is closed. False with errno on an error.
    bool CloseCheck();
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes read at the offset (fewer at the end of the file), -1 on failure.
    int64_t ReadAt(int64_t offset, void* buf, int64_t len);
    // Appends all bytes at the current end of writing; false on failure.
    // errno is ENOSPC when the disk is full.
    bool Write(const void* buf, int64_t len);
    bool WriteAt(int64_t offset, const void* buf, int64_t len);
    // Flushes to the device.
    bool Sync();
    int64_t Length() const;  // -1 on failure
    int Fd() const { return fd_; }
    // The host path the file was opened under (or last moved to, see
    // HostPathSet) and its status when it was opened; both stay after Close,
    // so the file can still be recognised by device and inode.
    const std::string& HostPath() const { return hostPath_; }
    void HostPathSet(const std::string& hostPath) { hostPath_ = hostPath; }
    const struct stat& OpenStat() const { return stat_; }
    // Takes a newer status of the same file (device and inode), as a look
    // at its name gave it, for a file that has stayed open a while; false,
    // with the status unchanged, when `now` is another file.
    bool StatRenew(const struct stat& now);

private:
    bool WriteRaw(int64_t offset, const void* buf, int64_t len);

    int fd_ = -1;
    int64_t writePos_ = 0;
    std::string hostPath_;
    struct stat stat_ {};
};

// Test hook: when set, a BinFile write asks it for every byte offset it
// covers (bytesSoFar); at the first non-zero errno value the write stops
// there and fails with that error, as a disk that fills up would.
using BinFileWriteFault = std::function<int(const std::string& hostPath, int64_t bytesSoFar)>;
void BinFileWriteFaultSet(BinFileWriteFault fault);
bool BinFileWriteFaultActive();

// Flushes a file or folder (host path) to the device; false on failure.
bool HostSync(const std::string& hostPath);

// Test hook: asked after every flush (Sync, HostSync) and every close of a
// BinFile, before every opening of one (Open), every deletion of a file
// (Delete, FileDelete) and before a working file is renamed into place
// (Rename, with the target); a non-zero errno value makes the call fail with
// that error, as a device or network file system that reports a failed write
// only at a flush, a close or a rename, or a file or folder the user may not
// read or change (which no permission bit can show to root, who may do
// anything).
enum class BinFileCall { Sync, Close, Open, Delete, Rename };
using BinFileCallFault = std::function<int(BinFileCall call, const std::string& hostPath)>;
void BinFileCallFaultSet(BinFileCallFault fault);
// True, with errno set to the hook's value, when the hook fails the call
// about to be made; false without a hook.
bool BinFileCallFaulted(BinFileCall call, const std::string& hostPath);

}  // namespace tavlo
