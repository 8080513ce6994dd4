/*
 * Turns tidy's report codes and their arguments into Hungarian sentences for the list of the page
 * check, and names the codes that are not worth showing. Arguments may arrive as "<b>", "</b>" or
 * "b"; small helpers bring them to one form before they go into a sentence. For outdated elements
 * and attributes two tables add what to write instead. An empty result means there is no Hungarian
 * text for the report. The functions keep no state apart from these constant tables.
 */
#include "tidytexts.h"

#include <tidy/tidyenum.h>

namespace pelvo {

namespace {

// "<font>", "</font>", "font" -> "font".
QString bareName(QString name)
{
    // Every one of these characters goes, wherever it stands, so "<BR/>" becomes "br" as well.
    name.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char('/'));
    return name.trimmed().toLower();
}

QString tag(const QString &name)
{
    // Building the tag anew from the bare name lets callers pass an argument in whichever form
    // tidy gave it.
    return u'<' + bareName(name) + u'>';
}

QString endTag(const QString &name)
{
    return QStringLiteral("</") + bareName(name) + u'>';
}

QString quoted(const QString &text)
{
    // Used for attribute names, values and character references, which keep the case they were
    // written in, unlike element names.
    return u'"' + text + u'"';
}

// What to write instead of an element HTML5 no longer has.
QString replacementOf(const QString &element)
{
    // Keys must be bare lower-case names, since they are compared with the result of bareName. The
    // texts are shown to the user as they stand and hold accented letters, hence fromUtf8 below.
    static const struct
    {
        const char *element;
        const char *instead; // UTF-8
    } Replacements[] = {
        {"font", "CSS (color, font-family, font-size)"},
        {"basefont", "CSS (color, font-family, font-size) a <body> elemre"},
        {"center", "CSS (text-align: center; egy blokk középre: margin: 0 auto)"},
        {"marquee", "CSS-animáció (animation), vagy inkább álló szöveg"},
        {"blink", "CSS-animáció (animation), vagy inkább semmi: a villogás zavarja az olvasót"},
        {"big", "CSS (font-size)"},
        {"tt", "<code>, <kbd> vagy CSS (font-family: monospace)"},
        {"strike", "<del> vagy <s>"},
        {"acronym", "<abbr>"},
        {"applet", "<object> vagy <embed>"},
        {"dir", "<ul>"},
        {"xmp", "<pre>"},
        {"listing", "<pre>"},
        {"plaintext", "<pre>"},
        {"nobr", "CSS (white-space: nowrap)"},
        {"spacer", "CSS (margin, padding)"},
        {"bgsound", "<audio>"},
        {"frame", "<iframe> vagy CSS-elrendezés"},
        {"frameset", "<iframe> vagy CSS-elrendezés"},
        {"noframes", "<iframe> vagy CSS-elrendezés"},
        {"isindex", "<form> és <input>"},
    };
    const QString name = bareName(element);
    for (const auto &r : Replacements)
        if (name == QLatin1String(r.element)) return QString::fromUtf8(r.instead);
    // Not an error: the caller chooses another wording when no replacement is listed.
    return {};
}

// The CSS property that does what a presentational attribute did.
QString cssForAttribute(const QString &attribute)
{
    // Keys in lower case, values plain ASCII apart from nothing else, so fromLatin1 is enough; an
    // accented word here would need fromUtf8 as in replacementOf.
    static const struct
    {
        const char *attribute;
        const char *css;
    } Properties[] = {
        {"align", "text-align vagy float"},
        {"valign", "vertical-align"},
        {"bgcolor", "background-color"},
        {"background", "background-image"},
        {"color", "color"},
        {"border", "border"},
        {"cellpadding", "padding"},
        {"cellspacing", "border-spacing"},
        {"width", "width"},
        {"height", "height"},
        {"hspace", "margin"},
        {"vspace", "margin"},
        {"nowrap", "white-space: nowrap"},
        {"face", "font-family"},
        {"size", "font-size"},
        {"clear", "clear"},
    };
    const QString name = attribute.toLower();
    for (const auto &p : Properties)
        if (name == QLatin1String(p.attribute)) return QString::fromLatin1(p.css);
    return {};
}

} // namespace

bool isIgnoredTidyReport(unsigned code)
{
    // Some of these describe changes tidy makes to its own output, which the page check throws
    // away, and others concern the encoding, where charsetMessages does its own comparison. A code
    // not listed here counts as worth showing.
    switch (code) {
    case ADDED_MISSING_CHARSET:
    case ATTRIBUTE_VALUE_REPLACED:
    case ENCODING_MISMATCH:
    case INVALID_UTF8:
    case INVALID_UTF16:
    case TRIM_EMPTY_ELEMENT:
    case PREVIOUS_LOCATION:
        return true;
    default:
        return false;
    }
}

