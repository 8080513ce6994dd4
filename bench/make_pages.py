#!/usr/bin/env python3
"""Writes the large sample pages of the whole-process comparison into a folder.

Hungarian web pages as people keep them: a head with a declared character set, style and script
blocks, nested layout boxes, tables, lists, forms, comments and entities, prose with accented letters.
The text comes from a fixed seed and a generator of our own, so every machine and Python version writes
the same bytes. Windows-1250 with CR LF is the editor's default; the UTF-8 LF pages show the other path;
the one-line pages are the same kind of page minified to a single line.

    python3 bench/make_pages.py OUTDIR [--only NAME...]

Existing pages are kept when they were written by this same script (OUTDIR/.generator holds its hash),
so a second call costs nothing. Prints one line per page: name and bytes.
"""

import argparse
import hashlib
import os
import sys

MIB = 1024 * 1024

# name: (bytes at least, encoding, line end)
PAGES = {
    "page-1mib-1250-crlf.html": (1 * MIB, "cp1250", "\r\n"),
    "page-10mib-1250-crlf.html": (10 * MIB, "cp1250", "\r\n"),
    "page-50mib-1250-crlf.html": (50 * MIB, "cp1250", "\r\n"),
    "page-10mib-utf8-lf.html": (10 * MIB, "utf-8", "\n"),
    "page-50mib-utf8-lf.html": (50 * MIB, "utf-8", "\n"),
    # Minified: the whole page on one line, as many pages and scripts come from the web.
    "page-1mib-oneline-utf8.html": (1 * MIB, "utf-8", ""),
    "page-5mib-oneline-utf8.html": (5 * MIB, "utf-8", ""),
    "page-50mib-oneline-utf8.html": (50 * MIB, "utf-8", ""),
}

# Every word fits in Windows-1250, so one generator serves both encodings.
WORDS = (
    "a az és hogy nem egy ez is meg de ha csak már még mint vagy árvíztűrő tükörfúrógép weblap "
    "hivatkozás táblázat betűtípus előnézet szerkesztő böngésző kép oldal szöveg Magyarország ősz "
    "könyvtár állomány mentés űrlap gyümölcs ünnep Érd Őrség Újpest ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP időjárás "
    "főoldal letöltés kérdőív üzenet felhasználó beállítás keresés csere nyomtatás dátum város "
    "önkormányzat egyesület rendezvény program jelentkezés ár kedvezmény szállítás kosár rendelés"
).split()
NAMES = ("Kovács Éva", "Szabó Gábor", "Tóth Zsófia", "Horváth Ödön", "Nagy Ünige", "Kiss Árpád")
COLORS = ("#336699", "#993333", "#FFFFCC", "#E0E0E0", "#006600", "#CC6600", "navy", "maroon")


