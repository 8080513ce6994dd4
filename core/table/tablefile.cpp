#include "tablefile.h"

#include "atomicfile.h"
#include "filecheck.h"

#include "textcodec.h"

#include <array>

namespace pelvo {

namespace {

// Every line holds one value, so a cell text with line breaks would push all following cells down, and
// Windows-1250 cannot hold every character a cell may get pasted into it. Such texts are written with
// escapes introduced by ESC (U+001B), a control character that no HTML text contains and no one types:
//   ESC r = CR, ESC n = LF, ESC ESC = ESC, ESC u <hex code point> ; = any character the code page lacks.
// Everything else stays as it is, so a plain single-line text keeps exactly the old layout, and a line
// without a valid escape (every file of the old layout) reads back unchanged.
constexpr char16_t kEsc = 0x1B;

// Byte of every UTF-16 unit Windows-1250 holds; 0 for the units it does not (0 itself is ASCII).
const std::array<unsigned char, 0x10000> &cp1250Table()
{
    static const auto table = [] {
        std::array<unsigned char, 0x10000> t{};
        for (int b = 0; b < 0x80; ++b)
            t[size_t(b)] = uchar(b);
        QByteArray high;
        for (int b = 0x80; b <= 0xff; ++b)
            high.append(char(b));
        const QString chars = fromWindows1250(high);
        for (qsizetype i = 0; i < chars.size() && i < high.size(); ++i)
            t[chars.at(i).unicode()] = uchar(high.at(i));
        return t;
    }();
    return table;
}

bool needsEscape(char16_t c)
{
    if (c < 0x80) return c == u'\r' || c == u'\n' || c == kEsc;
    return cp1250Table()[c] == 0; // surrogates included: no single byte holds them
}

// `line` holds only characters of the code page (encodeTableLine saw to that).
void appendCp1250(QByteArray &out, const QString &line)
{
    const auto &table = cp1250Table();
    const qsizetype start = out.size();
    out.resize(start + line.size());
    char *o = out.data() + start;
    for (const QChar ch : line) {
        const unsigned char b = table[ch.unicode()];
        *o++ = b || ch.unicode() == 0 ? char(b) : '?';
    }
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

// Lines of the decoded file; CR LF, LF and CR each end a line. Past the end every line reads as empty.
class LineReader
{
public:
    explicit LineReader(const QString &text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    QString next()
    {
        const qsizetype start = m_pos;
        qsizetype i = start;
        while (i < m_text.size() && m_text.at(i) != u'\r' && m_text.at(i) != u'\n')
            ++i;
        const QString line = m_text.mid(start, i - start);
        if (i < m_text.size()) {
            if (m_text.at(i) == u'\r' && i + 1 < m_text.size() && m_text.at(i + 1) == u'\n') ++i;
            ++i;
        }
        m_pos = i;
        return line;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

QString alignValue(TableAlign align)
{
    switch (align) {
    case TableAlign::Left:
        return QStringLiteral("Left");
    case TableAlign::Center:
        return QStringLiteral("Center");
    case TableAlign::Right:
        return QStringLiteral("Right");
    case TableAlign::None:
        break;
    }
    return QStringLiteral(" ");
}

const QString &headerText()
{
    static const QString header = QStringLiteral(
        ";        Ez az állomány egy, a HTML-pelvó programban készített táblázatot tartalmaz\r\n"
        ";\r\n"
        ";Az állomány jelei:\r\n"
        "; \";\"  - Megjegyzést bevezető jel, e sor nem kerül feldolgozásra a programban, célja csak az "
        "iránymutatás\r\n"
        "; \";:\" - Itt kezdődik a táblázat beolvasása, ennek helyére fokozottan vigyázni kell!\r\n"
        ";\r\n"
        ";Az állomány felépítése:\r\n"
        "; A legelső sorban az egész táblázatra vonatkozó beállítások találhatók, ezt követik a cella "
        "felsorolások:\r\n"
        "; A táblázat minden egyes cellája két sorban kerül rögzítésre, ennek módszere:\r\n"
        "; Az első sor a megjelenő szöveget tartalmazza, a rögtön az alatt lévő pedig a cella formázási "
        "beállításait,\r\n"
        "; tehát egy cellát két sor ír le.\r\n"
        ";\r\n"
        ";F I G Y E L E M!\r\n"
        ";Ha mindenképpen itt kívánod szerkeszteni a táblázatot, légy nagyon óvatos, mert egy rossz "
        "beállítás\r\n"
        ";és felborulhat a táblázat felépítése!!\r\n"
        ";-A következő sor után kezdődnek a táblázatot leíró sorok:\r\n"
        ";:\r\n");
    return header;
}

// The names the settings line is read by. The reader finds each as the first occurrence of its letters
// in the line, so a value must not hold one (nor a quote or '>', which would end it early).
constexpr const char *kSettingNames[] = {"width",       "height",  "col",       "row",   "cellpadding",
                                         "cellspacing", "szokoz",  "br",        "align", "border",
                                         "bordercolor", "bgcolor", "background"};

// One value of the settings line as the file holds it: the escapes of a cell line, and also for a quote,
// '>', the characters in `extra` and the first letter of every setting name the value contains. A plain
// value is written unchanged.
QString encodeSettingValue(const QString &value, QStringView extra = {})
{
    QList<bool> escaped(value.size(), false);
    bool any = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        escaped[i] = needsEscape(c.unicode()) || c == u'"' || c == u'>' || extra.contains(c);
        any = any || escaped[i];
    }
    for (const char *name : kSettingNames) {
        const QLatin1StringView n(name);
        for (qsizetype at = value.indexOf(n, 0, Qt::CaseInsensitive); at >= 0;
             at = value.indexOf(n, at + 1, Qt::CaseInsensitive)) {
            escaped[at] = true;
            any = true;
        }
    }
    if (!any) return value;
    QString out;
    out.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (!escaped[i]) {
            out += c;
        } else if (c == QChar(kEsc)) {
            out += encodeTableLine(QString(c));
        } else {
            // Line breaks too take the numeric form: the letter of their short one could join the letters
            // after it into a setting name (a CR before "ow" would read as "row").
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, value.at(++i));
            out += QChar(kEsc);
            out += u'u';
            out += QString::number(code, 16);
            out += u';';
        }
    }
    return out;
}

// The text in other letter case, a lone surrogate kept: QString's case change turns one that follows a
// changed letter into U+FFFD.
QString withCase(const QString &text, QString (QString::*change)() const &)
{
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate()) continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        out += (text.mid(start, i - start).*change)();
        out += c;
        start = i + 1;
    }
    if (start == 0) return (text.*change)();
    return out + (text.mid(start).*change)();
}

QString lowered(const QString &text)
{
    return withCase(text, &QString::toLower);
}

// Properties from a settings line as the file holds it, on top of `p` (the background kind stays when
// the line names neither a colour nor an image).
void readSettings(const QString &line, TableProperties &p)
{
    // Names are matched in any letter case and values are taken lower-cased; the image path keeps its
    // own letters (file names are case-sensitive here). Escapes are undone in each value once it is cut
    // out of the line, so an escaped quote or name cannot end or move it.
    const auto raw = [&line](const char *name) { return ertekKiolvas(QLatin1String(name), line); };
    const auto value = [&raw](const char *name) { return lowered(decodeTableLine(raw(name))); };
    const auto size = [&raw](const char *name, QString &box, bool &percent) {
        QString v = raw(name);
        const qsizetype pct = v.indexOf(u'%');
        percent = pct >= 0;
        if (percent) v.remove(pct, 1);
        box = lowered(decodeTableLine(v));
    };
    size("width", p.width, p.widthPercent);
    size("height", p.height, p.heightPercent);
    // Col holds the row count and Row the column count, as the file has always had them.
    p.rows = value("col");
    if (p.rows.isEmpty()) p.rows = QStringLiteral("1");
    p.columns = value("row");
    if (p.columns.isEmpty()) p.columns = QStringLiteral("1");
    p.cellPadding = value("cellpadding");
    p.cellSpacing = value("cellspacing");
    p.border = value("border");
    p.borderColor = value("bordercolor");
    p.emptyCellFiller = value("szokoz") == u"1";
    p.lineBreaksAsBr = value("br") == u"1";
    const QString align = value("align");
    p.align = align == u"left"     ? TableAlign::Left
              : align == u"center" ? TableAlign::Center
              : align == u"right"  ? TableAlign::Right
                                   : TableAlign::None;
    p.backgroundColor.clear();
    p.backgroundImage.clear();
    const QString color = value("bgcolor");
    if (!color.isEmpty()) {
        p.backgroundColor = withCase(color, &QString::toUpper);
        p.backgroundIsImage = false;
    }
    // Cut out where the reader found it: searching the value's text again could find it inside the
    // attribute's own name (an image called "b" in "BackGround").
    const QString image = decodeTableLine(raw("background"));
    if (!image.isEmpty()) {
        p.backgroundImage = image;
        p.backgroundIsImage = true;
        // A file names one kind of background; a hand-edited one naming both gets the picture, and the
        // colour goes now rather than silently at the next save.
        p.backgroundColor.clear();
    }
}

} // namespace

