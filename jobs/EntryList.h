#pragma once
// Entry lists of the input and output fields: a file, a folder, a wildcard
// pattern, or several of them as a comma-separated list of quoted entries.
// The evaluation run on every change of the input field decides what each
// file needs, proposes the outputs, counts folders and files in the
// information line and collects the window's TargetList.
#include <cstdint>
#include <string>
#include <vector>

#include "jobs/MainController.h"

namespace tavlo {

// Result bits of ChangeValue.
constexpr int16_t ChangeTextCnv = 0x0001;  // text conversion is needed
constexpr int16_t ChangeMBCut = 0x0002;    // MacBinary: the header is removed

// Whether a text file with these survey flags needs converting under the
// current settings: binary bytes, lone CR or LF line ends, an end-of-file
// mark that ConvEof wants added or removed, JIS or EUC under ConvJisEuc.
// False for binary data (flags 0).
bool TextConversionNeeded(uint16_t flags);

// The counters of one evaluation.
struct EntryCounters {
    int32_t Entries = 0;
    int32_t Folders = 0;
    int32_t Files = 0;
    int32_t Targets = 0;  // files with a non-zero ChangeValue
};

// Where the entries of an entry list lie in its text (quotes left out).
struct EntrySpan {
    size_t pos = 0;
    size_t len = 0;
};
std::vector<EntrySpan> EntrySpans(const std::string& text);

// Splits an entry list into entries; returns their number.
int CommaToDim(const std::string& text, std::vector<std::string>& entries);

// The list as the program writes one: each entry in double quotes,
// separated by commas, no blanks.
std::string EntryListJoin(const std::vector<std::string>& entries);

// Turns a multiple selection of the file dialog (folder NUL name NUL name...)
// into a list of quoted full paths.
std::string NullToComma(const std::string& text);

// What the file at inPath needs (ChangeTextCnv | ChangeMBCut); sets outName
// to its proposed output path. For a name that is no file (negative survey
// kind) the result is 0 and outName is left as passed.
int16_t ChangeValue(MainController& form, std::string& outName, const std::string& inPath);

// Evaluates the input field's text: sets outText to the proposed output
// field text and writes the counters to the information line.
void EntryGet(MainController& form, std::string& outText, const std::string& inText);

// Evaluates one entry; returns its proposed output ("" for none).
std::string EntryGetSub1(MainController& form, const std::string& entry, EntryCounters& counters);

// Evaluates the contents of one folder (no trailing "\"), its sub-folders
// too when FileSubDir is set.
void EntryGetSub2(MainController& form, const std::string& folder, EntryCounters& counters);

// The information line for the counters ("一括  ...").
std::string EntryCountText(const EntryCounters& counters);

}  // namespace tavlo
