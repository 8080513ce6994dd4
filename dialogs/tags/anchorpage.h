#pragma once
// The anchor page (pHorgony), which places a named anchor, and the jump page (pHorUgras), which links to
// one of the anchors already in the document.

#include "tfbeker.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelvo {

class AnchorPage : public BekerPage
{
    Q_OBJECT
public:
    // `anchors` gives the anchor list of the current document when a name is checked.
    AnchorPage(TfBeker *host, std::function<QStringList()> anchors);

    void setName(const QString &name);
    QString name() const;

    QString caption() const override { return QStringLiteral("Horgony elhelyezése"); }
    QSize initialSize() const override { return {209, 63}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    void confirm() override;

private:
    std::function<QStringList()> m_anchors;
    QLineEdit *m_name;
};

class JumpPage : public BekerPage
{
    Q_OBJECT
public:
    explicit JumpPage(TfBeker *host);

    // Lists the anchors (sorted) and takes a selected text as the link text. False when there is no
    // anchor to jump to.
    bool fill(const QStringList &anchors, const QString &selection);

    QString caption() const override { return QStringLiteral("Horgonyra ugrás"); }
    QSize initialSize() const override { return {220, 203}; }
    int helpNumber() const override { return 0; }
    void prepareShow() override;
    void focusFirst() override;
    void confirm() override;

private:
    void anchorClicked();

    QListWidget *m_anchors;
    QLineEdit *m_text;
    bool m_quiet = false;
};

} // namespace pelvo
