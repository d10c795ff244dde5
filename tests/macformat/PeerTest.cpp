// The wrapper formats against other programs, each test skipped when its
// peer is not installed: hfsutils writes BinHex from a Macintosh volume and
// reads it into one, lsar (unar's lister) reads AppleDouble, AppleSingle
// and BinHex files, unar extracts BinHex.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "macformat/AppleDouble.h"
#include "macformat/AppleSingle.h"
#include "macformat/BinHex.h"
#include "tests/macformat/AppleFixture.h"
#include "tests/support/TestEnv.h"

using namespace tavlo;
using tavlo::test::FreshDir;
using tavlo::test::Have;
using tavlo::test::HfsScript;
using tavlo::test::Quoted;
using tavlo::test::ReadFile;
using tavlo::test::Shell;
using tavlo::test::ShellRun;
using tavlo::test::WriteFile;

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
std::vector<uint8_t> Vec(const std::string& s) {
    return {s.begin(), s.end()};
}
std::string Str(const std::vector<uint8_t>& v) {
    return {v.begin(), v.end()};
}

// The four characters as one big-endian number, the form in which lsar prints them: "TEXT" is
// 0x54455854, so 1413830740.
uint32_t Code(const FourCC& c) {
    return uint32_t{c[0]} << 24 | uint32_t{c[1]} << 16 | uint32_t{c[2]} << 8 | c[3];
}

// The objects of lsar -j's "lsarContents" list, as text.
std::vector<std::string> LsarItems(const std::string& json) {
    // No full JSON parser: it walks the characters after the list's opening bracket and counts
    // braces, keeping each outermost object whole. From [{"a":{"b":1}},{}] it takes {"a":{"b":1}}
    // and {}. Without the list the result is empty.
    std::vector<std::string> items;
    size_t pos = json.find("\"lsarContents\"");
    if (pos == std::string::npos) return items;
    pos = json.find('[', pos);
    int depth = 0;
    bool inString = false;
    size_t start = 0;
    for (size_t i = pos + 1; i < json.size(); ++i) {
        const char c = json[i];
        // Braces and brackets inside a string must not be counted. A backslash takes the next
        // character with it, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        // The depth changes inside the conditions, so it is counted for every brace, while the
        // start is noted only at depth 0 and an item is cut only on the way back to it. A closing
        // bracket ends the list only outside all objects, because items may hold lists themselves.
        if (c == '"')
            inString = true;
        else if (c == '{' && depth++ == 0)
            start = i;
        else if (c == '}' && --depth == 0)
            items.push_back(json.substr(start, i + 1 - start));
        else if (c == ']' && depth == 0)
            break;
    }
    return items;
}

// A number or string field of one item ("" when absent).
std::string LsarField(const std::string& item, const std::string& key) {
    // The one space after the colon is how lsar lays out its output; a different spacing would
    // make every field look absent.
    const std::string tag = "\"" + key + "\": ";
    const size_t at = item.find(tag);
    if (at == std::string::npos) return "";
    size_t begin = at + tag.size();
    // A string runs to the next quote with no look at escapes, so this serves only for values
    // without an escaped quote.
    if (item[begin] == '"') {
        const size_t end = item.find('"', begin + 1);
        return item.substr(begin + 1, end - begin - 1);
    }
    // A number has no closing mark and ends at whatever follows it: a comma, a line end or the
    // object's brace.
    size_t end = item.find_first_of(",\n}", begin);
    return item.substr(begin, end - begin);
}

// Seconds since 2000 (UTC) as lsar prints a date.
std::string LsarDate(int64_t seconds2000) {
    using namespace std::chrono;
    const sys_seconds t = sys_days{year{2000} / January / 1} + seconds{seconds2000};
    // floor rounds down even before 2000, which keeps the time of day from going negative: -1
    // gives 1999-12-31 and 23:59:59.
    const sys_days day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss clock{t - day};
    char text[40];
    // 86400 comes out as "2000-01-02 00:00:00 +0000". The casts make the arguments match the
    // format, as the count types of chrono differ between libraries.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld +0000",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return text;
}

std::string Patterned(size_t n, unsigned seed) {
    std::string s(n, '\0');
    // The bytes go in blocks of 64: 0x90 from 0 to 63, 'r' from 64 to 127, noise from 128 to 191,
    // then over again.
    for (size_t i = 0; i < n; ++i) {
        // A linear congruential step whose unsigned overflow is well defined, so a seed gives the
        // same bytes on every run. Callers give each fork its own seed, so that forks swapped by
        // mistake would differ.
        seed = seed * 1103515245 + 12345;
        // Runs and 0x90 bytes among the noise, for the run-length coding.
        s[i] = (i / 64) % 3 == 0 ? '\x90' : (i / 64) % 3 == 1 ? 'r' : static_cast<char>(seed >> 16);
    }
    return s;
}

