/*
 * Makes the preview's marked copy in one pass over the page. Marker::run() looks at each "<" and
 * either copies a whole construct unchanged or hands a start tag to startTag(), which adds the
 * line attribute. All source text goes through copy(), which moves the position and counts the
 * lines together, so the line number stays right as long as nothing else moves m_pos.
 */
#include "livepreviewmarkup.h"

#include <QStringList>

namespace pelvo {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char('_');
}

class Marker
{
public:
    explicit Marker(const QString &html) : m_in(html) { m_out.reserve(html.size() + html.size() / 4); }

    QString run()
    {
        while (m_pos < m_in.size()) {
            const QChar c = m_in.at(m_pos);
            if (c != QLatin1Char('<')) {
                copy(1);
                continue;
            }
            // Must come before the "<!" test, which would end a comment at the first ">" inside
            // it.
            if (startsWith(QStringLiteral("<!--"))) {
                copyThrough(QStringLiteral("-->"));
            } else if (startsWith(QStringLiteral("<?"))) {
                copyThrough(QStringLiteral("?>"));
            } else if (startsWith(QStringLiteral("<!")) || startsWith(QStringLiteral("</"))) {
                copyThrough(QStringLiteral(">"));
            } else if (m_pos + 1 < m_in.size() && m_in.at(m_pos + 1).isLetter()) {
                startTag();
            } else {
                // A "<" before anything else, as in "a < b", is plain text.
                copy(1);
            }
        }
        return m_out;
    }

private:
    bool startsWith(const QString &s) const
    {
        return QStringView(m_in).mid(m_pos).startsWith(s, Qt::CaseInsensitive);
    }

    // Copies `n` characters, counting the line breaks among them (CR LF, LF and a lone CR each once).
    void copy(qsizetype n)
    {
        const qsizetype end = qMin(m_pos + n, m_in.size());
        for (; m_pos < end; ++m_pos) {
            const QChar c = m_in.at(m_pos);
            // A CR followed by LF is left for the LF to count. The look ahead reads the input, not
            // the piece being copied, so a pair split over two calls still counts once.
            if (c == QLatin1Char('\n') ||
                (c == QLatin1Char('\r') &&
                 (m_pos + 1 >= m_in.size() || m_in.at(m_pos + 1) != QLatin1Char('\n'))))
                ++m_line;
            m_out += c;
        }
    }

    void copyThrough(const QString &end)
    {
        const qsizetype at = m_in.indexOf(end, m_pos + 1, Qt::CaseInsensitive);
        // Without the end mark, the rest of the page is copied unmarked.
        copy(at < 0 ? m_in.size() - m_pos : at + end.size() - m_pos);
    }

    void startTag()
    {
        // Taken before copying, because the tag's attributes may run over several lines.
        const int line = m_line;
        qsizetype nameEnd = m_pos + 1;
        while (nameEnd < m_in.size() && isNameChar(m_in.at(nameEnd)))
            ++nameEnd;
        const QString name = m_in.mid(m_pos + 1, nameEnd - m_pos - 1).toLower();
        copy(nameEnd - m_pos);
        m_out += QLatin1Char(' ') + sourceLineAttribute() + QStringLiteral("=\"%1\"").arg(line);
        // The attributes, up to the '>' outside quotes.
        QChar quote;
        while (m_pos < m_in.size()) {
            const QChar c = m_in.at(m_pos);
            // A null `quote` means outside quotes; this keeps the ">" in title="x > y" from ending
            // the tag.
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                copy(1);
                break;
            }
            copy(1);
        }
        // Raw text: what looks like a tag inside is not one.
        static const QStringList raw = {QStringLiteral("script"), QStringLiteral("style"),
                                        QStringLiteral("textarea"), QStringLiteral("title")};
        if (raw.contains(name)) {
            const qsizetype close = m_in.indexOf(QStringLiteral("</") + name, m_pos, Qt::CaseInsensitive);
            // Stops before the closing tag, which run() then copies as an ordinary end tag.
            copy(close < 0 ? m_in.size() - m_pos : close - m_pos);
        }
    }

    // A reference, so the page text must outlive the Marker; markSourceLines() uses it within one
    // expression.
    const QString &m_in;
    QString m_out;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

QString markSourceLines(const QString &html)
{
    return Marker(html).run();
}

} // namespace pelvo
