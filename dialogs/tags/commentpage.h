#pragma once
// The comment page (pMegjegyzes): a memo whose text goes between "<!--" and "-->".

#include "insertion.h"
#include "tfbeker.h"

class QPlainTextEdit;
class QPushButton;

namespace pelvo {

class CommentHost
{
public:
    // Writes the built comment into the current document: in place of the selection, else at the caret,
    // also of an XML document (where the tag insertion does not write).
    virtual void writeComment(const Insertion &comment) = 0;

protected:
    ~CommentHost() = default;
};

class CommentPage : public BekerPage
{
    Q_OBJECT
public:
    CommentPage(TfBeker *host, CommentHost &commentHost);

    void fill();

    QString caption() const override { return QStringLiteral("Megjegyzés beszúrása a kódba"); }
    QSize initialSize() const override { return {257, 102}; }
    int helpNumber() const override { return 10; }
    void focusFirst() override;
    void confirm() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CommentHost &m_commentHost;
    QPlainTextEdit *m_memo;
};

} // namespace pelvo
