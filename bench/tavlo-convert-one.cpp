// Converts one file the way the per-file job drives the engine: surveys the
// whole file (as with ChkSize 0), then has TavloConv write it to the output,
// as text when the survey found text, else as a plain copy. Paths are native.
//   tavlo-convert-one [-m CONVMODE] [-l LINESIZE] [-r BINRATE] [-v] IN OUT
// -v prints the survey word, the time and the peak memory to stderr.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Convert.h"
#include "engine/Survey.h"
#include "engine/file/ConvertFile.h"
#include "engine/file/SurveyFile.h"
#include "gaiji/SettingContext.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "settings/Setting.h"

using namespace tavlo;

namespace {

int Usage(const char* prog) {
    fprintf(stderr, "usage: %s [-m CONVMODE] [-l LINESIZE] [-r BINRATE] [-v] IN OUT\n", prog);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    int opt;
    while ((opt = getopt(argc, argv, "m:l:r:v")) != -1) {
        switch (opt) {
            case 'm':
                Setting.ConvMode = static_cast<int16_t>(strtol(optarg, nullptr, 0));
                break;
            case 'l':
                Setting.LineSize = static_cast<int16_t>(strtol(optarg, nullptr, 0));
                break;
            case 'r':
                Setting.BinRate = static_cast<int16_t>(strtol(optarg, nullptr, 0));
                break;
            case 'v':
                verbose = true;
                break;
            default:
                return Usage(argv[0]);
        }
    }
    if (argc - optind != 2) return Usage(argv[0]);
    const std::string in = WinPathGet(argv[optind]);
    const std::string out = WinPathGet(argv[optind + 1]);
    if (in.empty() || out.empty()) {
        fprintf(stderr, "cannot map the paths\n");
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    int64_t length = -1;
    {
        BinFile f;
        if (f.Open(in, BinFile::Mode::Read)) length = f.Length();
    }
    if (length < 0 || length > INT32_MAX) {
        fprintf(stderr, "cannot read %s (or it is 2 GB or larger)\n", argv[optind]);
        return 1;
    }
    const auto size = static_cast<int32_t>(length);
    FileTypeFlags flags = 0;
    if (!FileTypeChkSub(SettingContextGet(), in, 0, size, flags)) {
        fprintf(stderr, "cannot survey %s\n", argv[optind]);
        return 1;
    }
    const int16_t jobMode = flags != 0 ? ConvModeText : 0;
    const int16_t rc = TavloConv(SettingContextGet(), out, in, 0, size, jobMode, flags, false);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (verbose) {
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        fprintf(stderr, "survey 0x%04X, result %d, %.3f s, peak memory %ld KB\n", flags, rc,
                took.count(), ru.ru_maxrss);
    }
    if (rc != ConvDone) {
        fprintf(stderr, "conversion failed (%d)\n", rc);
        return 1;
    }
    return 0;
}
