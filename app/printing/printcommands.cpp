/*
 * Takes a print request from the menu to the printer, a PDF file or a preview dialog. The menu
 * command only opens the options page; printing and previewing start later, with the options
 * passed to them. Both first check that a wanted selection exists, then set up a printer of their
 * own and go through one shared routine that draws the pages behind a progress dialog.
 */
#include "printcommands.h"

#include "actionregistry.h"
#include "document.h"
#include "documentprinter.h"
#include "documenttabs.h"
#include "editcommands.h"
#include "shell.h"

#include <QMainWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>

namespace pelvo {

PrintCommands::PrintCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                             TfBeker &beker)
    : QObject(&shell.mainWindow()), m_shell(shell), m_tabs(tabs), m_edit(edit), m_beker(beker),
      m_page(beker, [this](TfBeker &b) { return new PrintPage(&b, *this); })
{
    actions.add({"aNyomtatas", "&Nyomtatás...", "Állomány", QKeySequence(Qt::CTRL | Qt::Key_P),
                 Tier::AnyDocument, "Nyomtatás|Ctrl+P - Az aktuális dokumentum nyomtatása"},
                [this] { aNyomtatasExecute(); });
}

void PrintCommands::aNyomtatasExecute()
{
    if (!m_edit.documentToEdit()) return;
    const Document *target = m_edit.target();
    m_page->fill(target && target->hasSelectedText());
    m_beker.open(m_page.get());
}

// The selection is tested again here because the options arrive separately from the menu command
// that filled the page. With no document open it fails without a message.
bool PrintCommands::checkSelection(const PrintOptions &options)
{
    const Document *doc = m_tabs.currentDocument();
    if (!doc) return false;
    if (options.selectionOnly && !doc->hasSelectedText()) {
        m_beker.ask(MsgKind::Error,
                    QStringLiteral("A dokumentumban nincs kijelölt szöveg!\r\n"
                                   "Jelöld ki a nyomtatandó részt, vagy nyomtasd a teljes dokumentumot."),
                    Ok);
        return false;
    }
    return true;
}

// False means there was no document or the printer failed, which also shows an error box. A
// cancelled print returns true, with just a note on the status bar.
bool PrintCommands::printWithProgress(HeaderPrinter &printer, const PrintOptions &options, QWidget *parent)
{
    Document *doc = m_tabs.currentDocument();
    if (!doc) return false;
    QProgressDialog progress(QStringLiteral("A dokumentum nyomtatása..."), QStringLiteral("Mégse"), 0, 100,
                             parent);
    progress.setWindowTitle(QStringLiteral("Nyomtatás"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The percentage covers all copies: when the program repeats the text for two copies, the bar
    // stands at 50 after the first. For a modal dialog setValue() also processes events, so a
    // click on the cancel button is seen by wasCanceled() after the same page.
    const PrintOutcome outcome =
        printText(printer, *doc, doc->typeCode(), options, m_shell.settings(), [&](int pages, int percent) {
            progress.setLabelText(QStringLiteral("A dokumentum nyomtatása: %1. oldal").arg(pages));
            progress.setValue(percent);
            if (m_pageObserver) m_pageObserver(pages, progress);
            return !progress.wasCanceled();
        });
    progress.reset();
    switch (outcome) {
    case PrintOutcome::Printed:
        return true;
    case PrintOutcome::Cancelled:
        m_shell.setStatusPanel(3, QStringLiteral("A nyomtatás megszakítva."));
        return true;
    case PrintOutcome::Failed:
        break;
    }
    m_beker.ask(MsgKind::Error,
                QStringLiteral("A nyomtatás nem indítható el:\r\n") +
                    (printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()),
                Ok);
    return false;
}

bool PrintCommands::print(const PrintOptions &options)
{
    if (!checkSelection(options)) return false;
    HeaderPrinter printer;
    printer.setDocName(options.title.isEmpty() ? QStringLiteral("HTML-pelvó") : options.title);
    // Set before the dialog opens, so it starts from this count; printText() reads the count back
    // from the printer, not from the options.
    printer.setCopyCount(options.copies);
    // A set output file skips the printer dialog and writes a PDF.
    if (!m_outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFile);
    } else {
        QPrintDialog dialog(&printer, &m_beker);
        dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    return printWithProgress(printer, options, &m_beker);
}

void PrintCommands::preview(const PrintOptions &options)
{
    if (!checkSelection(options)) return;
    HeaderPrinter printer;
    printer.setCopyCount(options.copies);
    QPrintPreviewDialog dialog(&printer, &m_beker);
    dialog.setObjectName(QStringLiteral("SynPrintV"));
    dialog.setWindowTitle(QStringLiteral("Nyomtatási kép"));
    // The signal can come again, for instance after a page setup change, and each time the whole
    // text is laid out anew. Capturing locals by reference works because exec() blocks until the
    // dialog closes.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter *) { printWithProgress(printer, options, &dialog); });
    dialog.resize(m_shell.mainWindow().size());
    dialog.exec();
}

} // namespace pelvo
