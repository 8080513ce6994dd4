/*
 * Holds ready-made page scripts as two block texts and serves them by tab, title and record. Each
 * text is split into lines once, on first use, and kept for the life of the program; the tab table
 * points at those shared lists instead of copying them. A caller takes a tab, passes its store and
 * the position of a title to the record reader, and can give the version and code it gets back to
 * the page builder. Nothing ties titles to records but their order, so the two must be changed
 * together.
 */
#include "snippets.h"

namespace pelvo {

namespace {

// Written for this program: small scripts that run in today's browsers. Each brings the markup it needs
// and keeps its names apart from the page's own with a "pelvo" prefix.
const char TextEffects[] = R"JS(>>>
1.2
Elvileg böngészőfüggetlen
HTML-pelvó
<Span Id="pelvoSzinvalto">Ez a szöveg folyamatosan színt vált.</Span>
<Script Type="text/javascript">
<!--
// A színek listája és a váltás ideje ezredmásodpercben: szabadon átírható.
var pelvoSzinek = ["#FF0000", "#FF8000", "#008000", "#0000FF", "#800080"];
var pelvoSzinIdo = 500;
var pelvoSzinIndex = 0;
setInterval(function () {
  document.getElementById("pelvoSzinvalto").style.color = pelvoSzinek[pelvoSzinIndex];
  pelvoSzinIndex = (pelvoSzinIndex + 1) % pelvoSzinek.length;
}, pelvoSzinIdo);
//-->
</Script>
>>>
1.0
Elvileg böngészőfüggetlen
HTML-pelvó
<Form Name="pelvoReklamForm" OnSubmit="return false;">
<Input Type="text" Name="pelvoReklam" Size="40" ReadOnly>
</Form>
<Script Type="text/javascript">
<!--
// A futó szöveg: szabadon átírható.
var pelvoReklamSzoveg = "Üdvözöllek a honlapomon! Nézz körül nyugodtan...     ";
var pelvoReklamPoz = 0;
setInterval(function () {
  var s = pelvoReklamSzoveg.substring(pelvoReklamPoz) + pelvoReklamSzoveg.substring(0, pelvoReklamPoz);
  document.forms["pelvoReklamForm"].elements["pelvoReklam"].value = s;
  pelvoReklamPoz = (pelvoReklamPoz + 1) % pelvoReklamSzoveg.length;
}, 150);
//-->
</Script>
>>>
1.2
Elvileg böngészőfüggetlen
HTML-pelvó
<Div Style="position:relative; width:250px; height:60px; overflow:hidden; border:1px solid #808080">
<Div Id="pelvoFuggoleges" Style="position:absolute; left:4px; top:60px">
Első hír: megújult a honlap.<BR>
Második hír: új képek a galériában.<BR>
Harmadik hír: írj nekem bátran!
</Div>
</Div>
<Script Type="text/javascript">
<!--
var pelvoReteg = document.getElementById("pelvoFuggoleges");
var pelvoRetegY = 60;
setInterval(function () {
  pelvoRetegY = pelvoRetegY < -pelvoReteg.offsetHeight ? 60 : pelvoRetegY - 1;
  pelvoReteg.style.top = pelvoRetegY + "px";
}, 40);
//-->
</Script>
>>>
1.2
MS IE-hez ajánlott
HTML-pelvó
<Div Id="pelvoFal" Style="width:250px; height:24px; overflow:hidden; border:1px solid #808080; padding:4px"></Div>
<Script Type="text/javascript">
<!--
// A hirdetmények, egymás után felfelé gördülve: szabadon bővíthető.
var pelvoHirdetmenyek = ["Nyitva tartás: hétfőtől péntekig", "Újdonság: letölthető katalógus",
                         "Kérdésed van? Írj e-mailt!"];
var pelvoFal = document.getElementById("pelvoFal");
var pelvoFalIndex = 0;
function pelvoFalKovetkezo() {
  var sor = document.createElement("div");
  sor.textContent = pelvoHirdetmenyek[pelvoFalIndex];
  sor.style.transition = "margin-top 0.8s";
  sor.style.marginTop = "24px";
  pelvoFal.replaceChildren(sor);
  setTimeout(function () { sor.style.marginTop = "0px"; }, 20);
  pelvoFalIndex = (pelvoFalIndex + 1) % pelvoHirdetmenyek.length;
}
pelvoFalKovetkezo();
setInterval(pelvoFalKovetkezo, 3000);
//-->
</Script>
>>>
1.0
Elvileg böngészőfüggetlen
HTML-pelvó
<Div Id="pelvoNovekvo" Style="font-size:8px">Egyre nagyobb leszek!</Div>
<Script Type="text/javascript">
<!--
var pelvoMeret = 8;
var pelvoNovekedes = setInterval(function () {
  pelvoMeret += 1;
  document.getElementById("pelvoNovekvo").style.fontSize = pelvoMeret + "px";
  if (pelvoMeret >= 36) clearInterval(pelvoNovekedes);
}, 60);
//-->
</Script>
>>>
1.2
MS IE-hez ajánlott
HTML-pelvó
<Span Id="pelvoIzzo" Style="font-size:24px; color:#FFFFFF; background:#000000; padding:4px">Izzó szöveg</Span>
<Script Type="text/javascript">
<!--
var pelvoIzzas = 0;
var pelvoIzzasIrany = 1;
setInterval(function () {
  pelvoIzzas += pelvoIzzasIrany;
  if (pelvoIzzas >= 12 || pelvoIzzas <= 0) pelvoIzzasIrany = -pelvoIzzasIrany;
  document.getElementById("pelvoIzzo").style.textShadow = "0 0 " + pelvoIzzas + "px #FFD700";
}, 80);
//-->
</Script>
>>>
1.0
MS IE-hez ajánlott
HTML-pelvó
<Span Id="pelvoEgerAlatt" Style="color:#000080">Vidd fölém az egeret!</Span>
<Script Type="text/javascript">
<!--
var pelvoEgerAlatt = document.getElementById("pelvoEgerAlatt");
pelvoEgerAlatt.onmouseover = function () {
  this.style.color = "#FF0000";
  this.style.fontWeight = "bold";
  this.style.textDecoration = "underline";
};
pelvoEgerAlatt.onmouseout = function () {
  this.style.color = "#000080";
  this.style.fontWeight = "normal";
  this.style.textDecoration = "none";
};
//-->
</Script>
>>>
1.0
Elvileg böngészőfüggetlen
HTML-pelvó
<Div Style="position:relative; height:30px; overflow:hidden">
<Span Id="pelvoMozgo" Style="position:absolute; left:0px; font-weight:bold">Mozgó, színváltó szöveg</Span>
</Div>
<Script Type="text/javascript">
<!--
var pelvoMozgo = document.getElementById("pelvoMozgo");
var pelvoMozgoX = 0;
var pelvoMozgoIrany = 2;
var pelvoSzinfok = 0;
setInterval(function () {
  var szabad = pelvoMozgo.parentNode.clientWidth - pelvoMozgo.offsetWidth;
  pelvoMozgoX += pelvoMozgoIrany;
  if (pelvoMozgoX >= szabad || pelvoMozgoX <= 0) pelvoMozgoIrany = -pelvoMozgoIrany;
  pelvoMozgo.style.left = pelvoMozgoX + "px";
  pelvoSzinfok = (pelvoSzinfok + 3) % 360;
  pelvoMozgo.style.color = "hsl(" + pelvoSzinfok + ", 80%, 40%)";
}, 30);
//-->
</Script>
>>>
1.2
MS IE-hez ajánlott
HTML-pelvó
<Div Id="pelvoBongeszo"></Div>
<Script Type="text/javascript">
<!--
var pelvoAzonosito = navigator.userAgent;
var pelvoNev = "ismeretlen böngésző";
if (/Edg\//.test(pelvoAzonosito)) pelvoNev = "Microsoft Edge";
else if (/Trident\/|MSIE /.test(pelvoAzonosito)) pelvoNev = "Microsoft Internet Explorer";
else if (/Firefox\//.test(pelvoAzonosito)) pelvoNev = "Mozilla Firefox (a Netscape utódja)";
else if (/Chrome\//.test(pelvoAzonosito)) pelvoNev = "Google Chrome vagy Chromium";
else if (/Safari\//.test(pelvoAzonosito)) pelvoNev = "Safari";
document.getElementById("pelvoBongeszo").textContent = "A böngésződ: " + pelvoNev;
//-->
</Script>
>>>)JS";

const char GraphicEffects[] = R"JS(>>>
1.0
MS IE-hez ajánlott
HTML-pelvó
<IMG Id="pelvoKep" Src="kep.jpg" Alt="" Style="opacity:0">
<Script Type="text/javascript">
<!--
// A kép neve fent, a "Src" után írható át.
var pelvoKep = document.getElementById("pelvoKep");
var pelvoAttetszo = 0;
var pelvoAttetszoLepes = 0.05;
setInterval(function () {
  pelvoAttetszo += pelvoAttetszoLepes;
  if (pelvoAttetszo >= 1 || pelvoAttetszo <= 0) pelvoAttetszoLepes = -pelvoAttetszoLepes;
  pelvoKep.style.opacity = Math.min(1, Math.max(0, pelvoAttetszo));
}, 80);
//-->
</Script>
>>>)JS";

// Split keeps empty parts: a blank line inside a snippet survives, and a line break after the
// closing marker would add an empty last line to the store.
QStringList storeLines(const char *text)
{
    return QString::fromUtf8(text).split(u'\n');
}

} // namespace

// One pass finds the marker of the wanted record, then the fields are read at fixed distances from
// it. In the text store, record 0 has its marker at index 0, its header at 1 to 3 and its code at
// 4 to 16; the marker at 17 ends it and begins record 1.
SnippetRecord snippetRecord(const QStringList &store, int index)
{
    SnippetRecord record;
    if (index < 0) return record;
    int found = -1;
    qsizetype i = 0;
    for (; i < store.size(); ++i) {
        const QString &line = store[i];
        // The order of the tests matters: found grows only on a line that passed the first two, so
        // it is the number of the record just reached. For index 1 the first marker makes it 0 and
        // the scan goes on; the second makes it 1 and stops with i on that marker.
        if (line.size() == 3 && line.startsWith(QStringLiteral(">>")) && ++found == index) break;
    }
    // The closing marker is counted too. With nine text records, index 9 gets past this test with
    // i on the last line, and the reads below find nothing, so the record is still empty. Index 10
    // runs off the end and returns here.
    if (found != index || i >= store.size()) return record;
    // value() gives an empty string past the end of the list, where operator[] would be out of
    // range.
    record.version = store.value(i + 1);
    record.browserNote = store.value(i + 2);
    record.source = store.value(i + 3);
    // The bound is tested before the line is read, so a last record with no closing marker runs to
    // the end of the store.
    for (qsizetype j = i + 4; j < store.size() && !store[j].startsWith(QStringLiteral(">>")); ++j)
        record.code << store[j];
    return record;
}

const QStringList &textEffectStore()
{
    // Built on the first call, and once only even if threads race for it. Later calls return the
    // same list, which keeps the pointers in the tab table valid.
    static const QStringList store = storeLines(TextEffects);
    return store;
}

const QStringList &graphicEffectStore()
{
    static const QStringList store = storeLines(GraphicEffects);
    return store;
}

std::span<const SnippetTab> snippetTabs()
{
    // Gives tabs without records a list to point at instead of null; snippetRecord finds no marker
    // in it and returns an empty record for each title.
    static const QStringList noRecords;
    // Position is the link: the title at index 5 of the first tab, the glowing text, shows record
    // 5 of its store. Inserting a title without a record at the same place would shift the later
    // titles onto the wrong code. The array is static because the returned span only views it.
    static const SnippetTab tabs[] = {
        {QStringLiteral("Szövegen végzett effektek"),
         QStringLiteral("lJavaScriptek"),
         {QStringLiteral("Színváltás szövegen, megadott színekre és sebességben"),
          QStringLiteral("Egyszerű fényreklám egy beviteli mezőben"),
          QStringLiteral("Függőleges fényreklám réteg segítségével"),
          QStringLiteral("Függőleges animációjú \"hirdetményfal\""),
          QStringLiteral("Fokozatosan növekvő szöveg"), QStringLiteral("Izzó szöveg"),
          QStringLiteral("Ha a szöveg fölé visszük az egeret, stílusa megváltozik"),
          QStringLiteral("Mozgó, fokozatosan színt váltó szöveg"),
          QStringLiteral("Böngészőazonosító Netscape-hez és MS Internet Expolrer-hez")},
         &textEffectStore()},
        {QStringLiteral("Grafikai effektek"),
         QStringLiteral("lJavaScriptek1"),
         {QStringLiteral("Fokozatosan előtűnő, majd eltűnő kép")},
         &graphicEffectStore()},
        {QStringLiteral("Egyéb"),
         QStringLiteral("lJavaScriptek2"),
         {QStringLiteral("Pattogtató játék")},
         &noRecords},
        {QStringLiteral("Saját"),
         QStringLiteral("ListBox1"),
         {QStringLiteral("Böngészőazonosító")},
         &noRecords},
    };
    return tabs;
}

QStringList snippetTestPage(const QString &version, const QStringList &code)
{
    // Code with its own script elements cannot stand inside another one: the browser would end the outer
    // element at the code's first "</script>" and show the rest as text.
    const bool ownScript = code.join(u'\n').contains(QStringLiteral("<script"), Qt::CaseInsensitive);
    // The built-in records bring their own script element, so they take this path and their
    // version goes unused. The search ignores case because they write the tag with a capital S.
    if (ownScript)
        return QStringList{QStringLiteral("<HTML><BODY>")} + code +
               QStringList{QStringLiteral("</BODY></HTML>")};
    // Version 1.2 gives the language name JavaScript1.2, and an empty version plain JavaScript. A
    // browser skips a script whose language name it does not know, so free text in the version
    // would keep the code from running.
    return QStringList{QStringLiteral("<HTML><BODY><Script Language=\"JavaScript") + version +
                       QStringLiteral("\">")} +
           code + QStringList{QStringLiteral("</Script></BODY></HTML>")};
}

} // namespace pelvo