// A MacBinary II file, as hcopy -m takes one in.
std::string MacBinary(const std::string& name, const char* typeCreator, uint16_t flags,
                      const std::string& data, const std::string& rsrc) {
    std::string h(128, '\0');
    h[1] = static_cast<char>(name.size());
    // The name field starts at 2 and ends before the type at 65, so a name may have at most 63
    // characters. As many bytes are replaced as are put in, which keeps the header at 128.
    h.replace(2, name.size(), name);
    // The whole C string goes in for eight bytes, so it must be exactly eight characters long; any
    // other length would shift every field behind it.
    h.replace(65, 8, typeCreator);
    // The Finder flags are split in this format: the high byte here, the low one at 101.
    h[73] = static_cast<char>(flags >> 8);
    h.replace(83, 4, test::Be32Bytes(static_cast<uint32_t>(data.size())));
    h.replace(87, 4, test::Be32Bytes(static_cast<uint32_t>(rsrc.size())));
    // Creation and modification dates in seconds since 1904; this value falls in January 1999.
    h.replace(91, 4, test::Be32Bytes(3000000000u));
    h.replace(95, 4, test::Be32Bytes(3000000000u));
    h[101] = static_cast<char>(flags);
    // The version of the format that wrote the file and the lowest one able to read it, 129 for
    // MacBinary II.
    h[122] = h[123] = static_cast<char>(129);
    // The CRC covers bytes 0 to 123, so it has to come after every other field has been set.
    const uint16_t crc = BinHexCrc(Bytes(h.substr(0, 124)));  // MacBinary II's CRC is the same
    h[124] = static_cast<char>(crc >> 8);
    h[125] = static_cast<char>(crc);
    // Each fork is filled up to a multiple of 128. The unsigned negation wraps, and its remainder
    // is the number of bytes missing: 5000 needs 120 to reach 5120, while an empty fork or an
    // exact multiple needs none.
    const auto pad = [](std::string s) { return s + std::string(-s.size() % 128, '\0'); };
    return h + pad(data) + pad(rsrc);
}

}  // namespace

TEST(HfsutilsPeer, BinHexWrittenByHcopyDecodes) {
    if (!Have("hcopy")) GTEST_SKIP() << "hfsutils not installed";
    const std::string dir = FreshDir("hcopy-b");
    const std::string data = Patterned(5000, 1);
    const std::string rsrc = Patterned(777, 2);
    WriteFile(dir + "/in.bin", MacBinary("Doc 1", "TEXTttxt", 0x0100, data, rsrc));
    WriteFile(dir + "/plain.txt", "Only a data fork\n");
    // Two files pass through the volume. The first goes in as MacBinary with both forks, the
    // second as raw bytes that get their type and creator from hattrib; each is then copied out as
    // BinHex.
    const ShellRun run =
        Shell(HfsScript(dir,
                        "hcopy -m in.bin :; hcopy -b ':Doc 1' doc.hqx; hcopy -r plain.txt :Plain; "
                        "hattrib -t TEXT -c R*ch :Plain; hcopy -b :Plain plain.hqx"));
    ASSERT_EQ(run.status, 0) << "hfsutils failed";

    BinHexFile file;
    ASSERT_EQ(BinHexDecode(Bytes(ReadFile(dir + "/doc.hqx")), file), BinHexError::None);
    EXPECT_EQ(file.name, "Doc 1");
    EXPECT_EQ(file.finder.type, FourCCOf("TEXT"));
    EXPECT_EQ(file.finder.creator, FourCCOf("ttxt"));
    EXPECT_EQ(Str(file.dataFork), data);
    EXPECT_EQ(Str(file.rsrcFork), rsrc);
    // The encoder writes what the peer writes.
    EXPECT_EQ(BinHexEncode(file, "\n"), ReadFile(dir + "/doc.hqx"));

    // The same object is decoded into again, so the empty resource fork checked below also shows
    // that the first file's fork is gone.
    ASSERT_EQ(BinHexDecode(Bytes(ReadFile(dir + "/plain.hqx")), file), BinHexError::None);
    EXPECT_EQ(file.name, "Plain");
    EXPECT_EQ(file.finder.creator, FourCCOf("R*ch"));
    EXPECT_EQ(Str(file.dataFork), "Only a data fork\n");
    EXPECT_TRUE(file.rsrcFork.empty());
}

