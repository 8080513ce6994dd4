#pragma once
// The link page (pHivatkozas): a link to a local file or a web address with status-bar text and target;
// opened on an old tag it also renames an anchor or changes a jump link's anchor.

#include "linktags.h"
#include "tfbeker.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace pelvo {

class LinkPage : public BekerPage
{
    Q_OBJECT
public:
    explicit LinkPage(TfBeker *host);

    // Fills the page (HivBe). Modify mode takes the tag reader's values (href, status text, target, name)
    // and decides the kind; new mode puts the selected text into the link text. `documentFolder` ends in
    // '/'. For the e-mail kind the e-mail page is the one to show.
    LinkKind fill(bool modify, const QStringList &tagValues, const QString &documentFolder,
                  const QString &selection);

    QString caption() const override;
    QSize initialSize() const override { return {273, 204}; }
    int helpNumber() const override { return 4; }
    bool modifyMode() const override { return m_modify; }
    void focusFirst() override;
    void confirm() override;

    LinkKind kind() const { return m_kind; }

private:
    void buildControls();
    void browse();
    void setNameMode(bool names);

    QGroupBox *m_addressGroup;
    QLineEdit *m_address;
    QPushButton *m_browse;
    QPushButton *m_http;
    QLineEdit *m_text;
    QPushButton *m_copyAddress;
    QLineEdit *m_status;
    QComboBox *m_target;

    QString m_documentFolder;
    LinkKind m_kind = LinkKind::Ordinary;
    bool m_modify = false;
};

} // namespace pelvo
