#pragma once
// The keys every document editor and the table's cell editor share (HtmlKeyDown): Ctrl+Tab goes to the
// next tab, Shift+Tab moves between the document and the cell editor. The tag-recognition hotkey is the
// tag controller's, Alt+arrows in the cell editor the table panel's.

#include <QObject>

namespace pelvo {

class Document;
class DocumentTabs;
class Shell;
class TableCommands;

class KeyHandler : public QObject
{
    Q_OBJECT
public:
    KeyHandler(Shell &shell, DocumentTabs &tabs, TableCommands &table);

    // Ctrl+Tab: the next tab (after the last the first) when more than one is open.
    void nextTab();
    // Shift+Tab: from the document to the cell editor while the table panel shows; otherwise to the document.
    void switchEditor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DocumentTabs &m_tabs;
    TableCommands &m_table;
    Document *m_cell = nullptr;
};

} // namespace pelvo