TEST(HfsutilsPeer, BinHexEncodedHereIsReadByHcopy) {
    if (!Have("hcopy")) GTEST_SKIP() << "hfsutils not installed";
    const std::string dir = FreshDir("hcopy-in");
    BinHexFile file;
    file.name = "Mine";
    file.finder = {FourCCOf("PICT"), FourCCOf("8BIM"), 0};
    file.dataFork = Vec(Patterned(3000, 3));
    // 600 marker bytes in a row take more than two full counts of 255, so the peer has to put a
    // split run together again.
    file.rsrcFork = Vec(Patterned(1000, 4) + std::string(600, '\x90'));
    WriteFile(dir + "/mine.hqx", BinHexEncode(file, "\r"));
    // The volume turns the BinHex into a real file and gives it back as MacBinary, whose fixed
    // offsets can be checked without the decoder tested here.
    ASSERT_EQ(Shell(HfsScript(dir, "hcopy -b mine.hqx :; hcopy -m :Mine mine.bin")).status, 0)
        << "hfsutils failed";
    const std::string mb = ReadFile(dir + "/mine.bin");
    ASSERT_GE(mb.size(), 128u);
    // The name's length byte and the name itself, from byte 1 of the MacBinary header.
    EXPECT_EQ(mb.substr(1, 5), "\x04Mine");
    EXPECT_EQ(mb.substr(65, 8), "PICT8BIM");
    // The resource fork starts after the data fork's padding: 3000 bytes round up to 3072, which
    // puts it at 3200.
    const size_t dataStart = 128, rsrcStart = 128 + (file.dataFork.size() + 127) / 128 * 128;
    EXPECT_EQ(mb.substr(dataStart, file.dataFork.size()), Str(file.dataFork));
    EXPECT_EQ(mb.substr(rsrcStart, file.rsrcFork.size()), Str(file.rsrcFork));
}

TEST(LsarPeer, ReadsTheAppleDoubleWritten) {
    if (!Have("lsar")) GTEST_SKIP() << "lsar (unar) not installed";
    const std::string dir = FreshDir("lsar-ad");
    const std::string rsrc = Patterned(2000, 5);
    struct Case {
        bool dates;
        bool name;
    };
    // Once with neither dates nor name, the layout of macOS, and once with both entries added, as
    // these move the resource fork further back.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        AppleDoubleContent content;
        content.rsrcFork = Bytes(rsrc);
        content.finder = {FourCCOf("TEXT"), FourCCOf("ttxt"), 0x0100};
        // Dates from 2000 on: lsar takes the counts as unsigned, so an
        // earlier one (negative) comes out after 2136 there.
        if (c.dates) content.dates = MacDates{86400, 86400 * 365 + 7, std::nullopt, 5, false};
        if (c.name) content.realName = "\x83\x81\x83\x82";
        const std::vector<uint8_t> bytes = AppleDoubleBuild(content);
        const std::string path = dir + "/._memo.txt";
        WriteFile(path, Str(bytes));
        // TZ=UTC makes lsar print dates with the +0000 that LsarDate writes, whatever the zone of
        // the machine.
        const ShellRun run = Shell("TZ=UTC lsar -j " + Quoted(path) + " 2>/dev/null");
        ASSERT_EQ(run.status, 0);
        const std::vector<std::string> items = LsarItems(run.out);
        // An AppleDouble file has only a resource fork to offer, so exactly one item is listed.
        ASSERT_EQ(items.size(), 1u) << run.out;
        const std::string& item = items[0];
        EXPECT_EQ(LsarField(item, "XADIsResourceFork"), "1");
        EXPECT_EQ(LsarField(item, "XADFileType"), std::to_string(Code(FourCCOf("TEXT"))));
        EXPECT_EQ(LsarField(item, "XADFileCreator"), std::to_string(Code(FourCCOf("ttxt"))));
        EXPECT_EQ(LsarField(item, "XADFinderFlags"), "256");
        // Type, creator and flags are compared as decimal text, but the offset is put to use:
        // cutting the written bytes where lsar says the fork lies must give the fork back. stoul
        // throws on an empty field, so a missing one fails the test as well.
        const size_t offset = std::stoul(LsarField(item, "XADDataOffset"));
        const size_t length = std::stoul(LsarField(item, "XADDataLength"));
        EXPECT_EQ(Str(bytes).substr(offset, length), rsrc);
        if (c.dates) {
            EXPECT_EQ(LsarField(item, "XADCreationDate"), LsarDate(86400));
            EXPECT_EQ(LsarField(item, "XADLastModificationDate"), LsarDate(86400 * 365 + 7));
            EXPECT_EQ(LsarField(item, "XADLastAccessDate"), LsarDate(5));
        }
    }
}

