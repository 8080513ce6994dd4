/*
 * Turns a layout into versioned text and back, and decides whether a layout can be used. Reading
 * passes from the size-limited file read through decoding, line and section checks and the option
 * table to barLayoutProblem; the first problem ends it with a reason and no layout. Writing walks
 * the same option table, so both directions share their keys. The writer checks nothing itself:
 * barLayoutProblem has to accept a layout if its file is to be read back.
 */
#include "barlayout.h"

#include "atomicfile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace pelvo {

namespace {

const QLatin1StringView Magic("HTML-pelvo layout");
const QLatin1StringView VersionPrefix("version ");
// The writer stamps this number whatever version was read, so a version 1 file becomes version 2
// when its layout is saved. A new option needs a higher number here and the same number as its
// `sinceVersion`, or existing files would be refused for lacking it.
constexpr int CurrentVersion = 2;

// One option line: a number from 0 to `maximum`, required in files of `sinceVersion` and later.
struct OptionKey
{
    QLatin1StringView key;
    // The reader takes one digit, so a maximum above 9 could not be reached.
    int maximum;
    int sinceVersion;
    // Plain function pointers, to which the captureless lambdas of the table convert. Passing
    // through int lets bool, enum and array members share one table.
    int (*get)(const BarLayout &);
    void (*set)(BarLayout &, int);
};
// The writer follows this order, while the reader takes option lines in any order. Enum values are
// saved as their numbers: reordering an enum changes what saved files mean, and an enumerator
// added after the last one needs its maximum raised here.
const OptionKey Options[] = {
    {QLatin1StringView("largeIcons"), 1, 1, [](const BarLayout &l) { return int(l.largeIcons); },
     [](BarLayout &l, int v) { l.largeIcons = v; }},
    {QLatin1StringView("showTips"), 1, 1, [](const BarLayout &l) { return int(l.showTips); },
     [](BarLayout &l, int v) { l.showTips = v; }},
    {QLatin1StringView("shortcutTips"), 1, 1, [](const BarLayout &l) { return int(l.shortcutTips); },
     [](BarLayout &l, int v) { l.shortcutTips = v; }},
    {QLatin1StringView("menuAnimation"), int(MenuAnimation::Fade), 2,
     [](const BarLayout &l) { return int(l.menuAnimation); },
     [](BarLayout &l, int v) { l.menuAnimation = MenuAnimation(v); }},
    {QLatin1StringView("bar1Captions"), int(BarCaptions::All), 2,
     [](const BarLayout &l) { return int(l.captions[0]); },
     [](BarLayout &l, int v) { l.captions[0] = BarCaptions(v); }},
    {QLatin1StringView("bar2Captions"), int(BarCaptions::All), 2,
     [](const BarLayout &l) { return int(l.captions[1]); },
     [](BarLayout &l, int v) { l.captions[1] = BarCaptions(v); }},
};

// A menu title as the menu shows it: a single '&' marks the accelerator and is not shown, "&&" is one '&'.
QString shownTitle(const QString &title)
{
    QString shown;
    shown.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == QLatin1Char('&')) {
            // Adds the second '&' of a pair and moves past it: "A&&B" gives "A&B", while
            // "Új&ranyit" gives "Újranyit".
            if (i + 1 < title.size() && title[i + 1] == QLatin1Char('&')) shown += title[++i];
            continue;
        }
        shown += title[i];
    }
    return shown;
}

QString unknownName(const QString &name)
{
    return QStringLiteral("ismeretlen név: ") + name;
}

// Tool bars are flat, so ">" and "<" have no special role here and are refused as unknown names
// unless the vocabulary holds them.
QString barProblem(const QStringList &bar, const BarLayoutVocabulary &vocabulary)
{
    for (const QString &e : bar)
        if (e != QLatin1String("-") && !vocabulary.actionIds.contains(e)) return unknownName(e);
    return {};
}

} // namespace

