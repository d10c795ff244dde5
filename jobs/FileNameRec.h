#pragma once
// The output name of a MacBinary file, made from the Macintosh name stored in
// its header: characters a Windows name cannot hold are replaced, and an
// extension is added from the extension table (or, when no entry matches and
// FileAutoSfx is set, "(" creator ")." type).
#include <string>

namespace tavlo {

// The bare output name (no folder), or "" when no usable name can be formed:
// the name is empty or blank, longer than 255 code page 932 bytes, or would
// not name a file the program can open again inside the output folder ("."
// or "..", or a separator, wildcard or other character a file name cannot
// hold, brought in by the replacement text). The type, creator and table
// extension that join the name are made legal as the name is.
std::string FileNameRec(const std::string& name, const std::string& fileType,
                        const std::string& creator);

}  // namespace tavlo