TEST(LsarPeer, FindsTheForksTheReaderFinds) {
    if (!Have("lsar")) GTEST_SKIP() << "lsar (unar) not installed";
    const std::string dir = FreshDir("lsar-as");
    std::string finder = "APPLMSWD";
    finder.resize(32, '\0');
    // The table ends at 26 + 48 = 74, so the name lies at 74, the Finder info at 80, the resource
    // fork at 112 and the data fork at 512. The reader and lsar have to arrive at the same places
    // on their own.
    const std::string file = test::AppleFile(0x00051600, 0x00020000, "",
                                             {{kEntryRealName, "Report"},
                                              {kEntryFinderInfo, finder},
                                              {kEntryResourceFork, Patterned(400, 6)},
                                              {kEntryDataFork, Patterned(900, 7)}});
    WriteFile(dir + "/report.as", file);
    AppleSingleFile as;
    ASSERT_EQ(AppleSingleRead(Bytes(file), as), AppleSingleError::None);
    const ShellRun run = Shell("lsar -j " + Quoted(dir + "/report.as") + " 2>/dev/null");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> items = LsarItems(run.out);
    // One item for each fork, both under the name and type of the one file.
    ASSERT_EQ(items.size(), 2u) << run.out;
    for (const std::string& item : items) {
        EXPECT_EQ(LsarField(item, "XADFileName"), *as.realName);
        EXPECT_EQ(LsarField(item, "XADFileType"), std::to_string(Code(as.finder->type)));
        // LsarField gives "" for an absent flag, so an item without it is taken for the data fork.
        const ByteRange& fork =
            LsarField(item, "XADIsResourceFork") == "1" ? *as.rsrcFork : *as.dataFork;
        EXPECT_EQ(LsarField(item, "XADDataOffset"), std::to_string(fork.offset));
        EXPECT_EQ(LsarField(item, "XADDataLength"), std::to_string(fork.length));
    }
}

TEST(LsarPeer, UnarExtractsTheBinHexEncoded) {
    if (!Have("lsar") || !Have("unar")) GTEST_SKIP() << "unar not installed";
    const std::string dir = FreshDir("unar-hqx");
    BinHexFile file;
    file.name = "Picture 1";
    file.finder = {FourCCOf("PICT"), FourCCOf("ttxt"), 0};
    file.dataFork = Vec(Patterned(4000, 8));
    file.rsrcFork = Vec(Patterned(300, 9));
    WriteFile(dir + "/p.hqx", BinHexEncode(file));
    const ShellRun list = Shell("lsar -j " + Quoted(dir + "/p.hqx") + " 2>/dev/null");
    ASSERT_EQ(list.status, 0);
    const std::vector<std::string> items = LsarItems(list.out);
    // Must hold before items[0] is used. The number of items is left open, as only the first one
    // is looked at.
    ASSERT_FALSE(items.empty()) << list.out;
    EXPECT_EQ(LsarField(items[0], "XADFileName"), "Picture 1");
    EXPECT_EQ(LsarField(items[0], "XADFileType"), std::to_string(Code(file.finder.type)));
    EXPECT_EQ(LsarField(items[0], "XADFileCreator"), std::to_string(Code(file.finder.creator)));
    // "visible" makes unar save the resource fork as a separate file with .rsrc added to the name,
    // on any platform. The cd makes the output folder land in this test's own directory.
    ASSERT_EQ(
        Shell("cd " + Quoted(dir) + " && unar -q -k visible -o out p.hqx >/dev/null 2>&1").status,
        0);
    EXPECT_EQ(ReadFile(dir + "/out/Picture 1"), Str(file.dataFork));
    // unar keeps the resource fork as an AppleDouble file of its own.
    const std::string sidecar = ReadFile(dir + "/out/Picture 1.rsrc");
    AppleSingleFile ad;
    // The direction is reversed here: the AppleDouble file comes from unar and the reader has to
    // cope with a layout its own writer did not make.
    ASSERT_EQ(AppleSingleRead(Bytes(sidecar), ad), AppleSingleError::None);
    ASSERT_TRUE(ad.rsrcFork);
    EXPECT_EQ(sidecar.substr(ad.rsrcFork->offset, ad.rsrcFork->length), Str(file.rsrcFork));
}
