/*
 * Finds the program's folder natively, from the environment or the running executable, and returns
 * its Windows form.
 */
#include "platform/ProgramDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/DriveMap.h"
#include "platform/PathText.h"

namespace tavlo {

std::string ProgramDirGet() {
    std::string native;
    if (const char* dir = std::getenv("TAVLO_PROGRAM_DIR"); dir && *dir) {
        native = dir;
    } else {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // When the link cannot be read, the current folder stands in for the executable's.
        native = ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
    }
    return BackslashCut(WinPathGet(native));
}

}  // namespace tavlo
