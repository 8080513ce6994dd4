#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus from the test fixtures and a few small samples.

Each seed is named by the SHA-1 of its bytes, as libFuzzer names the inputs it keeps, so running this
again adds nothing twice. A target's seed starts with the choice bytes its entry function takes first.
Usage: python3 fuzz/make-seeds.py
"""
import hashlib
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent
FIXTURES = ROOT.parent / "tests" / "fixtures"


def add(target, data):
    folder = ROOT / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def pages():
    yield b"<p>\xe1rv\xedzt\xfbr\xf5 \xd5\xdb \x80</p>\r\n<br>\r\n"
    yield "<p>őű 😀</p>\n".encode("utf-8")
    yield b"\xef\xbb\xbf<p>\xc5\x91</p>\r\n"
    yield b"a\r\nb\nc\rd"
    for charset, text in [("iso-8859-2", "őű"), ("shift_jis", "日本"), ("euc-jp", "日本"), ("big5", "中文"),
                          ("gb18030", "中文"), ("euc-kr", "한국"), ("koi8-r", "Жж"), ("iso-8859-1", "õ"),
                          ("utf-8", "ő"), ("utf-16", "x"), ("windows-1250", "ő")]:
        body = text.encode(charset if charset != "utf-16" else "utf-8")
        yield b'<meta charset="' + charset.encode() + b'">\r\n' + body + b"\r\n"
        yield (b'<?xml version="1.0" encoding="' + charset.encode() + b'"?>\n<a>' + body + b"</a>\n")
    yield (b'<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-2">\r\n' + b" " * 4100 +
           b"\xf5\r\n")


def main():
    # Settings record: the first-start defaults as the program writes them, and an empty record.
    record = bytearray(1128)
    struct.pack_into("<III", record, 0, 0, 0, 0xC0C0C0)
    face = b"Courier New"
    record[12] = len(face)
    record[13:13 + len(face)] = face
    struct.pack_into("<H", record, 268, 10)
    record[270:290] = bytes([1, 0, 1, 0, 1, 3, 3, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1])
    temp = "html-pelvo_temp(törölheted).html".encode("cp1250")
    record[610] = len(temp)
    record[611:611 + len(temp)] = temp
    struct.pack_into("<i", record, 868, 148)
    add("settingsrecord", bytes(record))
    add("settingsrecord", bytes(1128))

    # List files.
    add("listfile", (FIXTURES / "core" / "keresendok.txt").read_bytes())
    add("listfile", "C:\\lap\\index.html\r\n/home/u/ő.html\r\n\r\n".encode("cp1250"))
    add("listfile", b"\xef\xbb\xbf" + "/home/u/Жж.html\r\nő\r\n".encode("utf-8"))
    add("listfile", b"a\nb\rc")

    # Table files.
    for tbl in sorted((FIXTURES / "table").glob("*.tbl")):
        add("tablefile", tbl.read_bytes())

    # Pages: detection in pieces (piece sizes first) and saving back (mode byte below 0x80 first).
    for page in pages():
        add("formatdetect", b"\x01\x03\x07" + page)
        add("codecroundtrip", b"\x00" + page)
    for i, text in enumerate(["őű€ abc\r\n", "日本語 ﾃｽﾄ\r\n", "中文\n", "Жж\n", "\ufeffab", "😀 x", "a\u0151b"]):
        add("codecroundtrip", bytes([0x80 + i]) + text.encode("utf-8"))
        add("codecroundtrip", bytes([0x80 + i + 5]) + text.encode("utf-8"))

    # Tags.
    for kind, tag in enumerate([
            '<font face="Arial" size="3" color="#FF0000">',
            '<img name="k" src="kepek/a b.jpg" width=10 height="20" border="0" alt=\'x\'>',
            '<a href="lap.html" onmouseover="window.status=\'Szia\';return true" target="_blank">',
            "<hr align=center size=2 width=\"50%\" color=\"red\" noshade>",
            '<marquee direction="left" behavior="scroll" scrolldelay="85" scrollamount="6">',
            '<body bgcolor="#000000" text="#C0C0C0" link="blue" vlink="red" alink="lime" background="h.gif">']):
        add("tagreader", bytes([kind, 3]) + tag.encode("utf-8"))

    # Colours and numbers (eight step bytes first).
    for step, text in [(1, "FF00aa"), (-1, "navy"), (-5, "12"), (2**63 - 1, "9223372036854775807"),
                       (-2**63, "-5"), (0, "1234567"), (3, "")]:
        add("colors", struct.pack("<q", step) + text.encode("utf-8"))

    # References: the file, the folder, then a restore line.
    for path, folder in [("home/u/lap/kep.gif", "home/u/lap"), ("home/u/kozos/h.png", "home/u/lap/sub"),
                         ("home/u/lap/a b/ő.jpg", "home/u/lap"), ("srv/x.html", "home/u")]:
        add("references", (path + "\n" + folder + "\n12/home/u/lap/index.html").encode("utf-8"))

    # Menu and tool bar layouts: both versions, and Windows line ends.
    layout = ("HTML-pelvo layout\nversion 1\n[Menu]\n>&Állomány\naUjHtml\n>Új&ranyit\n<\n-\n"
              ">Mentés\naMentes\n<\n<\n>Dá&tumformák\n<\n[Bar1]\naMegnyit\n-\naMentes\n[Bar2]\n"
              "[Options]\nlargeIcons=1\nshowTips=0\nshortcutTips=1\n[End]\n")
    add("barlayout", layout.encode("utf-8"))
    add("barlayout", layout.replace("\n", "\r\n").encode("utf-8"))
    add("barlayout", layout.replace("version 1", "version 2").replace(
        "shortcutTips=1\n", "shortcutTips=1\nmenuAnimation=4\nbar1Captions=1\nbar2Captions=2\n").encode("utf-8"))
    # Hand-off messages (a chunk-size byte first): token, file count, length-prefixed UTF-8 names.
    def handoff(token, names, version=1):
        payload = struct.pack("<H", len(token)) + token + struct.pack("<I", len(names))
        for name in names:
            payload += struct.pack("<I", len(name)) + name
        return b"HPLV" + bytes([version]) + struct.pack("<I", len(payload)) + payload
    for chunk, token, names in [(0, b"", []), (3, b"", [b"/home/u/lap.html"]),
                                (8, b"kwin-1_TIME2", ["/tmp/árvíztűrő.html".encode("utf-8"), b"rel.css"]),
                                (1, b"", [b"a", b"b", b"c"])]:
        add("instancemessage", bytes([chunk]) + handoff(token, names))
    add("instancemessage", b"\x05" + handoff(b"", [b"/a"], version=2))
    add("instancemessage", b"\x05HPLV\x01\xff\xff\xff\xff")
    # Recovery records: a named Windows-1250 page, an unnamed UTF-8 one, a table, one saved with CR LF.
    add("recoveryrecord", b"HTML-pelvo recovery 1\nkind=document\nname=/home/u/lap/index.html\nunnamed=0\n"
        b"type=10000\nencoding=windows-1250\nbom=0\nlineend=crlf\ncaret=120\noffers=0\n")
    add("recoveryrecord", "HTML-pelvo recovery 1\nkind=document\nname=Névtelen 2\nunnamed=1\ntype=0\n"
        "encoding=UTF-8\nbom=1\nlineend=lf\ncaret=0\noffers=1\n".encode("utf-8"))
    add("recoveryrecord", b"HTML-pelvo recovery 1\nkind=table\nname=/home/u/t\\\\a\\nb.tbl\n")
    add("recoveryrecord", b"HTML-pelvo recovery 1\r\nkind=document\r\nname=C:\\\\x.htm\r\nlineend=cr\r\n")
    # Page check: the save's encoding (one byte), then a page with faults of each kind.
    for choice, page in [
            (0, '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>t</title></head><body>\n'
                '<p><b><i>x</b></i></p>\n\t<img src="nincs.png">\n<font color=red>f</font><center>c</center>\n'
                '<p id="a">x</p><p id="a" foo="1">y</p><div style="background: url(x.png)">\U0001D11E</body></html>\n'),
            (1, '<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>\r\n'
                '<style>body { background: url("h.gif") }</style><marquee>m</marquee><blink>b</blink>\r\n'),
            (2, '<base href="sub/"><a href="lap.html#x">a</a><a href="mailto:a@b">m</a><?php echo 1; ?>\r'
                '<!-- <img src="x"> --><script>var s = "<div>";</script>&nincs; &amp'),
            (3, '<div><span><b>' * 400)]:
        add("pagecheck", bytes([choice]) + page.encode("utf-8"))


if __name__ == "__main__":
    main()