// Walks the menu entries once as a sequence of opening and closing brackets, then checks the two
// bars. The first problem met is the one returned.
QString barLayoutProblem(const BarLayout &layout, const BarLayoutVocabulary &vocabulary)
{
    // One entry is one line of the file; a control character (a CR at its end, above all) would not come
    // back as it was written.
    for (const QStringList *entries : {&layout.menu, &layout.bar1, &layout.bar2})
        for (const QString &e : *entries)
            if (std::any_of(e.cbegin(), e.cend(),
                            [](QChar c) { return c.category() == QChar::Other_Control; }))
                return QStringLiteral("vezérlőkarakter az elemben: ") + e.trimmed();
    // Number of submenus open at the current entry. ">A", ">B", "<", "<" takes it through 1, 2, 1,
    // 0; it may not drop below zero on the way and must end at zero.
    int depth = 0;
    // True from the opening of a program-filled menu to its "<". One flag is enough, because no
    // menu may open inside such a menu and the next "<" is therefore its own.
    bool inFilledMenu = false;
    bool hasReopen = false;
    QSet<QString> filledSeen;
    for (const QString &e : layout.menu) {
        if (e.startsWith(QLatin1Char('>'))) {
            const QString title = e.mid(1);
            if (title.isEmpty()) return QStringLiteral("névtelen menü");
            if (inFilledMenu)
                return QStringLiteral("menü a program által töltött menüben: ") + shownTitle(title);
            // Compared with the '&' still in the title, so the vocabulary must hold titles in that
            // same raw form; shownTitle serves the messages alone.
            if (vocabulary.filledMenus.contains(title)) {
                if (filledSeen.contains(title))
                    return QStringLiteral("kétszer szereplő menü: ") + shownTitle(title);
                filledSeen.insert(title);
                inFilledMenu = true;
            }
            if (title == reopenMenuTitle()) hasReopen = true;
            ++depth;
        } else if (e == QLatin1String("<")) {
            if (depth == 0) return QStringLiteral("több menü zárul, mint nyílik");
            inFilledMenu = false;
            --depth;
        } else if (depth == 0) {
            // The top level holds nothing but submenus: even a separator is refused there.
            return QStringLiteral("menün kívüli elem: ") + e;
        } else if (inFilledMenu) {
            return QStringLiteral("elem a program által töltött menüben: ") + e;
        } else if (e != QLatin1String("-") && !vocabulary.actionIds.contains(e)) {
            return unknownName(e);
        }
    }
    if (depth != 0) return QStringLiteral("nyitva maradt menü");
    if (!hasReopen)
        return QStringLiteral("hiányzik az ") + shownTitle(reopenMenuTitle()) + QStringLiteral(" menü");
    if (QString p = barProblem(layout.bar1, vocabulary); !p.isEmpty()) return p;
    return barProblem(layout.bar2, vocabulary);
}