QString tableSettingsLine(const TableProperties &p)
{
    const auto pct = [](bool percent) { return percent ? QStringLiteral("%") : QString(); };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto v = [](const QString &value) { return encodeSettingValue(value); };
    // The percent sign after a size is the unit; one in the box itself is escaped.
    const auto sizeValue = [](const QString &value) { return encodeSettingValue(value, u"%"); };
    return QStringLiteral("Width=\"") + sizeValue(p.width) + pct(p.widthPercent) +
           QStringLiteral("\" Height=\"") + sizeValue(p.height) + pct(p.heightPercent) +
           QStringLiteral("\" Col=\"") + v(p.rows) + QStringLiteral("\" Row=\"") + v(p.columns) +
           QStringLiteral("\" CellPadding=\"") + v(p.cellPadding) + QStringLiteral("\" CellSpacing=\"") +
           v(p.cellSpacing) + QStringLiteral("\" Szokoz=\"") + flag(p.emptyCellFiller) +
           QStringLiteral("\" BR=\"") + flag(p.lineBreaksAsBr) + QStringLiteral("\" Align=\"") +
           alignValue(p.align) + QStringLiteral("\" Border=\"") + v(p.border) +
           QStringLiteral("\" BorderColor=\"") + v(p.borderColor) +
           (p.backgroundIsImage ? QStringLiteral("\" BackGround=\"") + v(p.backgroundImage)
                                : QStringLiteral("\" BgColor=\"") + v(p.backgroundColor)) +
           QLatin1Char('"');
}

