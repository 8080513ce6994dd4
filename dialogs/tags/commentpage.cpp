/*
 * Lets the user type a comment of one or more lines and passes the text, built into a comment, to
 * the CommentHost. Key presses in the memo go through the page's event filter first, which adds a
 * line when Down is pressed on the last one. On confirm the dialog closes before the comment is
 * written.
 */
#include "commentpage.h"

#include "paths.h"
#include "ruletags.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelvo {

CommentPage::CommentPage(TfBeker *host, CommentHost &commentHost)
    : BekerPage(host), m_commentHost(commentHost)
{
    setObjectName(QStringLiteral("pMegjegyzes"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mMegj"));
    m_memo->setToolTip(
        QStringLiteral("A beszúrandó megjegyés. ( Sorok közötti lépegetés a Fel, Le kurzorgombokkal "
                       "lehetséges )"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setTabChangesFocus(true);
    m_memo->installEventFilter(this);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel34");

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addWidget(m_memo, 1);
    page->addLayout(buttons);
}

void CommentPage::fill()
{
    m_memo->clear();
}

void CommentPage::focusFirst()
{
    m_memo->setFocus();
}

bool CommentPage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter confirms, so Down on the last line is the way to a new line.
    if (watched == m_memo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down &&
        !m_memo->textCursor().block().next().isValid()) {
        // The line is added at the end of the text, so a caret in the middle of the last line does
        // not split it. This comes before the key is passed on, so that Down finds a line below.
        QTextCursor end = m_memo->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertBlock();
    }
    return BekerPage::eventFilter(watched, event);
}

void CommentPage::confirm()
{
    host().closeDialog();
    QString text = m_memo->toPlainText();
    // The memo returns bare line feeds, so "a\nb" is handed on as "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_commentHost.writeComment(buildComment(text));
}

} // namespace pelvo
