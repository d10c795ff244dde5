#pragma once
// Writing a whole file so that a failure loses nothing.
#include <string>

namespace tavlo {

// Makes `bytes` the whole content of the file at `path` (Windows form): they
// are written and flushed under a free temporary name in the same folder and
// renamed over the file only once complete, so a write that fails (a full
// disk, say) leaves an existing file whole and no partial file behind. An
// existing file is replaced whatever its attributes; the new one has the
// default permissions of a new file. False on any failure.
bool FileReplace(const std::string& path, const std::string& bytes);

}  // namespace tavlo
