/*
 * Holds the tips as one string and cuts single tips out of it by counting empty lines. All the
 * counting works on the output of linesOf, so tipCount and tipLines agree on where a tip starts.
 * For a number that may be out of range the order is tipCount, then wrapTipNumber with that count,
 * then tipLines. The text is split again on each call, and nothing but the built-in string is kept
 * between calls.
 */
#include "tips.h"

namespace pelvo {

namespace {

// Makes both line endings give the same lines. Without the replacement an empty line of a CRLF
// text would still hold a '\r', isEmpty() would be false and neighbouring tips would run together.
// The split keeps empty parts, which the callers need as separators; a text that ends in a line
// break therefore yields one more empty line at its end.
QStringList linesOf(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return normalised.split(QLatin1Char('\n'));
}

} // namespace

const QString &tipsText()
{
    // The line break right after the opening bracket is the empty line before the first tip;
    // without it the first tip could not be reached and number 1 would give the second. The
    // closing bracket follows the last sentence directly, because a final line break would count
    // as one more tip with no lines. Tips must be parted by exactly one empty line and hold none
    // inside. The string is built once, at the first call, and later calls return the same object.
    static const QString text = QString::fromUtf8(R"(
Segítségnyújtás
Minden párbeszédablakban az F1 billentyű megnyitja a program leírásának
azt a részét, amely az éppen látható ablakról szól.
Ha az egeret egy menüpont vagy eszköztárgomb fölött tartod, a rövid leírása
az állapotsor jobb szélén olvasható.

Kijelölés
Ha kijelölsz egy szövegrészt, majd megnyomod például a Félkövér gombot
(Shift+Ctrl+F), a TAG-ek a kijelölt szöveg köré kerülnek.
A Ctrl+A az egész dokumentumot kijelöli; a Csere ablak (Ctrl+R) kijelölt
szöveggel megnyitva csak a kijelölésen belül cserél.

Állapotsor
Az állapotsor első mezője a kurzor helyét mutatja oszlop:sor alakban.
A "Módosult" felirat jelzi, ha a dokumentumban mentetlen változás van,
a harmadik mező a beszúró ("Beszúr") vagy felülíró ("Felülír") módot.
Az utolsó mezőben a dokumentum teljes elérési útja látszik.

Gyorsbillentyűk
Ctrl+S mentés, Ctrl+O megnyitás, Ctrl+N új HTML dokumentum.
Ctrl+F keresés, F3 továbbkeresés, Ctrl+R csere, Ctrl+U ugrás sorra.
F9 tesztnézet, F10 futtatás az alapértelmezett böngészőben.
A többi gyorsbillentyű a menüpontok mellett olvasható.

TAG tulajdonságok
Kattints duplán egy meglévő TAG nevére (például egy <IMG vagy <A TAG-re):
megnyílik a hozzá tartozó párbeszédablak a TAG mostani tulajdonságaival,
és a jóváhagyás után a módosított TAG a régi helyére kerül.

Intelligens TAG felismerés
Ha egy TAG nevét vagy egy színkódot kijelölsz, a forrógombbal (a numerikus
5-ös vagy a Shift+Ctrl+5) azonnal megnyithatod a hozzá tartozó ablakot.
Be- és kikapcsolni az Állomány menü Programbeállítások ablakának
"Egyebek" lapján lehet.

Biztonságos TAG módosítás
Bekapcsolva a párbeszédablakkal módosított TAG csak azokat a tulajdonságokat
kapja, amelyeket az ablak beír: a többit (például class vagy style) elhagyja.
Kikapcsolva ezek a tulajdonságok is megmaradnak.
A Programbeállítások "Egyebek" lapján kapcsolhatod be és ki.

Képszerkesztő szolgáltatás
A Programbeállítások "Program" lapján megadhatod a kedvenc
képszerkesztődet. A Kép ablak (Ctrl+3) "Szerkesztés" gombja ezzel a
programmal nyitja meg a kiválasztott képet.

Automatikus szövegkiegészítés szolgáltatás
A gyakran használt kódrészleteket nem kell újra és újra begépelned:
a kiegészítési listából a program beírja őket helyetted.
A listát a Programbeállítások "Szerkesztés" lapján nyithatod meg és bővítheted.

A lustaság mindenek előtt!
A Címsor, a Betűméret nagyobb és a Betűméret kisebb eszköztárgomb a
legutóbb választott szintet ismétli: ha egyszer a Formátum menüből a H2-t
választottad, a gomb ezután egy kattintással H2-t szúr be.

Táblázatok gyors szerkesztése
A Táblázat menü "Új" › "Táblázat" pontja új táblázatot kezd a
táblázatszerkesztőben, a Táblázat menü "Szerkesztőfelület" pontja pedig
megnyitja vagy elrejti a szerkesztőt.
A cellák tartalmát egyenként írhatod, a kész táblázatot egy mozdulattal
a dokumentumba teheted, vagy .tbl állományba mentheted későbbre.

Táblázat szerkesztőfelületének mérete
A táblázatszerkesztő panel magasságát a fölötte levő elválasztó vonal
húzásával állíthatod be. A program a méretet megjegyzi, és a következő
indításkor ugyanakkora panellel kezdesz.

Paraméteres indítás
Ha a programot egy állomány nevével indítod (html-pelvo index.html),
az állomány azonnal megnyílik. Ha a program már fut, a futó példány
nyitja meg az állományt, új példány nem indul.

Menü és eszköztárak testreszabása
Kattints a jobb egérgombbal a menüsorra vagy valamelyik eszköztárra!
A megnyíló ablakban a funkciókat áthúzhatod az eszköztárakra és a menükbe,
elválasztó vonalat tehetsz közéjük, és bekapcsolhatod a nagy ikonokat.
Az elrendezést a program a következő indításkor is visszaállítja.

Átmeneti állomány nevének módosítása
A tesztnézet (F9) és a futtatás (F10) egy átmeneti állományt ír a
dokumentum mellé. A nevét a Programbeállítások "Program" lapján
változtathatod meg, amikor egyetlen dokumentum sincs megnyitva.

Webhelyek használata
A program mappájában levő Webhelyek mappa minden almappája egy webhely.
A varázslók ide írják az elkészült oldalakat, és a Megnyitás ablak (Ctrl+O)
is innen indul, így a saját oldalaid mindig kéznél vannak.

Sablonok
Az új HTML és PHP dokumentumok a Sablonok mappa html.html és php.php
állományából készülnek. Bármelyik dokumentumodat sablonná teheted:
Állomány menü -> Mentés -> "Sablonállományként".

JavaScript
A JavaScript mappában gyűjtött kódrészletek közül választhatsz, és
egy kattintással beillesztheted őket a dokumentumba. Saját kódjaidat
is ebbe a mappába teheted.

Munka több dokumentummal
Egyszerre több dokumentum is nyitva lehet, mindegyik a saját fülén.
A fülsávon a jobb egérgomb az aktuális dokumentumot zárja be.
Kilépéskor a program megjegyzi a nyitott állományokat és a kurzor helyét,
és a következő indításkor mindent visszaállít.

Gyors mozgás
A Ctrl+U-val megadott sorszámú sorra ugorhatsz, a Ctrl+F-fel egy
szövegre kereshetsz rá. Az F3 a legutóbb keresett szöveg következő
előfordulását keresi meg, az ablak megnyitása nélkül.

Betűtípusok
A szerkesztő betűtípusát, háttérszínét és a kiemelés színeit a
Programbeállítások "Színek" lapján állíthatod be; a változás azonnal
látszik. Egyenletes szélességű betűtípust (például Courier New) válassz!

A program licensze
A program ingyenesen használható és továbbadható, változtatás nélkül.
A pontos feltételeket a program mappájában levő leírás tartalmazza.

Készítő kérése
Ha hibát találsz, vagy ötleted van a program továbbfejlesztéséhez,
kérlek, írd meg! Minden visszajelzés segít abban, hogy a program
egyre jobb legyen.

A program honlapja
A program legújabb változata, a leírása és a gyakori kérdések a program
honlapján érhetők el. A honlap címét a Programbeállítások ablakában
is megtalálod.)");
    return text;
}

// Counts separators, not titles: "\nA\nB\n\nC" splits into "", A, B, "", C and gives 2. Two empty
// lines in a row count as two tips, the first of them without lines, and text before the first
// empty line belongs to no tip.
int tipCount(const QString &text)
{
    int count = 0;
    for (const QString &line : linesOf(text))
        if (line.isEmpty()) ++count;
    return count;
}

// Jumps to the other end instead of taking a remainder: with 24 tips, 25 and 40 both give 1, while
// 0 and -3 both give 24. The result names an existing tip only if count is at least 1; with a
// count of 0, number 5 gives 1 and number 0 gives 0.
int wrapTipNumber(int number, int count)
{
    if (number > count) return 1;
    if (number <= 0) return count;
    return number;
}

QStringList tipLines(const QString &text, int number)
{
    const QStringList lines = linesOf(text);
    QStringList tip;
    int empties = 0;
    for (const QString &line : lines) {
        // The line that raises empties to number is skipped as well, so collecting starts at the
        // title. For number 2 in "\nA\nB\n\nC" the lines up to the second empty one are passed
        // over and only C is taken. If the text ends first, the list stays empty.
        if (empties < number) {
            if (line.isEmpty()) ++empties;
            continue;
        }
        // A number of 0 or less skips nothing, so in a text that begins with an empty line the
        // loop ends here at once.
        if (line.isEmpty()) break;
        tip.append(line);
    }
    return tip;
}

} // namespace pelvo
