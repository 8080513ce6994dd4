#pragma once
// The document properties page (pTulaj): the file's size, its full path and its write protection, which
// "Elment" sets. Hidden and archive are attributes of another platform's file systems: they are shown,
// disabled, with the reason; a file is never renamed to hide it.

#include "tfbeker.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelvo {

class PropertiesPage : public BekerPage
{
    Q_OBJECT
public:
    explicit PropertiesPage(TfBeker *host);

    // Reads the file's size and attributes into the page.
    void fill(const QString &path);

    QString caption() const override { return QStringLiteral("A dokumentum tulajdonságai"); }
    QSize initialSize() const override { return {302, 223}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    // "Elment": the file named in the name field gets the ticked write protection.
    void confirm() override;
    // "Mégse": closes without change.
    void cancel() override;

private:
    QLabel *m_size;
    QLabel *m_downloadSize;
    QLineEdit *m_name;
    QCheckBox *m_writeProtected;
    QCheckBox *m_hidden;
    QCheckBox *m_archive;
};

} // namespace pelvo
