/*
 * Brings UTF-8 text into the terminal's character set and writes it out. ConsoleInit stores the
 * locale's codeset in the string behind Codeset(), and ConsoleWrite consults it on each call,
 * passing the bytes through unchanged or sending them through Convert. Until ConsoleInit has run,
 * the codeset is UTF-8.
 */
#include "cli/Console.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <vector>

namespace tavlo::cli {

namespace {

std::string& Codeset() {
    static std::string codeset = "UTF-8";
    return codeset;
}

bool IsUtf8(const std::string& codeset) {
    // ANSI_X3.4-1968 is what the C and POSIX locales report.
    return codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" ||
           codeset.empty();
}

std::string Convert(const std::string& text) {
    const std::string target = Codeset() + "//TRANSLIT";
    iconv_t cd = iconv_open(target.c_str(), "UTF-8");
    // With no converter for this codeset the text goes out as UTF-8 rather than being lost.
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    std::vector<char> buf(text.size() * 4 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* o = buf.data();
        size_t oLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf.data(), buf.size() - oLeft);
        // E2BIG only means that buf is full: what it holds has been appended, and the next pass
        // goes on with an empty buffer.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // An unconvertible byte: write a "?" and go on after it.
            out += '?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

void ConsoleInit() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    Codeset() = codeset ? codeset : "";
}

void ConsoleWrite(std::FILE* stream, const std::string& text) {
    const std::string bytes = IsUtf8(Codeset()) ? text : Convert(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    // Flushing each time keeps stdout and stderr output in the order of the calls when both go to
    // one terminal.
    std::fflush(stream);
}

std::string LineEndsNative(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the CR of a CR LF pair is dropped, so "a\r\nb" becomes "a\nb" while a lone CR
        // stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace tavlo::cli
