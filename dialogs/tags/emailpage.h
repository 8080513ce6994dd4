#pragma once
// The e-mail link page (pEmail): a "mailto:" link with subject, link text and status-bar text.

#include "tfbeker.h"

class QLineEdit;
class QPushButton;

namespace pelvo {

class EmailPage : public BekerPage
{
    Q_OBJECT
public:
    explicit EmailPage(TfBeker *host);

    // Fills the page (Email). Modify mode takes the old tag's href and status text; new mode keeps the
    // address and subject of the previous use.
    void fill(bool modify, const QString &href, const QString &status);

    QString caption() const override;
    QSize initialSize() const override { return {285, 229}; }
    int helpNumber() const override { return 0; }
    bool modifyMode() const override { return m_modify; }
    void prepareShow() override;
    void focusFirst() override;
    void confirm() override;

private:
    QLineEdit *m_address;
    QLineEdit *m_subject;
    QLineEdit *m_text;
    QLineEdit *m_status;
    bool m_modify = false;
};

} // namespace pelvo