QString encodeTableLine(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !needsEscape(text.at(i).unicode()))
        ++i;
    if (i == text.size()) return text;

    QString out = text.left(i);
    out.reserve(text.size() + 16);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!needsEscape(c.unicode())) {
            out += c;
            continue;
        }
        out += QChar(kEsc);
        if (c == u'\r') {
            out += u'r';
        } else if (c == u'\n') {
            out += u'n';
        } else if (c == QChar(kEsc)) {
            out += QChar(kEsc);
        } else {
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text.at(++i));
            out += u'u';
            out += QString::number(code, 16);
            out += u';';
        }
    }
    return out;
}

QString decodeTableLine(const QString &line)
{
    if (!line.contains(QChar(kEsc))) return line;
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if (c != QChar(kEsc)) {
            out += c;
        } else if (next == u'r') {
            out += u'\r';
            ++i;
        } else if (next == u'n') {
            out += u'\n';
            ++i;
        } else if (next == QChar(kEsc)) {
            out += QChar(kEsc);
            ++i;
        } else if (next == u'u') {
            char32_t code = 0;
            qsizetype j = i + 2;
            while (j < line.size() && j - (i + 2) < 6 && hexValue(line.at(j)) >= 0)
                code = code * 16 + char32_t(hexValue(line.at(j++)));
            if (j > i + 2 && j < line.size() && line.at(j) == u';' && code <= 0x10FFFF) {
                if (QChar::requiresSurrogates(code)) {
                    out += QChar(QChar::highSurrogate(code));
                    out += QChar(QChar::lowSurrogate(code));
                } else {
                    out += QChar(char16_t(code));
                }
                i = j;
            } else {
                out += c; // not an escape of ours: keep the text as it was written
            }
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray tableFileBytes(const TableModel &model)
{
    QByteArray out;
    qsizetype size = 2048;
    for (int column = 0; column < model.columnCount(); ++column)
        for (int row = 0; row < model.rowCount(); ++row)
            size += model.text(column, row).size() + model.format(column, row).size() + 4;
    out.reserve(size);
    appendCp1250(out, headerText());
    appendCp1250(out, tableSettingsLine(model.properties())); // escaped value by value
    out.append("\r\n", 2);
    for (int column = 0; column < model.columnCount(); ++column) {
        for (int row = 0; row < model.rowCount(); ++row) {
            appendCp1250(out, encodeTableLine(model.text(column, row)));
            out.append("\r\n", 2);
            appendCp1250(out, encodeTableLine(model.format(column, row)));
            out.append("\r\n", 2);
        }
    }
    return out;
}

bool tablaFajlbaIr(const QString &path, TableModel &model, QString *errorMessage)
{
    const QByteArray bytes = tableFileBytes(model);
    bool openFailed = false;
    if (!writeFileAtomically(path, bytes, errorMessage, &openFailed)) {
        if (openFailed && errorMessage)
            *errorMessage =
                QStringLiteral("Hiba történt a tábla mentésekor. Kérlek próbáld majd meg újra a mentést!");
        return false;
    }
    model.setChanged(false);
    return true;
}

TableReadResult tablaFajlbolOlvas(const QString &path, TableModel &model)
{
    TableReadResult result;
    QByteArray bytes;
    if (const ReadCheck check = readWholeFile(path, &bytes); !check.ok()) {
        result.message = readProblemReason(check);
        return result;
    }
    return readTableBytes(bytes, path, model);
}

TableReadResult readTableBytes(const QByteArray &bytes, const QString &path, TableModel &model)
{
    TableReadResult result;
    const QString text = fromWindows1250(bytes);
    LineReader lines(text);
    bool marker = false;
    while (!marker && !lines.atEnd())
        marker = lines.next() == u";:";
    if (!marker) {
        model.setChanged(false);
        result.status = TableReadResult::Status::NoMarker;
        return result;
    }

    // The file goes into a copy that replaces the table only at the end.
    TableModel loaded = model;
    loaded.clear(loaded.wholeRange(), CellPart::Both);
    loaded.setFileName(path);
    TableProperties properties = loaded.properties();
    readSettings(lines.next(), properties);
    loaded.setProperties(properties); // resizes where the counts allow it

    const int rows = tableCount(properties.rows);
    const int columns = tableCount(properties.columns);
    if (rows < 0 || columns < 0 || !tableSizeAllowed(columns, rows)) {
        result.status = TableReadResult::Status::InvalidCount;
        result.message = QStringLiteral("A beolvasandó táblázat sor és/vagy oszlopértéke érvénytelen!\r\n\r\n"
                                        "Így sajnos nem tudom beolvasni, próbáld meg megnyitni\r\n"
                                        "a táblázatot az Állomány menü megnyitás parancsával és\r\n"
                                        "próbáld meg így kijavítani a hibát!");
    } else {
        result.status = TableReadResult::Status::Loaded;
        if (rows != 0) {
            for (int column = 0; column < columns; ++column) {
                for (int row = 0; row < rows; ++row) {
                    loaded.setText(column, row, decodeTableLine(lines.next()));
                    loaded.setFormat(column, row, decodeTableLine(lines.next()));
                }
            }
        }
    }
    loaded.setChanged(false);
    model = std::move(loaded);
    return result;
}

QString tableSaveAsName(const QString &chosen)
{
    return chosen.endsWith(QStringLiteral(".tbl")) ? chosen : chosen + QStringLiteral(".tbl");
}

QString unsavedTableQuestion(const QString &fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("Kilépés előtt mented az aktuális, még nem mentett táblázat állapotát?");
    return QStringLiteral("Kilépés előtt mented az alábbi nevű, aktuális táblázatot?:\r\n") + fileName;
}

} // namespace pelvo
