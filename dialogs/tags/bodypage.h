#pragma once
// The body attributes: the lower part of pTunder (background colour or picture, text and link colours,
// page margins) as a widget of its own that the web page wizard shares, and the body dialog page that
// shows only that part with "Módosít", "Tesztnézet" and "Mégse".

#include "bodytag.h"
#include "seams.h"
#include "tfbeker.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelvo {

class ColorField;
class NumericField;

class BodyAttributes : public QWidget
{
    Q_OBJECT
public:
    BodyAttributes(TfBeker *host, QWidget *parent);

    // The folder the picture path is relative to: the document's folder (body dialog) or the website's
    // folder (wizard). Ends in '/'.
    void setBaseFolder(const QString &folder) { m_baseFolder = folder; }
    const QString &baseFolder() const { return m_baseFolder; }

    // Fills every field; the background picture is chosen when `values.useImage`.
    void setValues(const BodyValues &values);
    // The fields as they stand (no onLoad: there is no field for it).
    BodyValues values() const;

    // With the picture chosen: an empty picture field warns and opens the browse; a picture that is not
    // there reports `missingKind` and focuses the browse button. False when the caller must stop.
    bool checkImage(MsgKind missingKind);
    // The first invalid margin (left, top, right, bottom) is reported and focused; false then.
    bool checkMargins();
    // The picture open dialog; the chosen file goes into the picture field relative to the base folder.
    void browseImage();
    // Each colour field shows its colour as its background.
    void showColors();
    void focusFirst();

private:
    struct ColorRow
    {
        ColorField *field;
        QPushButton *mixer;
    };
    ColorRow makeColorRow(QWidget *parent, const char *field, const char *button, const QString &hint = {});
    void mixColor(const ColorRow &row);
    NumericField *makeMargin(QWidget *parent, const char *name);
    void imageChosenChanged();

    TfBeker *m_host;
    QString m_baseFolder;
    QRadioButton *m_colorChoice;
    QRadioButton *m_imageChoice;
    ColorRow m_bg, m_text, m_link, m_vlink, m_alink;
    QLineEdit *m_image;
    QPushButton *m_browse;
    QCheckBox *m_tiled;
    QCheckBox *m_fixed;
    NumericField *m_top, *m_bottom, *m_left, *m_right;
};

class BodyPage : public BekerPage
{
    Q_OBJECT
public:
    explicit BodyPage(TfBeker *host);

    // Modify mode from the reader's values (bgcolor, text, link, vlink, alink, background, leftmargin,
    // rightmargin, topmargin, bottommargin, onload); `documentFolder` ends in '/'.
    void fill(const QStringList &tagValues, const QString &documentFolder);

    BodyAttributes &attributes() const { return *m_attributes; }
    // The values to write: the fields and the old tag's onLoad.
    BodyValues values() const;

    QString caption() const override { return QStringLiteral("Dokumentumtörzs beállításainak módosítása"); }
    QSize initialSize() const override { return {449, 242}; }
    int helpNumber() const override { return 0; }
    bool modifyMode() const override { return true; }
    void prepareShow() override;
    void focusFirst() override;
    void confirm() override;

signals:
    // "Tesztnézet": the controller writes the test page and opens it.
    void testRequested();

private:
    BodyAttributes *m_attributes;
    QString m_onLoad;
};

} // namespace pelvo
