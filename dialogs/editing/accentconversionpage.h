#pragma once
// The accent conversion (pEkezetatiras): Hungarian letters to entities or back, in the selection or in the
// whole document. The page chooses the conversion; its host applies it to the text.

#include "tfbeker.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

class QRadioButton;

namespace pelvo {

class AccentConversionHost
{
public:
    // Hands the current document's whole text (the editor's UTF-8) to `convert`; what it returns replaces
    // the text as one undoable step, nullopt leaves the document as it is. False when nothing changed.
    using WholeTextConversion = std::function<std::optional<QByteArray>(QByteArrayView utf8)>;
    virtual bool convertWholeDocument(const WholeTextConversion &convert) = 0;
    // Replaces the insertion target's selection (the table's cell editor when it had the focus last) with
    // `convert` of it; nothing happens without a selection.
    using TextConversion = std::function<QString(const QString &)>;
    virtual void convertSelection(const TextConversion &convert) = 0;

protected:
    ~AccentConversionHost() = default;
};

class AccentConversionPage : public BekerPage
{
    Q_OBJECT
public:
    AccentConversionPage(TfBeker *host, AccentConversionHost &conversionHost);

    QString caption() const override { return QStringLiteral("Magyar -> <-HTML ékezet átfordítás"); }
    QSize initialSize() const override { return {294, 156}; }
    int helpNumber() const override { return 13; }
    void focusFirst() override;
    // "Indítás".
    void confirm() override;

private:
    AccentConversionHost &m_conversionHost;
    QRadioButton *m_toEntities;
    QRadioButton *m_toLetters;
    QRadioButton *m_selection;
    QRadioButton *m_wholeDocument;
};

} // namespace pelvo
