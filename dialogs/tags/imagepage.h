#pragma once
// The image page (pKepBeker): a picture chosen on the local disk, with a folder and file browser and a
// live preview, or given by its internet address; width, height, border, tooltip and name.

#include "tfbeker.h"

#include <QImage>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace pelvo {

class NumericField;

// The preview picture (iSeged): the picture drawn at the widget's size; any mouse button asks for the
// preview menu.
class ImagePreview : public QWidget
{
    Q_OBJECT
public:
    explicit ImagePreview(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    // The size the preview stands for; the widget itself is never made larger than a sane limit, so a
    // huge number in a size field cannot exhaust memory.
    void setPreviewSize(QSize size);
    QSize previewSize() const { return m_size; }

signals:
    void menuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    QSize m_size;
};

class ImagePage : public BekerPage
{
    Q_OBJECT
public:
    explicit ImagePage(TfBeker *host);

    // Fills the page (KepBe). Modify mode takes the tag reader's values (name, src, width, height, border,
    // alt); new mode puts a selected text into the tooltip field. `documentFolder` ends in '/'.
    // False when the old tag's picture type is not supported: the error was shown and the window must not
    // open.
    bool fill(bool modify, const QStringList &tagValues, const QString &documentFolder,
              const QString &selection);
    // What "Szerkesztés" runs when no image editor is set and the user wants to set one now.
    void setEditorSetup(std::function<void()> setup) { m_editorSetup = std::move(setup); }

    QString caption() const override;
    QSize initialSize() const override { return {627, m_modify ? 366 : 365}; }
    int helpNumber() const override { return 3; }
    bool modifyMode() const override { return m_modify; }
    void prepareShow() override;
    void focusFirst() override;
    void confirm() override;
    // Drops the selection only when an old tag was being modified.
    void cancel() override;

    // The hidden source field: the chosen picture's path.
    QString source() const { return m_source; }
    // The folder the folder list shows.
    QString folder() const { return m_folder; }

private:
    void buildControls();
    QWidget *buildLocalPage();
    QWidget *buildInternetPage();
    void setSource(const QString &source);
    void setFolder(const QString &folder);
    void refreshFiles();
    void selectFile(const QString &name);
    void fileChosen();
    void pageChanged(bool emptySizes);
    void loadPreview(bool keepSize);
    void sizeFieldChanged(NumericField *field);
    void zoom(int by);
    void originalSize();
    void showSizeInFields();
    void editPicture();
    void viewAddress();
    // The image search site of the settings in the browser; without one, the user is told where to set it.
    void searchImages();
    bool onInternetPage() const;
    QString resolved(const QString &source) const;

    QTabWidget *m_pages;
    QComboBox *m_drives;
    QListWidget *m_folders;
    QListWidget *m_files;
    QComboBox *m_filter;
    QComboBox *m_address;
    QPushButton *m_search;
    QPushButton *m_view;
    QScrollArea *m_scroll;
    ImagePreview *m_preview;
    QMenu *m_menu;
    QGroupBox *m_settings;
    NumericField *m_width;
    NumericField *m_height;
    NumericField *m_border;
    QLineEdit *m_alt;
    QLineEdit *m_name;

    std::function<void()> m_editorSetup;
    QString m_source;
    QString m_loadedSource;
    QString m_folder;
    QString m_documentFolder;
    bool m_modify = false;
    // Set while the program changes a list, so that the user's handlers stay quiet.
    bool m_quiet = false;
};

} // namespace pelvo
