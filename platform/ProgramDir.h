#pragma once
#include <string>

namespace tavlo {

// The program's folder in Windows form, without a trailing "\": the folder
// of the executable, or the environment variable TAVLO_PROGRAM_DIR (a native
// path) when it is set.
std::string ProgramDirGet();

}  // namespace tavlo
