#include "jobs/FieldPaths.h"

#include <vector>

#include "jobs/EntryList.h"
#include "platform/PathEdge.h"

namespace tavlo {
namespace {

// Converts each entry of a field's text in place: the whole text is one
// entry unless it starts (after blanks) with a double quote.
std::string EntriesConvert(const std::string& text, std::string (*convert)(const std::string&)) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || text[first] != '"') return convert(text);
    std::string out;
    size_t done = 0;
    for (const EntrySpan& span : EntrySpans(text)) {
        out += text.substr(done, span.pos - done) + convert(text.substr(span.pos, span.len));
        done = span.pos + span.len;
    }
    return out + text.substr(done);
}

}  // namespace

std::string FieldTextShown(const std::string& programText) {
    return EntriesConvert(programText, PathShown);
}

std::string FieldTextTaken(const std::string& shownText) {
    return EntriesConvert(shownText, PathTaken);
}

}  // namespace tavlo
