/*
 * Implements the questions and launches of UserInterface with Qt's own dialogs. Each function that
 * would wait for a user looks at m_unattended first and, when it is set, returns at once without
 * building a dialog. Both message functions meet in showMessage(); the three file dialogs share
 * makeFileDialog() and runFileDialog() and set their modes between the two calls. Filter lists are
 * converted to Qt's form on the way in, and filter numbers count from 1 in both directions.
 */
#include "seams.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace pelvo {

QStringList qtNameFilters(const QString &programFilters)
{
    const QStringList parts = programFilters.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(QLatin1Char(';'))) {
            p = p.trimmed();
            // As a wildcard, *.* would miss names without a dot, so it becomes a plain *.
            if (!p.isEmpty()) patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        QString label = parts[i];
        // Qt takes the patterns from the parentheses, so those in the label are turned into
        // brackets.
        label.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        result << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

// The order of the list is the rule: the first button found in the set wins. Yes|No gives No, and
// Yes|No|Cancel gives Cancel. An empty set gives Ok, which matches the button showMessage() adds
// in that case.
Button escapeAnswer(Buttons buttons)
{
    for (Button b : {Cancel, No, Ok, Yes})
        if (buttons & b) return b;
    return Ok;
}

Button QtUserInterface::message(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons)
{
    return showMessage(parent, kind, text, buttons, nullptr);
}

Button QtUserInterface::messageAt(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons,
                                  const QPoint &topLeft)
{
    return showMessage(parent, kind, text, buttons, &topLeft);
}

Button QtUserInterface::showMessage(QWidget *parent, MsgKind kind, const QString &text, Buttons buttons,
                                    const QPoint *topLeft)
{
    if (m_unattended) return escapeAnswer(buttons);
    QMessageBox box(parent);
    switch (kind) {
    case MsgKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Hiba"));
        break;
    case MsgKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Figyelmeztetés"));
        break;
    case MsgKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Információ"));
        break;
    case MsgKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Megerősítés"));
        break;
    }
    // The texts may carry \r\n line ends; the box gets plain \n. The replacement works on a copy,
    // as the parameter is const.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    struct Entry
    {
        Button b;
        const char *caption;
        QMessageBox::ButtonRole role;
    };
    // The order matters: the first entry that was asked for becomes the default button, so
    // Yes|No|Cancel has Yes as its default. Where the buttons stand is decided by their roles.
    const Entry entries[] = {{Yes, "Igen", QMessageBox::YesRole},
                             {No, "Nem", QMessageBox::NoRole},
                             {Ok, "OK", QMessageBox::AcceptRole},
                             {Cancel, "Mégse", QMessageBox::RejectRole}};
    QList<QPair<QAbstractButton *, Button>> made;
    for (const Entry &e : entries) {
        if (buttons & e.b) made.append({box.addButton(QString::fromUtf8(e.caption), e.role), e.b});
    }
    // A set without a known button still gets an OK, so made is never empty and first() below is
    // valid.
    if (made.isEmpty()) made.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), Ok});
    box.setDefaultButton(qobject_cast<QPushButton *>(made.first().first));
    // Closing the box counts as the most cautious answer offered.
    const Button escape = escapeAnswer(buttons);
    for (const auto &m : made)
        if (m.second == escape) box.setEscapeButton(m.first);
    if (topLeft) {
        // Laid out first, or the box would centre itself over its parent when shown.
        box.adjustSize();
        box.move(*topLeft);
    }
    box.exec();
    // For buttons added by caption and role the value of exec() does not name the answer, so the
    // clicked button is looked up among those made.
    for (const auto &m : made)
        if (box.clickedButton() == m.first) return m.second;
    return escape;
}

// Leaves the accept and file modes to the caller, who must pass the dialog to runFileDialog() to
// have it deleted.
static QFileDialog *makeFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    auto *dlg = new QFileDialog(parent, r.caption, r.folder);
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    const QStringList filters = qtNameFilters(r.filters);
    dlg->setNameFilters(filters);
    // The request counts from 1, the list from 0. A number outside the list leaves Qt's own
    // preselection.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dlg->selectNameFilter(filters[r.filterIndex - 1]);
    return dlg;
}

// Takes over the dialog and deletes it whether accepted or cancelled. After a cancel the answer
// keeps its defaults: no files and filter 1.
static FileDialogAnswer runFileDialog(QFileDialog *dlg)
{
    FileDialogAnswer answer;
    if (dlg->exec() == QDialog::Accepted) {
        answer.files = dlg->selectedFiles();
        // The third filter is found at index 2 and gives 3. A filter that is not found has index
        // -1 and gives 0.
        answer.filterIndex = int(dlg->nameFilters().indexOf(dlg->selectedNameFilter())) + 1;
    }
    delete dlg;
    return answer;
}

FileDialogAnswer QtUserInterface::openFiles(QWidget *parent, const FileDialogRequest &request)
{
    if (m_unattended) return {};
    QFileDialog *dlg = makeFileDialog(parent, request);
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return runFileDialog(dlg);
}

FileDialogAnswer QtUserInterface::saveFile(QWidget *parent, const FileDialogRequest &request)
{
    if (m_unattended) return {};
    QFileDialog *dlg = makeFileDialog(parent, request);
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    // The program asks its own overwrite question.
    dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.proposedName.isEmpty()) dlg->selectFile(request.proposedName);
    return runFileDialog(dlg);
}

FileDialogAnswer QtUserInterface::chooseFolder(QWidget *parent, const FileDialogRequest &request)
{
    if (m_unattended) return {};
    QFileDialog *dlg = makeFileDialog(parent, request);
    dlg->setAcceptMode(QFileDialog::AcceptOpen);
    dlg->setFileMode(QFileDialog::Directory);
    // Qt heeds this option only in the Directory mode set above.
    dlg->setOption(QFileDialog::ShowDirsOnly, true);
    return runFileDialog(dlg);
}

std::optional<QColor> QtUserInterface::chooseColor(QWidget *parent, const QColor &initial)
{
    if (m_unattended) return std::nullopt;
    const QColor c = QColorDialog::getColor(initial, parent, QStringLiteral("Színkeverés"),
                                            QColorDialog::DontUseNativeDialog);
    // An invalid colour is how getColor() reports a cancel.
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QFont> QtUserInterface::chooseFont(QWidget *parent, const QFont &initial)
{
    if (m_unattended) return std::nullopt;
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Betűtípus"),
                                         QFontDialog::DontUseNativeDialog);
    // After a cancel getFont() still returns a font, so only the flag tells the two cases apart.
    if (!ok) return std::nullopt;
    return f;
}

bool QtUserInterface::openUrl(const QUrl &url)
{
    // True means the desktop took the request, not that the document was opened.
    return QDesktopServices::openUrl(url);
}

bool QtUserInterface::startProgram(const QString &program, const QStringList &arguments)
{
    // The program runs on independently, and the result tells only whether it started. Arguments
    // are passed as a list, so spaces in them need no quoting.
    return QProcess::startDetached(program, arguments);
}

} // namespace pelvo
