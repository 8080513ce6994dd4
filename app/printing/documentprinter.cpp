#include "documentprinter.h"

#include "highlighting.h"
#include "settingsrecord.h"

#include <QColor>
#include <QPainter>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace pelvo {

namespace {

using Sci = QsciScintillaBase;

QFont printFont(const SettingsRecord &settings)
{
    QFont font(settings.fontFace.isEmpty() ? QStringLiteral("Courier New") : settings.fontFace);
    font.setPointSize(settings.fontSize > 0 ? settings.fontSize : 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// The editor's colours are chosen for its own background, often a dark one: on white paper a light
// colour would hardly show (white text not at all). Such colours keep their hue, darkened.
void darkenForPaper(QsciScintilla &view)
{
    for (int style = 0; style <= int(Sci::STYLE_MAX); ++style) {
        const long bgr = view.SendScintilla(Sci::SCI_STYLEGETFORE, style);
        QColor c(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
        if (c.lightnessF() <= 0.6) continue;
        c = QColor::fromHslF(std::max(0.0f, c.hslHueF()), c.hslSaturationF(), 0.4f);
        view.SendScintilla(Sci::SCI_STYLESETFORE, style, c);
    }
}

// The hidden editor that lays the text out for the printer; it holds `bytes` (UTF-8).
void setUpView(QsciScintilla &view, const QByteArray &bytes, int typeCode, const PrintOptions &options,
               const SettingsRecord &settings)
{
    view.setUtf8(true);
    const QFont font = printFont(settings);
    view.setFont(font);
    if (QsciLexer *lexer = createLexer(lexerKindForType(typeCode), settings, Qt::white, font, &view))
        view.setLexer(lexer);
    if (options.colours) darkenForPaper(view);
    view.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    // Scintilla prints only the line number margin, and only when it has a width.
    view.setMarginType(0, QsciScintilla::NumberMargin);
    if (options.lineNumbers)
        view.setMarginWidth(0, QStringLiteral("000000"));
    else
        view.setMarginWidth(0, 0);
    view.SendScintilla(Sci::SCI_SETPRINTCOLOURMODE,
                       options.colours ? Sci::SC_PRINT_COLOURONWHITE : Sci::SC_PRINT_BLACKONWHITE);
    view.SendScintilla(Sci::SCI_SETPRINTWRAPMODE, Sci::SC_WRAP_WORD);
    view.SendScintilla(Sci::SCI_SETPRINTMAGNIFICATION, 0);
}

// What the view holds and the byte range of it to print. Scintilla prints whole lines, so a selection is
// printed from a copy holding only the selected text, after as many empty lines as come before it: the
// printed line numbers stay those of the document.
struct PrintSource
{
    QByteArray bytes;
    long start = 0;
    long end = 0;
};

PrintSource printSource(QsciScintilla &source, bool selectionOnly)
{
    const long length = source.SendScintilla(Sci::SCI_GETLENGTH);
    const auto *text = reinterpret_cast<const char *>(source.SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    if (!selectionOnly) return {QByteArray(text, length), 0, length};
    const long from = source.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long to = source.SendScintilla(Sci::SCI_GETSELECTIONEND);
    const long line = source.SendScintilla(Sci::SCI_LINEFROMPOSITION, from);
    PrintSource s;
    s.bytes = QByteArray(line, '\n') + QByteArray(text + from, to - from);
    s.start = line;
    s.end = s.bytes.size();
    // A selection of whole lines ends after a line break: the empty line after it is not printed.
    if (s.end > s.start && s.bytes.at(qsizetype(s.end - 1)) == '\n') --s.end;
    if (s.end > s.start && s.bytes.at(qsizetype(s.end - 1)) == '\r') --s.end;
    return s;
}

} // namespace

void HeaderPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber)
{
    QFont font = painter.font();
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int line = metrics.height();
    if (drawing) {
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect header(area.left(), area.top(), area.width(), line);
        const QString number = QStringLiteral("%1. oldal").arg(pageNumber);
        const int numberWidth = metrics.horizontalAdvance(number);
        painter.drawText(header.adjusted(0, 0, -numberWidth - line, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_title, Qt::ElideRight, header.width() - numberWidth - line));
        painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, number);
        const int rule = area.top() + line + line / 4;
        painter.drawLine(area.left(), rule, area.right(), rule);
        painter.restore();
    }
    area.setTop(area.top() + line + line / 2);
}

PrintOutcome printText(HeaderPrinter &printer, QsciScintilla &source, int typeCode,
                       const PrintOptions &options, const SettingsRecord &settings,
                       const PrintProgress &progress)
{
    const PrintSource text = printSource(source, options.selectionOnly);
    QsciScintilla view;
    setUpView(view, text.bytes, typeCode, options, settings);
    const long start = text.start;
    const long end = text.end;
    printer.setTitle(options.title);

    // A printer that makes copies itself gets one run; a PDF file or a spooler that cannot gets them all.
    const int runs = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int fromPage = printer.fromPage();
    const int toPage = printer.toPage();
    const long span = std::max(1L, end - start);
    const int total = runs * 1000;

    QPainter painter;
    if (!painter.begin(&printer)) return PrintOutcome::Failed;
    const QRect pageArea(0, 0, printer.width(), printer.height());
    bool pageOpen = true; // begin() opened the first page
    int printed = 0;
    for (int run = 0; run < runs; ++run) {
        long pos = start;
        int pageNumber = 1;
        // An empty range still gives one page with its header.
        do {
            if (toPage > 0 && pageNumber > toPage) break;
            const bool render = fromPage == 0 || pageNumber >= fromPage;
            if (render && !pageOpen) {
                if (!printer.newPage()) {
                    painter.end();
                    return PrintOutcome::Failed;
                }
            }
            QRect area = pageArea;
            printer.formatPage(painter, render, area, pageNumber);
            const long next = start < end
                                  ? view.SendScintilla(Sci::SCI_FORMATRANGE, render, &painter, area, pos, end)
                                  : end;
            if (render) {
                pageOpen = false;
                ++printed;
            }
            // A page that takes nothing (it cannot hold a single line) would never end.
            pos = next > pos ? next : end;
            ++pageNumber;
            const int percent = int((qint64(run) * 1000 + qint64(pos - start) * 1000 / span) * 100 / total);
            if (progress && !progress(printed, percent)) {
                printer.abort();
                painter.end();
                return PrintOutcome::Cancelled;
            }
        } while (pos < end);
    }
    painter.end();
    return PrintOutcome::Printed;
}

} // namespace pelvo