QString hungarianTidyText(unsigned code, const QStringList &a)
{
    // Each case checks the number of arguments before it indexes the list. Too few lead through
    // break to the empty result at the end, so a report with unexpected arguments loses its
    // translation instead of reading past the list.
    const qsizetype n = a.size();
    switch (code) {
    case MISSING_ENDTAG_FOR:
        if (n < 1) break;
        return QStringLiteral("Lezáratlan elem: %1, hiányzik a záró %2").arg(tag(a[0]), endTag(a[0]));
    case MISSING_ENDTAG_BEFORE:
        if (n < 2) break;
        // The values go into a single arg() call here and below. Chained calls would search the
        // already inserted text again, and a "%2" in a page's attribute value would be taken for a
        // placeholder.
        return QStringLiteral("Lezáratlan elem: %1, a záró %2 hiányzik ez előtt: %3")
            .arg(tag(a[0]), endTag(a[0]), tag(a[1]));
    case NON_MATCHING_ENDTAG:
        if (n < 1) break;
        return QStringLiteral("Hibás egymásba ágyazás: a záró %1 előtt le kell zárni a benne később nyitott "
                              "elemeket")
            .arg(endTag(a[0]));
    case INSERTING_TAG:
        if (n < 1) break;
        return QStringLiteral("Hiányzó nyitó tag: itt a böngésző magától nyit egy %1 elemet (gyakran hibás "
                              "egymásba ágyazás következménye)")
            .arg(tag(a[0]));
    case MISSING_STARTTAG:
        if (n < 1) break;
        return QStringLiteral("Hiányzó nyitó tag: %1").arg(tag(a[0]));
    case DISCARDING_UNEXPECTED:
        if (n < 1) break;
        // "</" has to be tested before "<", which it also starts with. "</b>" gives the message
        // about a closing tag without a partner, "<b>" the one about a misplaced tag, and an
        // argument without a bracket is treated as text.
        if (a[0].startsWith(QLatin1String("</")))
            return QStringLiteral("Fölösleges záró tag, nincs nyitott párja: %1").arg(endTag(a[0]));
        if (a[0].startsWith(QLatin1Char('<')))
            return QStringLiteral("Ide nem illő tag, a böngésző figyelmen kívül hagyja: %1").arg(tag(a[0]));
        return QStringLiteral("Ide nem illő szöveg, a böngésző figyelmen kívül hagyja");
    case UNKNOWN_ELEMENT:
    case UNKNOWN_ELEMENT_LOOKS_CUSTOM:
        if (n < 1) break;
        return QStringLiteral("Ismeretlen elem: %1").arg(tag(a[0]));
    case TAG_NOT_ALLOWED_IN:
        if (n < 2) break;
        // The first argument is the misplaced element, the second the one around it.
        return QStringLiteral("Ez az elem itt nem állhat: %1 (egy %2 elemen belül)")
            .arg(tag(a[0]), tag(a[1]));
    case ILLEGAL_NESTING:
    case CANT_BE_NESTED:
        if (n < 1) break;
        return QStringLiteral("Nem ágyazható önmagába: %1").arg(tag(a[0]));
    case NESTED_EMPHASIS:
        if (n < 1) break;
        return QStringLiteral("Egymásba ágyazott azonos kiemelés: %1").arg(tag(a[0]));
    case CONTENT_AFTER_BODY:
        // A fixed sentence needs no arguments, so there is no count to check.
        return QStringLiteral("Tartalom a </body> után: a látható tartalom a <body> elembe tartozik");
    case MISSING_ATTRIBUTE:
        if (n < 2) break;
        // A missing alt gets its own wording, which explains what the attribute is for; other
        // attributes are just named.
        if (a[1].compare(QLatin1String("alt"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Hiányzik az alt attribútum: %1 (a kép szöveges leírása azoknak, akik nem "
                                  "látják a képet)")
                .arg(tag(a[0]));
        return QStringLiteral("Hiányzó kötelező attribútum: %1 (%2)").arg(quoted(a[1]), tag(a[0]));
    case ANCHOR_NOT_UNIQUE:
        if (n < 2) break;
        return QStringLiteral("Ismétlődő azonosító: %1 már szerepel az oldalon (%2)")
            .arg(quoted(a[1]), tag(a[0]));
    case PROPRIETARY_ATTRIBUTE:
        if (n < 2) break;
        return QStringLiteral("Ismeretlen attribútum: %1 (%2)").arg(quoted(a[1]), tag(a[0]));
    case INVALID_ATTRIBUTE:
        if (n < 2) break;
        return QStringLiteral("Hibás attribútumnév: %1 (%2)").arg(quoted(a[1]), tag(a[0]));
    case REPEATED_ATTRIBUTE:
        // The attribute name is the third argument here, not the second as in the neighbouring
        // cases.
        if (n < 3) break;
        return QStringLiteral("Kétszer megadott attribútum: %1 (%2)").arg(quoted(a[2]), tag(a[0]));
    case BAD_ATTRIBUTE_VALUE:
        if (n < 3) break;
        // With the arguments "<td>", "width" and "abc" the message ends in: width="abc" (<td>).
        return QStringLiteral("Hibás attribútumérték: %1=%2 (%3)").arg(a[1], quoted(a[2]), tag(a[0]));
    case MISMATCHED_ATTRIBUTE_WARN:
    case MISMATCHED_ATTRIBUTE_ERROR: {
        if (n < 3) break;
        QString text =
            QStringLiteral("%1-ben nem használható attribútum: %2 (%3)").arg(a[2], quoted(a[1]), tag(a[0]));
        // The hint is added only for attributes in the table. For "bgcolor" the sentence ends with
        // "; helyette CSS: background-color"; for an unlisted one it stops after the element.
        const QString css = cssForAttribute(a[1]);
        if (!css.isEmpty()) text += QStringLiteral("; helyette CSS: ") + css;
        return text;
    }
    case REMOVED_HTML5:
    case PROPRIETARY_ELEMENT:
    case OBSOLETE_ELEMENT: {
        if (n < 1) break;
        // Our own table comes first, because its advice is more specific. Tidy's suggestion, the
        // second argument, is used just for OBSOLETE_ELEMENT and when the table has nothing: for
        // "center" the CSS advice wins even if tidy proposes another element.
        QString instead = replacementOf(a[0]);
        if (instead.isEmpty() && code == OBSOLETE_ELEMENT && n >= 2) instead = tag(a[1]);
        if (!instead.isEmpty())
            return QStringLiteral("Elavult elem: %1; helyette: %2").arg(tag(a[0]), instead);
        // Reached without a replacement. An element from the table, such as "blink", is therefore
        // called outdated even when tidy reports it as proprietary.
        if (code == PROPRIETARY_ELEMENT) return QStringLiteral("Nem szabványos elem: %1").arg(tag(a[0]));
        return QStringLiteral("Elavult elem, a HTML5 már nem ismeri: %1").arg(tag(a[0]));
    }
    case MISSING_TITLE_ELEMENT:
        return QStringLiteral("Hiányzik az oldal címe: a <head> részbe kell egy <title> elem");
    case MISSING_DOCTYPE:
        return QStringLiteral("Hiányzik a dokumentumtípus: az oldal első sora legyen <!DOCTYPE html>");
    case UNKNOWN_ENTITY:
        if (n < 1) break;
        return QStringLiteral("Ismeretlen karakterhivatkozás vagy kódolatlan & jel: %1 (az & jel helyesen "
                              "&amp;)")
            .arg(quoted(a[0]));
    case MISSING_SEMICOLON:
    case MISSING_SEMICOLON_NCR:
        if (n < 1) break;
        return QStringLiteral("Hiányzik a pontosvessző a karakterhivatkozás végéről: %1").arg(quoted(a[0]));
    case UNESCAPED_AMPERSAND:
        return QStringLiteral("Kódolatlan & jel: helyesen &amp;");
    // Three different codes share one sentence, since the remedy for the reader is the same: look
    // at the quotes around the attribute's value.
    case MISSING_QUOTEMARK:
    case SUSPECTED_MISSING_QUOTE:
    case UNEXPECTED_QUOTEMARK:
        return QStringLiteral("Valószínűleg hiányzik egy idézőjel egy attribútum értékénél");
    case UNEXPECTED_END_OF_FILE:
    case UNEXPECTED_END_OF_FILE_ATTR:
        return QStringLiteral("Az oldal váratlanul véget ér egy befejezetlen tag közepén");
    case MALFORMED_COMMENT:
    case MALFORMED_COMMENT_DROPPING:
    case MALFORMED_COMMENT_EOS:
    case MALFORMED_COMMENT_WARN:
        return QStringLiteral("Hibás megjegyzés: a megjegyzés alakja <!-- ... -->");
    default:
        break;
    }
    return {};
}

} // namespace pelvo
