/*
 * Turns the values of the formatted-text dialog into HTML text for insertion. buildFontTag() puts
 * together the style tags, the Font tag and, for a new tag, the body from fontBody(). Empty values
 * leave out their attribute, so the opening tag can shrink to "<Font>", which bareFontTag reports
 * to the caller.
 */
#include "fonttag.h"

#include "colors.h"

namespace pelvo {

namespace {

// Takes any length above zero, unlike isColorCode(), so a short code such as "FF0" also counts as
// digits.
bool isHexDigits(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))) return false;
    }
    return !text.isEmpty();
}

} // namespace

QString fontBody(const QString &memoText, bool lineBreaksAsBr)
{
    QString body;
    bool firstBreak = true;
    for (QChar c : memoText) {
        if (c != u'\r') {
            body += c;
        } else if (lineBreaksAsBr) {
            // A multi-line body starts on a line of its own.
            if (firstBreak) body.prepend(QStringLiteral("\r\n"));
            firstBreak = false;
            // The LF after the CR is copied by the next pass, so "a", CR, LF, "b" becomes CR LF,
            // "a<BR>", LF, "b".
            body += QStringLiteral("<BR>");
        }
    }
    return body;
}

BuiltText buildFontTag(const FontValues &values, const QString &memoText, bool modifyMode)
{
    // In modify mode the style boxes are off: only the opening tag is rebuilt.
    QString opening, closing;
    if (!modifyMode) {
        const auto style = [&](bool on, const QString &name) {
            if (!on) return;
            opening += u'<' + name + u'>';
            // Prepending closes the styles in reverse order: bold and italic give "<B><I>" and
            // "</I></B>".
            closing.prepend(QStringLiteral("</") + name + u'>');
        };
        style(values.bold, QStringLiteral("B"));
        style(values.italic, QStringLiteral("I"));
        style(values.underline, QStringLiteral("U"));
        style(values.strike, QStringLiteral("STRIKE"));
    }

    QString tag = opening + QStringLiteral("<Font");
    if (!values.face.isEmpty()) tag += QStringLiteral(" Face=\"") + values.face + u'"';
    if (!values.size.isEmpty()) tag += QStringLiteral(" Size=\"") + values.size + u'"';
    if (!values.color.isEmpty()) {
        const bool bare = angolSzin(values.color) || (values.colorIsName && !isHexDigits(values.color));
        tag += QStringLiteral(" Color=\"") + (bare ? QString() : QStringLiteral("#")) + values.color + u'"';
    }
    tag += u'>';

    BuiltText built;
    built.bareFontTag = tag == u"<Font>";
    if (modifyMode) {
        built.text = tag;
        return built;
    }
    const QString tail = QStringLiteral("</Font>") + closing;
    built.text = tag + fontBody(memoText, values.lineBreaksAsBr) + tail;
    // With bold on, the tail is "</Font></B>" and the caret goes back 11 characters.
    if (memoText.isEmpty()) built.back = int(tail.size());
    return built;
}

} // namespace pelvo