class Random:
    """xorshift32: the same numbers everywhere (Python's own generator is not promised to stay)."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def pick(self, seq):
        return seq[self.below(len(seq))]


class Writer:
    def __init__(self, seed):
        self.r = Random(seed)
        self.section = 0

    def words(self, n):
        return " ".join(self.r.pick(WORDS) for _ in range(n))

    def sentence(self, lo=5, hi=14):
        s = self.words(self.r.between(lo, hi))
        return s[0].upper() + s[1:] + self.r.pick((".", ".", ".", "!", "?"))

    def prose(self, indent):
        # A paragraph wrapped at about 100 columns, with inline markup and entities now and then.
        parts = []
        for _ in range(self.r.between(2, 6)):
            s = self.sentence()
            k = self.r.below(6)
            if k == 0:
                s = s.replace(" ", " <b>", 1) + "</b>"
            elif k == 1:
                s = f'<a href="oldal{self.r.below(500)}.html" title="{self.words(2)}">{s}</a>'
            elif k == 2:
                s = s + "&nbsp;&ndash; " + self.r.pick(NAMES)
            elif k == 3:
                s = f'<span style="color:{self.r.pick(COLORS)}">{s}</span>'
            parts.append(s)
        text = " ".join(parts)
        # Wrapped between words, never inside a tag.
        inside = False
        chars = []
        for c in text:
            inside = (inside or c == "<") and c != ">"
            chars.append("\0" if inside and c == " " else c)
        text = "".join(chars)
        lines, line = [], ""
        for word in text.split(" "):
            if len(line) + len(word) > 100:
                lines.append(line)
                line = word
            else:
                line = f"{line} {word}" if line else word
        lines.append(line)
        pad = " " * indent
        return [f"{pad}<p>"] + [pad + "  " + x.replace("\0", " ") for x in lines] + [f"{pad}</p>"]

    def style_block(self):
        out = ["<style type=\"text/css\">", "<!--"]
        for _ in range(self.r.between(4, 10)):
            sel = self.r.pick(("div.doboz", "td.ar", "#fejlec h1", "ul.menu li a", ".hir p", "a:hover"))
            out += [
                f"{sel}{self.r.below(90)} {{",
                f"  color: {self.r.pick(COLORS)}; background: {self.r.pick(COLORS)};",
                f"  font: {self.r.between(9, 18)}px Verdana, Arial, sans-serif;"
                f" margin: {self.r.below(12)}px;",
                f"  /* {self.words(4)} */",
                "}",
            ]
        return out + ["-->", "</style>"]

    def script_block(self):
        name = f"ellenoriz{self.r.below(1000)}"
        field = self.r.pick(("nev", "email", "varos", "irszam", "uzenet"))
        return [
            "<script type=\"text/javascript\">",
            "<!--",
            f"// {self.sentence(3, 7)}",
            f"function {name}(urlap) {{",
            f"  var ertek = urlap.{field}.value;",
            "  if (ertek == \"\" || ertek.length < " + str(self.r.between(2, 9)) + ") {",
            f"    alert(\"{self.sentence(3, 8)}\");",
            f"    urlap.{field}.focus();",
            "    return false;",
            "  }",
            f"  for (var i = 0; i < {self.r.between(3, 40)}; i++) {{",
            "    document.getElementById('sor' + i).className = (i % 2) ? 'paros' : 'paratlan';",
            "  }",
            "  return true;",
            "}",
            "//-->",
            "</script>",
        ]

    def table(self, indent):
        pad = " " * indent
        out = [f'{pad}<table border="1" cellpadding="3" cellspacing="0" width="100%">',
               f'{pad}  <tr bgcolor="{self.r.pick(COLORS)}"><th>Megnevezés</th><th>Leírás</th>'
               '<th align="right">Ár (Ft)</th></tr>']
        for i in range(self.r.between(3, 12)):
            out.append(f'{pad}  <tr id="sor{i}"><td><a href="termek{self.r.below(9000)}.html">'
                       f'{self.words(2)}</a></td><td>{self.sentence(4, 9)}</td>'
                       f'<td class="ar" align="right">{self.r.below(100000):,}</td></tr>'.replace(",", " "))
        return out + [f"{pad}</table>"]

    def listing(self, indent):
        pad = " " * indent
        out = [f'{pad}<ul class="menu">']
        for _ in range(self.r.between(3, 8)):
            out.append(f'{pad}  <li><a href="#{self.words(1)}">{self.words(self.r.between(1, 4))}</a></li>')
        return out + [f"{pad}</ul>"]

    def form(self, indent):
        pad = " " * indent
        name = f"ellenoriz{self.r.below(1000)}"
        return [
            f'{pad}<form action="kuld.php" method="post" onsubmit="return {name}(this)">',
            f'{pad}  <label>Név: <input type="text" name="nev" size="30" value=""></label><br>',
            f'{pad}  <label>Város: <select name="varos"><option>Budapest</option><option>Győr</option>'
            '<option>Pécs</option><option>Debrecen</option></select></label><br>',
            f'{pad}  <textarea name="uzenet" rows="4" cols="60">{self.sentence()}</textarea><br>',
            f'{pad}  <input type="submit" value="Küldés &raquo;">',
            f"{pad}</form>",
        ]

    def article(self):
        # One news item: nested boxes with prose, and a table, list, form or picture inside.
        self.section += 1
        out = [f"<!-- {self.section}. rovat: {self.words(3)} -->",
               f'<div class="hir" id="hir{self.section}">',
               f'  <div class="doboz" style="border:1px solid {self.r.pick(COLORS)}; padding:6px">',
               f"    <h2>{self.sentence(2, 6)}</h2>",
               f'    <p class="datum">{2000 + self.r.below(25)}. {self.r.between(1, 12):02}. '
               f"{self.r.between(1, 28):02}. &ndash; {self.r.pick(NAMES)}</p>"]
        for _ in range(self.r.between(1, 4)):
            out += self.prose(4)
        k = self.r.below(6)
        if k == 0:
            out += ['    <div class="tablazat">'] + self.table(6) + ["    </div>"]
        elif k == 1:
            out += self.listing(4)
        elif k == 2:
            out += self.form(4)
        elif k == 3:
            out.append(f'    <img src="kepek/{self.words(1)}{self.r.below(99)}.jpg"'
                       f' width="{self.r.between(80, 640)}" height="{self.r.between(60, 480)}"'
                       f' alt="{self.words(3)}" align="left">')
        if self.r.below(8) == 0:
            out += self.script_block()
        if self.r.below(12) == 0:
            out += self.style_block()
        if self.r.below(25) == 0:
            # Pasted from elsewhere: one very long line.
            out.append("    <p>" + " ".join(self.sentence() for _ in range(30)) + "</p>")
        return out + ["  </div>", "</div>"]


def head(w, charset):
    meta = ('<meta charset="utf-8">' if charset == "utf-8" else
            '<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">')
    return ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', '<html lang="hu">', "<head>",
            meta, f"<title>{w.sentence(3, 6)}</title>"] + w.style_block() + w.script_block() + [
            "</head>", '<body bgcolor="#FFFFFF" text="#000000">', '<div id="fejlec">',
            f"  <h1>{w.sentence(2, 5)}</h1>"] + w.listing(2) + ["</div>", '<div id="tartalom">']


def page(min_bytes, encoding, eol, seed):
    w = Writer(seed)
    charset = "utf-8" if encoding == "utf-8" else "windows-1250"
    chunks = []
    size = 0

    def add(lines):
        nonlocal size
        if not eol:
            # Minified: no line breaks, no indentation, and no script line comments or comment wrappers
            # of style and script blocks, which need a line end to stop.
            lines = [line.strip() for line in lines]
            lines = [line for line in lines if not line.startswith("//") and line not in ("<!--", "-->")]
        data = (eol.join(lines) + eol).encode(encoding)
        chunks.append(data)
        size += len(data)

    add(head(w, charset))
    while size < min_bytes:
        add(w.article())
    add(["</div>", f'<div id="lablec">&copy; {w.sentence(2, 4)}</div>', "</body>", "</html>"])
    return b"".join(chunks)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("outdir")
    parser.add_argument("--only", nargs="*", choices=sorted(PAGES), help="write only these pages")
    args = parser.parse_args()

    os.makedirs(args.outdir, exist_ok=True)
    with open(__file__, "rb") as f:
        generator = hashlib.sha256(f.read()).hexdigest()
    stamp = os.path.join(args.outdir, ".generator")
    same = os.path.exists(stamp) and open(stamp).read().strip() == generator
    if not same:
        # Pages of another version of this script must not pass for current ones.
        for name in PAGES:
            if os.path.exists(os.path.join(args.outdir, name)):
                os.remove(os.path.join(args.outdir, name))

    for name in args.only or PAGES:
        min_bytes, encoding, eol = PAGES[name]
        path = os.path.join(args.outdir, name)
        if not (same and os.path.exists(path)):
            # One seed per size, so the 10 MiB pages of both encodings carry the same text.
            data = page(min_bytes, encoding, eol, seed=min_bytes // MIB)
            with open(path + ".part", "wb") as f:
                f.write(data)
            os.replace(path + ".part", path)
        print(f"{name}  {os.path.getsize(path)} bytes")
    with open(stamp, "w") as f:
        f.write(generator + "\n")


if __name__ == "__main__":
    sys.exit(main())
