// The built-in extension table, row by row, against its published list: every
// field of all 100 rows, character for character, in priority order.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Cp932.h"
#include "suffix/SuffixFile.h"
#include "suffix/SuffixTable.h"

namespace tavlo {
namespace {

// Number, extension, type, creator, description; "—" is an empty field.
const char* const kRows = R"rows(
| 1 | sct | ..CT | — | Scitex Continuous Tone Image |
| 2 | sgi | .SGI | — | SGI Image |
| 3 | wp | .WP? | WPC2 | WordPerfect Document |
| 4 | psd | 8BPS | — | Adobe Photo Shop Image |
| 5 | svx | 8SVX | — | Amiga IFF Sound Data |
| 6 | p65 | AB65 | AK65 | PageMaker6.5 Publication |
| 7 | dim | AD3F | AD3D | Adobe Dimensions Data |
| 8 | aifc | AIFC | — | AIFF Sound Data Compressed |
| 9 | aif | AIFF | — | AIFF Sound Data |
| 10 | al | ALAW | — | ALAW Sound Data |
| 11 | pm3 | ALB3 | ALD3 | PageMaker3.0 Publication |
| 12 | pm4 | ALB4 | ALK4 | PageMaker4.0 Publication |
| 13 | pm5 | ALB5 | ALK5 | PageMaker5.0 Publication |
| 14 | pm6 | ALB6 | ALK6 | PageMaker6.0 Publication |
| 15 | pt3 | ALT3 | ALD3 | PageMaker3.0 Template |
| 16 | pt4 | ALT4 | ALK4 | PageMaker4.0 Template |
| 17 | pt5 | ALT5 | ALK5 | PageMaker5.0 Template |
| 18 | pt6 | ALT6 | ALK6 | PageMaker6.0 Template |
| 19 | sit | APPL | aust | StuffIt Self extracting Archive |
| 20 | t65 | AT65 | AK65 | PageMaker6.5 Template |
| 21 | arj | BINA | — | ARJ Archive |
| 22 | bmp | BMP | — | Windows Bitmap Image |
| 23 | bga | BMPp | — | OS/2 Bitmap Image |
| 24 | dcx | DCXx | — | Some PCX Images |
| 25 | eps | EPSF | — | Adobe Illustrator EPSF Data |
| 26 | aep | EggP | FXTC | Adobe After Effects Data |
| 27 | dir | FGDM | — | Macromedia Director Data |
| 28 | fp5 | FMP? | FMJ? | FileMaker Data |
| 29 | flm | Film | PrMr | Adobe Premire Data |
| 30 | gif | GIFF | — | GIFF Image |
| 31 | gif | GIFf | — | GIFF Image |
| 32 | tgz | Gzip | — | MacGzip Archive |
| 33 | plt | HPGL | — | HP-GL Plotter Data |
| 34 | icn | ICO | — | Windows Icon Data |
| 35 | ief | IEF | — | IEF image |
| 36 | sf | IRCM | — | IRCAM Sound Data |
| 37 | jpg | JPEG | — | JPEG Image |
| 38 | lzh | LHA | — | LHA Archive |
| 39 | url | LINK | MSIE | Microsoft IE Book Mark |
| 40 | m1v | M1V | — | MPEG-1 Movie/Sound Data |
| 41 | mcd | MC?d | CDP3 | VectorWorks / Mini-CAD Data |
| 42 | dir | MD?? | MV?? | Macromedia Director Data |
| 43 | mp3 | MP3 | — | MPEG-3 Sound Data |
| 44 | mpg | MPEG | — | MPEG Movie/Sound Data |
| 45 | mpg | MPG | — | MPEG Movie/Sound Data |
| 46 | m2v | MPG2 | — | MPEG-2 Movie/Sound Data |
| 47 | mid | Midi | — | MIDI Music Data |
| 48 | mov | MooV | — | QuickTime Movie Data |
| 49 | brc | OBd4 | Bry? | Metacreation Bryce2 Data |
| 50 | pcd | PCDI | — | Photo CD Image |
| 51 | pdf | PDF | — | Acrobat Document |
| 52 | pct | PICT | — | PICT Image |
| 53 | pgp | PKey | — | MacPGP PGP Key Ring Data |
| 54 | rm | PNRM | — | RealPlayer Movie Data |
| 55 | ppj | PROJ | PrMr | Adobe Premire Project |
| 56 | pub | PUBF | ALD2 | PageMaker2.0 Publication |
| 57 | pxr | PXR | — | Pixar Image |
| 58 | rif | RIFF | — | RIFF Graphic |
| 59 | rle | RLE | — | RLE image |
| 60 | bw | SGI | — | SGI Image |
| 61 | sit | SIT! | — | Stuffit Archive |
| 62 | sit | SITD | — | Stuffit Archive |
| 63 | six | SIXE | — | SIXEL image |
| 64 | ppt | SLD? | PPT3 | PowerPoint Publication |
| 65 | fla | SPA | MFL? | Macromedia Flash Data |
| 66 | sun | SUNn | — | Sun Raster Image |
| 67 | tar | TARF | — | SunTar Archive |
| 68 | ai | TEXT | ART? | Illustrator Docment |
| 69 | — | TEXT | CWIE | CodeWarrior Document(.c .h .cpp .class) |
| 70 | mif | TEXT | Fram | FrameMaker MIF Data |
| 71 | csv | TEXT | XCEL | Microsoft Excel CSV Data |
| 72 | txt | TEXT | — | Text Data |
| 73 | tif | TIFF | — | TIFF Image |
| 74 | tny | TINY | — | Atari TINY Bitmap Image |
| 75 | tga | TPIC | — | Targa TGA Image |
| 76 | au | ULAW | — | ULAW Sound Data |
| 77 | vff | VFFf | — | DESR VFF Greyscale Image |
| 78 | voc | VOC | — | VOC Sound Data |
| 79 | avi | VfW | — | Video for Windows Movie Data |
| 80 | wav | WAVE | — | Windows Wave Sound Data |
| 81 | wmf | WMF | — | Windows Metafile |
| 82 | wpm | WPD1 | WPC2 | WordPerfect Macro |
| 83 | wpg | WPGf | — | WordPerfect Graphic |
| 84 | dot | WTBN | MSWD | Microsoft Word Template |
| 85 | doc | W?BN | MSWD | Microsoft Word Docment |
| 86 | xbm | XBM | — | X-Windows Bitmap |
| 87 | xlc | XLC* | XCEL | Microsoft Excel Chart |
| 88 | xlm | XLM* | XCEL | Microsoft Excel Macro |
| 89 | xls | XLS* | XCEL | Microsoft Excel Data |
| 90 | xlw | XLW* | XCEL | Microsoft Excel Workspace |
| 91 | xpm | XPM | — | X-Windows Pixmap |
| 92 | xpr | XPRF | EXPr | Metacreation Expressions Data |
| 93 | zip | ZIP | — | AIP Archive |
| 94 | z | ZIVU | — | Unix Compress Archive |
| 95 | zoo | Zoo | — | MacBooz Zoo Archive |
| 96 | cvs | drw? | DAD? | Canvas Drawing Data |
| 97 | jpg | jp2_ | — | QuickTime JPEG2 Image |
| 98 | arc | mArc | — | PC ARChive |
| 99 | pzr | pzr2 | viOj | Metacreation Poser Data |
| 100 | txt | ttro | — | SimpleText Read Only Text Data |
)rows";

// The printed number is kept beside the entry so that it can be checked against the row's position
// and named in a failure message.
struct Row {
    int number;
    SuffixEntry entry;
};

// Strips the blanks around a cell and keeps those inside, as in "OS/2 Bitmap Image". The cell must
// hold at least one other character, which is why an empty field is written as a dash in the list.
// The dash becomes "" only after trimming.
std::string Cell(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const std::string cell = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return cell == "—" ? "" : cell;
}

// Turns the text list into rows. A malformed line is reported and left out, so the count checked
// by the caller falls short as well.
std::vector<Row> PublishedRows() {
    std::vector<Row> rows;
    std::istringstream in(kRows);
    for (std::string line; std::getline(in, line);) {
        // The raw string starts with a line break right after its opening mark, so the first line
        // read is empty.
        if (line.empty()) continue;
        std::vector<std::string> cells;
        // Starting at 1 skips the line's opening bar, and each cell then runs up to the next blank
        // and bar. In "| 2 | sgi |" the first bar is found at 3, giving the cell " 2", and the
        // search goes on from 5 with " sgi". The closing bar ends the last cell, so nothing is
        // left over after it.
        for (size_t pos = 1, bar; (bar = line.find(" |", pos)) != std::string::npos; pos = bar + 2)
            cells.push_back(Cell(line.substr(pos, bar - pos)));
        EXPECT_EQ(cells.size(), 5u) << line;
        // EXPECT_EQ only reports and lets the function go on, so the line has to be skipped here
        // before cells 0 to 4 are used.
        if (cells.size() != 5) continue;
        // std::stoi throws on a first cell that does not start with a number, so a damaged number
        // stops the test instead of passing as zero.
        rows.push_back({std::stoi(cells[0]), {cells[1], cells[2], cells[3], cells[4]}});
    }
    return rows;
}

// Compares two separately written copies of the table, the code's and the list above. A deliberate
// change to a built-in row therefore has to be made in both.
TEST(SuffixDefaultRows, EveryRowAsPublished) {
    const std::vector<Row> rows = PublishedRows();
    // The sizes are asserted, not just expected, because the loop uses one index for both tables
    // and would run past the end of the shorter one.
    ASSERT_EQ(rows.size(), 100u);
    SuffixTable t;
    SuffixTableDefault(t);
    ASSERT_EQ(t.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Checks the list against itself: a line that was swapped, repeated or misnumbered shows
        // up here, apart from any difference in the built-in table.
        EXPECT_EQ(rows[i].number, int(i + 1));
        const SuffixEntry& want = rows[i].entry;
        const SuffixEntry& got = t[i];
        // The fields are compared one by one so that a failure names the field and the row,
        // instead of printing two whole entries.
        EXPECT_EQ(got.Suffix, want.Suffix) << "row " << rows[i].number;
        EXPECT_EQ(got.Type, want.Type) << "row " << rows[i].number;
        EXPECT_EQ(got.Creator, want.Creator) << "row " << rows[i].number;
        EXPECT_EQ(got.Description, want.Description) << "row " << rows[i].number;
    }
}

// Sends the rows through the file's text form, code page 932 and the parser, without touching the
// disk. The list is a good sample: row 69 has no extension, many rows have a description but no
// creator, and "gif", "jpg" and "txt" occur more than once. Comparing whole tables also shows that
// the order is kept.
TEST(SuffixDefaultRows, PublishedRowsSurviveTheDefinitionFile) {
    SuffixTable published;
    for (const Row& r : PublishedRows()) published.push_back(r.entry);
    SuffixTable back;
    // The date appears only in the heading, which reading skips as a comment, so a fixed one does
    // no harm to the result.
    SuffixTableParse(Cp932Encode(SuffixTableText(published, "2001/02/03")), back);
    EXPECT_EQ(back, published);
}

}  // namespace
}  // namespace tavlo
