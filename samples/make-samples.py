#!/usr/bin/env python3
"""Writes the example inputs in this folder (run it from anywhere).

mac-text.bin     MacBinary, Shift-JIS text with CR line ends, type TEXT, creator ttxt
mac-picture.bin  MacBinary, binary data (type PICT, creator ttxt) with a resource fork
euc-text.txt     EUC-JP text with LF line ends
jis-text.txt     JIS text (ISO-2022-JP, half-width katakana after ESC ( I) with LF line ends
"""
import datetime
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent

TEXT = [
    "Tavlo のサンプルです。",
    "Macintosh で書いた日本語のテキストを、PC で読める形にします。",
    "半角ｶﾀｶﾅ、全角英数ＡＢＣ、記号「」・※も入っています。",
]


def mac_seconds(*when):
    """Seconds since 1904-01-01 00:00:00, the Macintosh clock (local time)."""
    delta = datetime.datetime(*when) - datetime.datetime(1904, 1, 1)
    return int(delta.total_seconds())


def crc16_xmodem(data):
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else crc << 1
            crc &= 0xFFFF
    return crc


def pad128(data):
    return data + b"\0" * (-len(data) % 128)


def macbinary(name, ftype, creator, data, rsrc, created, modified):
    """A MacBinary II file: the 128-byte header, then both forks padded to 128."""
    raw_name = name.encode("cp932")
    header = bytearray(128)
    header[1] = len(raw_name)
    header[2:2 + len(raw_name)] = raw_name
    header[65:69] = ftype.encode("ascii")
    header[69:73] = creator.encode("ascii")
    struct.pack_into(">IIII", header, 83, len(data), len(rsrc), mac_seconds(*created), mac_seconds(*modified))
    header[122] = 129  # written by MacBinary II
    header[123] = 129  # readable by MacBinary II
    struct.pack_into(">H", header, 124, crc16_xmodem(header[:124]))
    return bytes(header) + pad128(data) + (pad128(rsrc) if rsrc else b"")


def picture_data():
    """A small PICT-like data fork: a 512-byte zero preamble, a frame and opcodes."""
    body = struct.pack(">HhhhhHHH", 0x0100, 0, 0, 32, 32, 0x0011, 0x02FF, 0x0C00)
    body += bytes(range(256))  # every byte value once, clearly not text
    return b"\0" * 512 + body + struct.pack(">H", 0x00FF)


def write(name, data):
    (HERE / name).write_bytes(data)
    print(f"{name}: {len(data)} bytes")


def main():
    sjis_cr = "".join(line + "\r" for line in TEXT).encode("cp932")
    write("mac-text.bin", macbinary("メモ", "TEXT", "ttxt", sjis_cr, b"",
                                    (2003, 5, 17, 13, 5, 9), (2003, 5, 18, 9, 0, 0)))
    rsrc = b"\0\0\1\0" + b"\0" * 60  # a minimal resource-fork stand-in
    write("mac-picture.bin", macbinary("picture", "PICT", "ttxt", picture_data(), rsrc,
                                       (2001, 2, 3, 4, 5, 6), (2001, 2, 3, 4, 5, 6)))
    write("euc-text.txt", "".join(line + "\n" for line in TEXT).encode("euc_jp"))
    write("jis-text.txt", "".join(line + "\n" for line in TEXT).encode("iso2022_jp_ext"))


if __name__ == "__main__":
    main()
