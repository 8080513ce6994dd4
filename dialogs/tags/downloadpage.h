#pragma once
// The download link page (pLetoltes): a link to a file offered for download.

#include "tfbeker.h"

class QLineEdit;
class QPushButton;

namespace pelvo {

class DownloadPage : public BekerPage
{
    Q_OBJECT
public:
    explicit DownloadPage(TfBeker *host);

    // The selected text becomes the link text. `documentFolder` ends in '/'.
    void fill(const QString &documentFolder, const QString &selection);
    // The browse button (bLetoltesMegnyitClick). The immediate variant inserts the link at once when a
    // file is chosen; the normal one leaves the focus on the link text. True when a file was chosen.
    bool browse(bool immediate);
    QString linkText() const;

    QString caption() const override { return QStringLiteral("Letölthető állomány elhelyezése"); }
    QSize initialSize() const override { return {282, 121}; }
    int helpNumber() const override { return 5; }
    void prepareShow() override;
    void focusFirst() override;
    void confirm() override;
    bool enterConfirms(const QWidget *focus) const override;

private:
    QLineEdit *m_file;
    QPushButton *m_browse;
    QLineEdit *m_text;
    QPushButton *m_copyName;
    QString m_documentFolder;
};

} // namespace pelvo
