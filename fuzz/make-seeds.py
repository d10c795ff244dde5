#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into seeds/<target>/.

Each seed is a small, well-formed input of the kind the target's parser
meets, so the fuzzer starts from the interesting formats instead of
finding them byte by byte. The engine's long seeds (above 8,192 bytes) put
characters, line ends and escape sequences across the conversion's chunk
boundaries. Existing seeds of other names are left alone.
"""
import pathlib
import struct

SEEDS = pathlib.Path(__file__).resolve().parent / "seeds"


def write(target, name, data):
    folder = SEEDS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def sjis(text):
    return text.encode("cp932")


# --- fuzz_engine: ConvMode | LineSize choice, BinRate, survey and file-level
# choice, raw survey byte, then the data.
def engine_seeds():
    chunk = 8192
    line = sjis("日本語のテキスト、半角ｶﾀｶﾅ。") + b"\r"
    data = line * (chunk // len(line))
    # A double-byte character across the first boundary, then more lines.
    data = data[: chunk - 1 - 4] + b"abcd" + sjis("漢") + data
    write("fuzz_engine", "sjis_cr_long", bytes([0x0C, 3, 0x03, 0]) + data[:20000 - 4])

    euc = "日本語のEUCテキスト\n".encode("euc_jp")
    data = euc * (2 * chunk // len(euc) + 2)
    write("fuzz_engine", "euc_lf_long", bytes([0x2D, 3, 0x03, 0]) + data[:17000])

    jis = "漢字の行です\n".encode("iso2022_jp")
    data = b"x" * (chunk - 2) + jis * (chunk // len(jis))
    write("fuzz_engine", "jis_escape_at_boundary", bytes([0x1C, 3, 0x03, 0]) + data[:16500])

    # A CR as the last byte of the first chunk and its LF as the first of the next.
    data = (b"A" * (chunk - 1) + b"\r\n" + b"B" * 100 + b"\r\n") + b"\x1a"
    write("fuzz_engine", "crlf_split", bytes([0x0D, 3, 0x03, 0]) + data)

    # Folding with long lines in every chunk.
    data = (sjis("あ") * 50 + b"abc " * 30 + b"\r\n") * 80
    write("fuzz_engine", "fold_long", bytes([0xAC, 3, 0x03, 0]) + data[:12000])


# --- fuzz_macbinary: ChkSize choice and file-level bit, 8 raw bytes of a
# seconds value, then the file.
def mac_seconds(year, month, day):
    import datetime
    return int((datetime.datetime(year, month, day) - datetime.datetime(1904, 1, 1)).total_seconds())


def macbinary(name, ftype, creator, data, rsrc=b"", data_len=None):
    raw = sjis(name)
    header = bytearray(128)
    header[1] = len(raw)
    header[2:2 + len(raw)] = raw
    header[65:69] = ftype.ljust(4).encode("ascii")
    header[69:73] = creator.ljust(4).encode("ascii")
    struct.pack_into(">IIII", header, 83, len(data) if data_len is None else data_len, len(rsrc),
                     mac_seconds(1998, 2, 28), mac_seconds(2000, 2, 29))
    pad = lambda b: b + b"\0" * (-len(b) % 128)
    return bytes(header) + pad(data) + (pad(rsrc) if rsrc else b"")


def macbinary_seeds():
    lead = lambda flags, seconds: bytes([flags]) + struct.pack("<d", seconds)
    text = sjis("メモの本文です。\rふたつ目の行\r")
    write("fuzz_macbinary", "text", lead(6, 0.0) + macbinary("メモ", "TEXT", "ttxt", text))
    write("fuzz_macbinary", "picture",
          lead(5, 86400.0 * 60) + macbinary("Picture 1", "PICT", "ttxt", bytes(range(256)), b"r" * 40))
    write("fuzz_macbinary", "fork_too_long",
          lead(4, 4294967295.0) + macbinary("Long", "TEXT", "R*ch", b"abc", data_len=4096))
    write("fuzz_macbinary", "plain", lead(7, -1.0) + b"plain text\r\n" * 20)


# --- fuzz_suffix_file: the file as the program writes it, and hand-made ones.
def suffix_seeds():
    rule = "/" + "-" * 78 + "/"
    head = [rule, "/ Tavlo 拡張子定義ファイル" + " " * 18 + "by Tavlo v2.9 2001/02/03 /", rule,
            "/このファイルは Tavlo が自動で書き換えます。直接編集しないで下さい。",
            "/一応、ヘルプに説明が書いてあります。"]
    body = ["txt\tTEXT\t\tText Data", "sit\tSIT!", "doc\tW?BN\tMSWD\tMicrosoft Word",
            "\tTEXT\tCWIE\tCodeWarrior", "表\tﾃｷｽﾄ\tソ\t表示ソフト"]
    write("fuzz_suffix_file", "saved", sjis("\r\n".join(head + body) + "\r\n"))
    write("fuzz_suffix_file", "punct",
          sjis("Punct=,\r\ntxt,TEXT,,Text Data\r\npunct=<>\r\n..x<>A<>B<>C<>D\r\n/comment\tx\r\nlast\tline"))


# --- fuzz_gaiji_file: a definition file with every line kind.
def gaiji_seeds():
    lines = ["/ gaiji", "Code=SJIS", "F040,①,②,,④", "F07E,X,Y", "F0FC,Z,W", "Default=?",
             "code=euc", "F5A1,外", "Code=JIS", "7521,字", "Punct=\t", "7522\tA\tB", "Default="]
    write("fuzz_gaiji_file", "kinds", sjis("\r\n".join(lines) + "\r\n"))
    write("fuzz_gaiji_file", "bad_code", sjis("Code=SJIS\r\nF040,a\r\nXY12,b\r\nF041,c\r\n"))


# --- fuzz_setting_store: store files as the program writes them, and texts
# for the record.
def setting_seeds():
    keys = ["ChkSize=10000", "BinRate=3", "Left=1200", "Top=900", "ExecMode=0", "FileMode=117",
            "LineSize=0", "ConvMode=12", "FNCChar=_", "GaijiTable=Z:\\\\opt\\\\tavlo\\\\GaiTbl.txt",
            "SfxSetWidth=0", "SfxSetHeight=0", "Version=2.9"]
    write("fuzz_setting_store", "current", ("[Setting]\n" + "\n".join(keys) + "\n").encode())
    old = ["ChkSize=50", "ConvMode=0", "FileMode=1", "Version=2.3", "FNCChar=\"a, b\"",
           "Left=-40000", "Top= +12", "LineSize=x"]
    write("fuzz_setting_store", "old", ("[Setting]\n" + "\n".join(old) + "\n").encode())
    # Texts put into the record after loading, behind NUL bytes.
    write("fuzz_setting_store", "record_texts",
          b"[Setting]\nChkSize=100\n\0" + "a, b;\t\"x\" @y\\".encode() + b"\0" +
          "C:\\日本\\g.txt ".encode())
    write("fuzz_setting_store", "texts",
          "[Setting]\nChkSize=0\nFNCChar=＿\nGaijiTable=@String(C:\\\\a)\nVersion=10.0\n[Other]\nChkSize=1\n"
          .encode())


# --- the splitters: command lines, entry lists and tavlo-cli's arguments.
def splitter_seeds():
    write("fuzz_command_line", "quotes", b'a "b c" d\t"C:\\My Files\\x.txt"')
    write("fuzz_command_line", "share", b"\\\\srv\\share more words \\\\srv\\sh\\a b")
    write("fuzz_command_line", "blanks", sjis('  x "" "日本 語"  ') + b"\xff\xfe z")
    write("fuzz_entry_list", "program_list", b'"C:\\a.txt","C:\\b,c.txt",""')
    write("fuzz_entry_list", "typed", b' "Z:\\x y" , Z:\\plain ,,"Z:\\open')
    write("fuzz_entry_list", "dialog", b"C:\\dir\0a.txt\0sub\\b.txt\0\0")
    write("fuzz_cli_options", "run", b"-o\0out.txt\0--set\0ConvMode=0x0D\0--text\0in.txt")
    write("fuzz_cli_options", "list", b"--list\0a\0--\0-b\0--set=LineSize=72\0-ofolder")
    write("fuzz_cli_options", "settings",
          b"--set\0FileMode=65535\0--set\0Version=10.2\0--set\0gaijitable=rel/g.txt\0--save-settings")


# --- paths and drive mapping.
def path_seeds():
    write("fuzz_path_text", "drive", b"C:\\a\\b\\c.tar.gz\0c:\\A\\B\\C.TAR.GZ")
    write("fuzz_path_text", "share", b"\\\\srv\\sh\\x\\y.txt\0\\\\SRV\\sh")
    write("fuzz_path_text", "odd", b"  C:c.txt\\  \0name.")
    write("fuzz_drive_map", "case", b"\x01sub\\deeper\\..\\FILE.txt")
    write("fuzz_drive_map", "share", b"\x04Docs\\..\\..\\A.B\\")
    write("fuzz_drive_map", "native", b"\x81Sub/./Deeper/../File.TXT")


# --- fuzz_file_name_rec: a FuzzedDataProvider input. Strings come from the
# front ("\" doubled, "\" and another byte end one), the mode byte, then the
# type and creator bytes (32 + byte % 95 each) from the back, and the name is
# what is left in between.
def fdp_string(text, most):
    escaped = text.replace(b"\\", b"\\\\")
    return escaped if len(text) == most else escaped + b"\\x"


def name_seed(mode, fnc, suffix, type_pattern, creator_pattern, ftype, creator, name):
    strings = ((fnc, 12), (suffix, 8), (type_pattern, 4), (creator_pattern, 4))
    front = b"".join(fdp_string(text, most) for text, most in strings)
    codes = [ord(c) - 32 for c in ftype.ljust(4) + creator.ljust(4)]
    back = bytes(reversed([mode] + codes))
    return front + sjis(name) + back


def naming_seeds():
    write("fuzz_file_name_rec", "slash", name_seed(16, b"_", b"", b"", b"", "TEXT", "ttxt", "Budget 3/97"))
    write("fuzz_file_name_rec", "fnc", name_seed(17, b"_", b"", b"", b"", "TEXT", "ttxt", " a:b*c? "))
    write("fuzz_file_name_rec", "autosfx", name_seed(2, b"", b"", b"", b"", "PDF", "????", "memo"))
    write("fuzz_file_name_rec", "table",
          name_seed(8 | 16, b"", sjis("txt"), b"TE?T", b"", "TEXT", "ttxt", "NOTES.TXT"))
    write("fuzz_file_name_rec", "long", name_seed(16, b"", b"", b"", b"", "TEXT", "ttxt", "あ" * 130))


# --- fuzz_utf8_text: rule-set choice, piece length, then the bytes.
def utf8_seeds():
    page = ".TH LS 1 \"2021年5月\"\n.SH 名前\nls \\- ディレクトリの内容をリスト表示する\n"
    write("fuzz_utf8_text", "manpage", b"\x00\x05" + page.encode("utf-8"))
    write("fuzz_utf8_text", "bom_crlf", b"\x01\x07" + "\ufeffメモ帳の文章です。\r\n二行目\r\n".encode("utf-8"))
    write("fuzz_utf8_text", "emoji", b"\x02\x02" + "絵文字 😀 と ①\n".encode("utf-8"))
    write("fuzz_utf8_text", "code", b"\x00\x0b" + "int x; // 変数の説明\rreturn 0;\x1a".encode("utf-8"))


# --- fuzz_macformat: how much of the file the partial AppleSingle read gets
# (times 4; 255 the whole), then an AppleSingle, AppleDouble or BinHex file.
def apple_file(magic, version, filler, entries):
    head = struct.pack(">II", magic, version) + filler.ljust(16, b"\0") + struct.pack(">H", len(entries))
    body = b""
    start = len(head) + 12 * len(entries)
    for entry_id, data in entries:
        head += struct.pack(">III", entry_id, start + len(body), len(data))
        body += data
    return head + body


BINHEX_ALPHABET = b"!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr"


def binhex_crc(data):
    crc = 0
    for b in data:
        crc ^= b << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


def binhex(name, ftype, creator, data, rsrc):
    header = bytes([len(name)]) + name + b"\0" + ftype + creator + b"\0\0"
    header += struct.pack(">II", len(data), len(rsrc))
    plain = header + struct.pack(">H", binhex_crc(header))
    for fork in (data, rsrc):
        plain += fork + struct.pack(">H", binhex_crc(fork))
    packed = bytearray()
    i = 0
    while i < len(plain):
        run = 1
        while i + run < len(plain) and plain[i + run] == plain[i] and run < 255:
            run += 1
        literal = bytes([plain[i]]) + (b"\0" if plain[i] == 0x90 else b"")
        packed += literal
        if run >= 3:
            packed += bytes([0x90, run])
        elif run == 2:
            packed += literal
        i += run
    chars = bytearray(b":")
    for i in range(0, len(packed), 3):
        group = packed[i:i + 3]
        value = int.from_bytes(group.ljust(3, b"\0"), "big")
        for k in range(2 if len(group) == 1 else 4):
            chars.append(BINHEX_ALPHABET[value >> (18 - 6 * k) & 0x3F])
    lines = b"\r".join(bytes(chars[i:i + 64]) for i in range(0, len(chars), 64))
    return b"(This file must be converted with BinHex 4.0)\r" + lines + b":\r"


def macformat_seeds():
    finder = b"TEXTttxt\x01\x00".ljust(32, b"\0")
    dates = struct.pack(">iiiI", -86400, 0, 86400, 0x80000000)
    write("fuzz_macformat", "applesingle_v2", bytes([255]) + apple_file(
        0x00051600, 0x00020000, b"", [(3, sjis("メモ")), (8, dates), (9, finder), (2, b"rsrc" * 8),
                                      (1, sjis("本文です。\r"))]))
    write("fuzz_macformat", "applesingle_v1_head", bytes([12]) + apple_file(
        0x00051600, 0x00010000, b"Macintosh", [(7, struct.pack(">IIII", 3029529600, 0, 1, 0)),
                                              (9, finder[:16]), (1, b"data" * 40)]))
    write("fuzz_macformat", "appledouble_macos", bytes([255]) + apple_file(
        0x00051607, 0x00020000, b"Mac OS X", [(9, finder), (2, bytes(range(256)))]))
    write("fuzz_macformat", "binhex", bytes([255]) + binhex(
        sjis("メモ"), b"TEXT", b"ttxt", sjis("本文") + b"\x90" * 5 + b"\0" * 300, b"\x90\x00\x90"))
    # What hfsutils' hcopy -b wrote for a small text.
    write("fuzz_macformat", "binhex_hcopy", bytes([0]) + (
        b"(This file must be converted with BinHex 4.0)\n"
        b":\"8KPE'a[!&4&@&4dG(Kd!*!&*3#3\"$M25'9XE'm09fpbE'30N!#3\"(L3$`#3\"YA\n%!!!!:\n"))


if __name__ == "__main__":
    engine_seeds()
    macbinary_seeds()
    suffix_seeds()
    gaiji_seeds()
    setting_seeds()
    splitter_seeds()
    path_seeds()
    naming_seeds()
    utf8_seeds()
    macformat_seeds()
