#pragma once
// The comment page (pMegjegyzes): a memo whose text goes between "<!--" and "-->".

#include "tfbeker.h"

class QPlainTextEdit;
class QPushButton;

namespace pelvo {

class CommentPage : public BekerPage
{
    Q_OBJECT
public:
    explicit CommentPage(TfBeker *host);

    void fill();

    QString caption() const override { return QStringLiteral("Megjegyzés beszúrása a kódba"); }
    QSize initialSize() const override { return {257, 102}; }
    int helpNumber() const override { return 10; }
    void focusFirst() override;
    void confirm() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_memo;
};

} // namespace pelvo