// Gives either a layout with an empty problem or a problem without a layout. The vocabulary comes
// in at the very end, once the whole text has the right form.
BarLayoutReading parseBarLayout(const QByteArray &bytes, const BarLayoutVocabulary &vocabulary)
{
    const auto refuse = [](const QString &problem) { return BarLayoutReading{std::nullopt, problem}; };
    if (bytes.size() > BarLayoutMaxBytes) return refuse(QStringLiteral("túl nagy állomány"));
    // A zero byte is valid UTF-8, so the decoder would not object to it.
    if (bytes.contains('\0')) return refuse(QStringLiteral("nem szöveges állomány"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) return refuse(QStringLiteral("nem UTF-8 szöveg"));

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // One final line break is what the writer leaves; the rest must be the layout.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    if (lines.isEmpty() || lines.first() != Magic) return refuse(QStringLiteral("nem elrendezés-állomány"));
    if (lines.size() < 2 || !lines[1].startsWith(VersionPrefix))
        return refuse(QStringLiteral("csonka állomány"));
    bool numeric = false;
    const int version = lines[1].mid(VersionPrefix.size()).toInt(&numeric);
    if (!numeric) return refuse(QStringLiteral("hibás változatszám"));
    if (version < 1 || version > CurrentVersion)
        return refuse(QStringLiteral("ismeretlen változat: %1").arg(version));

    const QStringList sections = {QStringLiteral("[Menu]"), QStringLiteral("[Bar1]"),
                                  QStringLiteral("[Bar2]"), QStringLiteral("[Options]"),
                                  QStringLiteral("[End]")};
    BarLayout layout;
    // Indexed by `section`, so the three lists must stay in the order of the first three headings.
    QStringList *lists[] = {&layout.menu, &layout.bar1, &layout.bar2};
    QSet<QString> optionsSeen;
    // Index of the heading read last: -1 before [Menu], 0 to 2 in the entry lists, 3 in [Options],
    // 4 at [End].
    qsizetype section = -1;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = QStringLiteral("hibás %1. sor").arg(i + 1);
        // The program's own layout explains itself in comment lines; no entry starts with "#".
        if (line.startsWith(QLatin1Char('#')) && section < 4) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each heading must be the direct successor of the last one. After [Menu] nothing but
            // [Bar1] will do, so a skipped, repeated or unknown heading refuses the file.
            if (section + 1 >= sections.size() || line != sections[section + 1]) return refuse(where);
            ++section;
            if (section == sections.size() - 1 && i != lines.size() - 1)
                return refuse(QStringLiteral("szöveg a lezáró sor után"));
            continue;
        }
        // Before [Menu] nothing but comments may stand, and an empty line is refused in every
        // section.
        if (section < 0 || line.isEmpty()) return refuse(where);
        if (section < 3) {
            lists[section]->append(line);
            continue;
        }
        // Options.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Without a '=' `eq` is -1 and left() returns the whole line; the test of `eq` below
        // refuses it.
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        const OptionKey *option = nullptr;
        // An option newer than the file's own version counts as unknown: "menuAnimation=1" under
        // "version 1" is refused.
        for (const OptionKey &o : Options)
            if (key == o.key && o.sinceVersion <= version) option = &o;
        // One digit only: no sign, no spaces, no leading zeros.
        const int number = value.size() == 1 && value[0].isDigit() ? value[0].digitValue() : -1;
        // -1 stands for a value that is not a single digit. The upper bound keeps the enum casts
        // in the setters within their enumerators: "bar1Captions=3" is refused, since the maximum
        // is 2.
        if (eq < 0 || !option || optionsSeen.contains(key) || number < 0 || number > option->maximum)
            return refuse(where);
        optionsSeen.insert(key);
        option->set(layout, number);
    }
    if (section != sections.size() - 1) return refuse(QStringLiteral("csonka állomány"));
    // `layout` starts out with defaults, so a missing line would otherwise pass unnoticed. A
    // version 1 file must hold its three options and keeps the defaults of the other three.
    for (const OptionKey &o : Options)
        if (o.sinceVersion <= version && !optionsSeen.contains(o.key))
            return refuse(QStringLiteral("hiányzó beállítás"));
    if (const QString problem = barLayoutProblem(layout, vocabulary); !problem.isEmpty())
        return refuse(problem);
    return {layout, QString()};
}

QByteArray serializeBarLayout(const BarLayout &layout)
{
    QString text =
        Magic + QLatin1Char('\n') + VersionPrefix + QString::number(CurrentVersion) + QLatin1Char('\n');
    const auto put = [&text](const QString &line) { text += line + QLatin1Char('\n'); };
    put(QStringLiteral("[Menu]"));
    for (const QString &e : layout.menu)
        put(e);
    put(QStringLiteral("[Bar1]"));
    for (const QString &e : layout.bar1)
        put(e);
    put(QStringLiteral("[Bar2]"));
    for (const QString &e : layout.bar2)
        put(e);
    put(QStringLiteral("[Options]"));
    for (const OptionKey &o : Options)
        put(o.key + QLatin1Char('=') + QString::number(o.get(layout)));
    put(QStringLiteral("[End]"));
    return text.toUtf8();
}

// An empty problem does not mean success, as a missing file has none either: the caller has to
// look at `layout`.
BarLayoutReading readBarLayoutFile(const QString &path, const BarLayoutVocabulary &vocabulary)
{
    if (path.isEmpty() || !QFile::exists(path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, file.errorString()};
    // One byte past the limit tells an oversized file without reading it whole.
    return parseBarLayout(file.read(BarLayoutMaxBytes + 1), vocabulary);
}

bool writeBarLayoutFile(const QString &path, const BarLayout &layout, QString *error)
{
    return writeFileAtomically(path, serializeBarLayout(layout), error);
}

} // namespace pelvo
