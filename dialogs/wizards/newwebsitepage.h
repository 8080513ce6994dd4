#pragma once
// The new-website panel (pUjWebhely): a folder made under the websites folder by the name the user types.

#include "tfbeker.h"

class QLineEdit;

namespace pelvo {

class NewWebsitePage : public BekerPage
{
    Q_OBJECT
public:
    explicit NewWebsitePage(TfBeker *host);

    // Empties the name.
    void fill();

    QString caption() const override { return QStringLiteral("Új webhely készítése"); }
    QSize initialSize() const override { return {314, 138}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    // "Létrehozás" (also Enter in the name): the website is made and the window closes.
    void confirm() override;
    bool enterConfirms(const QWidget *focus) const override;
    void cancel() override;

signals:
    void websiteCreated(const QString &name);

private:
    QLineEdit *m_name;
};

} // namespace pelvo
