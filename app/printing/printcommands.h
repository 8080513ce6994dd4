#pragma once
// Printing (aNyomtatas): the printing page of the dialog window, the printer dialog, the print preview and
// the progress of a long print.

#include "printpage.h"

#include <QObject>
#include <functional>

class QProgressDialog;

namespace pelvo {

class ActionRegistry;
class DocumentTabs;
class EditCommands;
class HeaderPrinter;
class Shell;

class PrintCommands : public QObject, private PrintHost
{
    Q_OBJECT
public:
    PrintCommands(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                  TfBeker &beker);

    void aNyomtatasExecute();
    PrintPage &page() const { return *m_page; }

    // Tests: "Nyomtat" writes this PDF file instead of asking for a printer.
    void setOutputFile(const QString &pdfPath) { m_outputFile = pdfPath; }
    // Tests: called after every page printed, with the progress window the user could cancel in.
    void setPageObserver(std::function<void(int pages, QProgressDialog &progress)> observer)
    {
        m_pageObserver = std::move(observer);
    }

private:
    bool print(const PrintOptions &options) override;
    void preview(const PrintOptions &options) override;
    // Prints into `printer` with a progress window; false when there was nothing to print or it failed.
    bool printWithProgress(HeaderPrinter &printer, const PrintOptions &options, QWidget *parent);
    bool checkSelection(const PrintOptions &options);

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    LazyPage<PrintPage> m_page;
    QString m_outputFile;
    std::function<void(int, QProgressDialog &)> m_pageObserver;
};

} // namespace pelvo
