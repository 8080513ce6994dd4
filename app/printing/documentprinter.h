#pragma once
// Printing an editor's text through QScintilla's printer, one page at a time, so that a long print can show
// its progress and be stopped between pages. The text is laid out by a private copy of the editor, so the
// document's own view (its lexer, margins, selection) never changes for the print.

#include "printpage.h"

#include <Qsci/qsciprinter.h>

#include <functional>

class QsciScintilla;

namespace pelvo {

struct SettingsRecord;

// QScintilla's printer with the title and the page number in every page's header.
class HeaderPrinter : public QsciPrinter
{
public:
    explicit HeaderPrinter(PrinterMode mode = HighResolution) : QsciPrinter(mode) {}
    void setTitle(const QString &title) { m_title = title; }
    void formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber) override;

private:
    QString m_title;
};

enum class PrintOutcome
{
    Printed,
    Cancelled, // stopped between pages by the progress callback
    Failed     // the printer could not be opened
};

// Called after every page printed with the count so far and the share of the text done (0..100); false
// stops the print.
using PrintProgress = std::function<bool(int pages, int percent)>;

// Prints the text of `source` (its selection with options.selectionOnly) as a document of `typeCode`:
// coloured by that type's lexer or black on white, with or without line numbers, options.copies times
// unless the printer makes the copies itself. The printer's page range (from the printer dialog) is kept.
PrintOutcome printText(HeaderPrinter &printer, QsciScintilla &source, int typeCode,
                       const PrintOptions &options, const SettingsRecord &settings,
                       const PrintProgress &progress);

} // namespace pelvo
