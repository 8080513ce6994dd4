#pragma once
// The formatted-text page (pFont): a font tag with face, size and colour, optionally wrapped in style
// tags, around a typed or selected text; in modify mode only the opening tag of an old font tag.

#include "fonttag.h"
#include "tfbeker.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace pelvo {

class ColorField;

class FontPage : public BekerPage
{
    Q_OBJECT
public:
    explicit FontPage(TfBeker *host);

    // Fills the controls from the last used settings (the tag reader has put an old tag's face, size and
    // colour there in modify mode); warns about values the lists do not hold. `selection` is the editor's
    // selected text. The settings are written back on every confirm.
    void fill(FontValues &lastUsed, bool modify, const QString &selection);

    QString caption() const override;
    QSize initialSize() const override { return {369, 293}; }
    int helpNumber() const override { return 1; }
    bool modifyMode() const override { return m_modify; }
    void prepareShow() override;
    void focusFirst() override;
    void confirm() override;
    bool enterConfirms(const QWidget *focus) const override;

private:
    void buildControls();
    void selectFace(const QString &face);
    void selectSize(const QString &size);
    void loadColor(const QString &color);
    void updatePreview();
    void mixColor();
    void storeLastUsed();

    QPlainTextEdit *m_memo;
    QComboBox *m_faces;
    QComboBox *m_sizes;
    ColorField *m_color;
    QPushButton *m_mixer;
    QCheckBox *m_bold, *m_italic, *m_underline, *m_strike;
    QCheckBox *m_br;
    QTextEdit *m_preview;

    FontValues *m_lastUsed = nullptr;
    bool m_modify = false;
    bool m_colorIsName = false;
    bool m_hadSelection = false;
};

} // namespace pelvo
