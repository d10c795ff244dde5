#pragma once
// One file a run would convert, as the evaluation of an entry list finds it.
#include <string>

namespace tavlo {

struct Target {
    std::string path;      // the input file, program form
    bool textCnv = false;  // text conversion is needed (the first mark)
    bool mbCut = false;    // MacBinary: the header is removed (the second mark)
    // The output the run gives it in the input's own folder: the proposed
    // (Macintosh) name, or the input's own name for a direct match of a
    // wildcard pattern. A run into another folder keeps its file name part.
    std::string output;
    bool operator==(const Target&) const = default;
};

}  // namespace tavlo
