// Writes generated Japanese text for the peer comparison:
//   engine_textgen sjis-cr|euc-lf|jis-lf BYTES OUTFILE [SEED]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/engine_TextGen.h"

using tavlo::bench::TextCode;

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: %s sjis-cr|euc-lf|jis-lf BYTES OUTFILE [SEED]\n", argv[0]);
        return 2;
    }
    TextCode code;
    if (!strcmp(argv[1], "sjis-cr")) {
        code = TextCode::SjisCr;
    } else if (!strcmp(argv[1], "euc-lf")) {
        code = TextCode::EucLf;
    } else if (!strcmp(argv[1], "jis-lf")) {
        code = TextCode::JisLf;
    } else {
        fprintf(stderr, "unknown code %s\n", argv[1]);
        return 2;
    }
    // Text that does not start with a number gives 0, and with it an empty output file.
    const size_t bytes = strtoull(argv[2], nullptr, 10);
    const uint32_t seed = argc > 4 ? static_cast<uint32_t>(strtoul(argv[4], nullptr, 10)) : 1;
    const std::string text = tavlo::bench::JapaneseText(code, bytes, seed);
    FILE* f = fopen(argv[3], "wb");
    // The checks run in this order through short-circuiting: nothing is written without a file,
    // and fclose comes last because buffered data may fail only when it is flushed there. Exit
    // status 1 means a failed write, 2 a wrong command line.
    if (!f || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) {
        fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
