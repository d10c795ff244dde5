// The floor of a folder run on this machine: a loop that does only the file
// work of a job (open, read, create exclusively, write, rename without
// replacing, set times and mode, close) for every file of a folder, with no
// conversion to speak of, and optionally the checks that tavlo-cli's jobs
// add on top, so bench/folder-run.sh can show what the system calls alone
// allow. Paths are native.
//   folder-floor IN TMP OUT [CHECKS]
// CHECKS is a sum of:
//   1  a look at the input's name before it is opened (the job's own)
//   2  a look at the output folder (the run makes sure it exists)
//   4  the status of the new temporary file (its device and inode)
//   8  a close check of the temporary file before it is moved (dup, close)
//  16  a look at the temporary name before the move and at the output after
//  32  a second read of the input (the survey's and the conversion's)
// 63 is what a job of tavlo-cli does besides the loop's calls.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s IN TMP OUT [CHECKS]\n", argv[0]);
        return 2;
    }
    const std::string in = argv[1], out = argv[3];
    const int checks = argc > 4 ? atoi(argv[4]) : 0;
    const std::string temp = std::string(argv[2]) + "/TVL" + std::to_string(getpid()) + ".tmp";
    DIR* dir = opendir(in.c_str());
    if (!dir) {
        perror(in.c_str());
        return 1;
    }
    std::vector<char> data(1 << 20), text(2 << 20);
    struct stat st {
    }, seen{};
    int failures = 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_type != DT_REG) continue;
        const std::string from = in + "/" + e->d_name, to = out + "/" + e->d_name;
        const int input = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (input < 0 || fstat(input, &st) != 0) {
            ++failures;
            continue;
        }
        ssize_t n = pread(input, data.data(), data.size(), 0);
        if (checks & 2) lstat(out.c_str(), &seen);
        if (checks & 1) lstat(from.c_str(), &seen);
        const int work =
            open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (work < 0) {
            close(input);
            ++failures;
            continue;
        }
        if (checks & 4) fstat(work, &seen);
        if (checks & 32) n = pread(input, data.data(), data.size(), 0);
        // CR to CR LF, as a stand-in for the conversion.
        size_t m = 0;
        for (ssize_t i = 0; i < n; ++i) {
            text[m++] = data[i];
            if (data[i] == '\r') text[m++] = '\n';
        }
        if (pwrite(work, text.data(), m, 0) != static_cast<ssize_t>(m)) ++failures;
        close(input);
        if (checks & 8) close(fcntl(work, F_DUPFD_CLOEXEC, 0));
        if (checks & 16) lstat(temp.c_str(), &seen);
        if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            ++failures;
            unlink(temp.c_str());
        }
        if (checks & 16) lstat(to.c_str(), &seen);
        const timespec times[2] = {st.st_atim, st.st_mtim};
        futimens(work, times);
        fchmod(work, st.st_mode & 0777);
        close(work);
    }
    closedir(dir);
    if (failures) fprintf(stderr, "folder-floor: %d files failed\n", failures);
    return failures ? 1 : 0;
}
