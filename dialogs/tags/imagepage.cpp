/*
 * Lets the user pick a picture in a folder browser or give its internet address, set size, border,
 * tooltip and name, and inserts the resulting tag. fill() stores the mode and the tag's values,
 * prepareShow() then lists the folder and loads the preview, and confirm() checks the input,
 * closes the dialog and passes on the tag. m_source drives the local side: setSource() enables or
 * empties the settings by it, and loadPreview() reads the picture behind it. Size fields and
 * preview update each other, while m_quiet mutes the file list and tab handlers during changes
 * made by code.
 */
#include "imagepage.h"

#include "colorfield.h"
#include "colors.h"
#include "externaltools.h"
#include "imagetag.h"
#include "linktags.h"
#include "numericfield.h"
#include "paths.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>

namespace pelvo {

namespace {

// The preview widget never grows past this, whatever the size fields say.
constexpr int PreviewLimit = 8192;

// Background of the size fields while a picture is chosen (system colour value 11647170).
constexpr quint32 SizeFieldValue = 11647170;

// Shared by fill() and loadPreview(); both append the source in parentheses.
const QString Unsupported =
    QStringLiteral("A kijelölt képállomány kinézete, illetve formátuma nem támogatott!");

// Takes 64 bits so that a long number from a size field, or the sum made in zoom(), is cut to the
// range before it is narrowed to int: -3 becomes 0 and 12000 becomes 8192.
int clampedSide(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, PreviewLimit));
}

// The row layout belongs to the group, so fields added to it become the group's children, whatever
// parent they were created with.
QGroupBox *groupAround(const QString &title, std::initializer_list<QWidget *> fields, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(4, 2, 4, 4);
    for (QWidget *w : fields)
        row->addWidget(w);
    return group;
}

} // namespace

// A default QSize is -1 by -1, so the preview is set to 0 by 0 here before anyone reads its size.
ImagePreview::ImagePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("iSeged"));
    setPreviewSize({0, 0});
}

void ImagePreview::setImage(const QImage &image)
{
    m_image = image;
    update();
}

// Two sizes are kept: m_size is the requested one with negatives raised to 0, the widget's own is
// limited as well. For 10000 by 300, previewSize() answers 10000 by 300 while the widget is 8192
// by 300.
void ImagePreview::setPreviewSize(QSize size)
{
    m_size = QSize(std::max(0, size.width()), std::max(0, size.height()));
    setFixedSize(std::min(m_size.width(), PreviewLimit), std::min(m_size.height(), PreviewLimit));
    update();
}

// Stretches the whole picture over the widget. m_image itself is never rescaled, so repeated
// zooming starts from the full picture each time and loses no detail.
void ImagePreview::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() == 0 || height() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

// The position is sent in screen coordinates because QMenu::popup() expects them.
void ImagePreview::mousePressEvent(QMouseEvent *event)
{
    emit menuRequested(event->globalPosition().toPoint());
    event->accept();
}

// The controls must exist before setSource() runs, since it writes to the fields and the preview.
// The empty source makes the page start with its settings disabled and gray.
ImagePage::ImagePage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pKepBeker"));
    buildControls();
    setSource({});
}

// Drive and folder items carry their path as item data, and the handlers pass that to setFolder().
// The visible text may be indented or use native separators, so it must not be used as a path.
QWidget *ImagePage::buildLocalPage()
{
    auto *page = new QWidget;
    m_drives = new QComboBox(page);
    m_drives->setObjectName(QStringLiteral("Drive"));
    m_drives->setToolTip(QStringLiteral("Meghajtó kiválasztása"));
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());

    m_folders = new QListWidget(page);
    m_folders->setObjectName(QStringLiteral("dKep"));
    m_folders->setToolTip(QStringLiteral("Könyvtár kiválasztása"));

    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("fKep"));
    m_files->setToolTip(QStringLiteral("A kép állomány kiválasztása"));

    m_filter = new QComboBox(page);
    m_filter->setObjectName(QStringLiteral("Filter"));
    m_filter->setToolTip(QStringLiteral("A keresett kép formátum"));
    // Added in the order of imageFilters(), because refreshFiles() uses the box's index to find
    // the patterns in that list.
    for (const ImageFilter &f : imageFilters())
        m_filter->addItem(f.description);
    m_filter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_filter->setMinimumContentsLength(12);
    m_drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_drives->setMinimumContentsLength(8);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_drives, 0, 0);
    grid->addWidget(m_folders, 1, 0);
    grid->addWidget(m_files, 0, 1, 2, 1);
    grid->addWidget(m_filter, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // activated is emitted only for a choice by the user, so setFolder() can select the matching
    // drive without being called again.
    connect(m_drives, &QComboBox::activated, this,
            [this](int index) { setFolder(m_drives->itemData(index).toString()); });
    // The list is rebuilt after the activation's own handling has finished with the item.
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QString folder = item->data(Qt::UserRole).toString();
        QMetaObject::invokeMethod(
            this, [this, folder] { setFolder(folder); }, Qt::QueuedConnection);
    });
    // The current item changes with the mouse, the keyboard and also when the list is refilled;
    // m_quiet separates the last case from a real choice.
    connect(m_files, &QListWidget::currentItemChanged, this, [this] {
        if (!m_quiet) fileChosen();
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { confirm(); });
    // Connected after the items were added: the first item moves the index from -1 to 0, and that
    // signal would already list files while no folder is set.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] { refreshFiles(); });
    return page;
}

QWidget *ImagePage::buildInternetPage()
{
    auto *page = new QWidget;
    m_address = new QComboBox(page);
    m_address->setObjectName(QStringLiteral("cIntKep"));
    m_address->setEditable(true);
    // Without NoInsert, pressing Enter would add each typed address to the list of prefixes.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->addItems(webAddressPrefixes());
    m_address->setCurrentText(QStringLiteral("http://"));

    m_search = new QPushButton(QStringLiteral("Képkeresés az interneten"), page);
    m_search->setObjectName(QStringLiteral("Panel47"));
    m_view = new QPushButton(QStringLiteral("A kép megtekintése az alapértelmezett böngészőben"), page);
    m_view->setObjectName(QStringLiteral("Panel52"));

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(m_address);
    column->addWidget(m_view);
    column->addWidget(m_search);
    column->addStretch(1);

    connect(m_search, &QPushButton::clicked, this, [this] { searchImages(); });
    connect(m_view, &QPushButton::clicked, this, &ImagePage::viewAddress);
    return page;
}

void ImagePage::buildControls()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pLapok"));
    m_pages->addTab(buildLocalPage(), QStringLiteral("A helyi merevlemezről"));
    m_pages->addTab(buildInternetPage(), QStringLiteral("Az internetről"));

    m_preview = new ImagePreview;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sScroll"));
    m_scroll->setToolTip(QStringLiteral("Kattints az egérrel a helyi menü megjelenítéséhez"));
    // The scroll area takes ownership of the preview, which is why it was created without a
    // parent.
    m_scroll->setWidget(m_preview);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setMinimumWidth(200);
    // The preview is hidden on the internet page; the page keeps its shape.
    QSizePolicy keep = m_scroll->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_scroll->setSizePolicy(keep);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pSeged"));
    m_menu->addAction(QStringLiteral("Kicsinyítés"), this, [this] { zoom(-5); });
    m_menu->addAction(QStringLiteral("Nagyítás"), this, [this] { zoom(5); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Eredeti méret"), this, &ImagePage::originalSize);
    m_menu->addAction(QStringLiteral("Szerkesztés"), this, &ImagePage::editPicture);
    // Not exec(): a nested loop would hold up the dialog's own handling.
    connect(m_preview, &ImagePreview::menuRequested, m_menu, [this](const QPoint &at) { m_menu->popup(at); });

    m_settings = new QGroupBox(QStringLiteral("Kép beállításai "), this);
    m_settings->setObjectName(QStringLiteral("gBeallit"));
    m_width = new NumericField(m_settings);
    m_width->setObjectName(QStringLiteral("eWidth"));
    m_height = new NumericField(m_settings);
    m_height->setObjectName(QStringLiteral("eHeight"));
    m_border = new NumericField(m_settings);
    m_border->setObjectName(QStringLiteral("eBorder"));
    for (NumericField *f : {m_width, m_height, m_border})
        f->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    m_alt = new QLineEdit(m_settings);
    m_alt->setObjectName(QStringLiteral("eAlt"));
    m_alt->setToolTip(
        QStringLiteral("Ez a szöveg jelenik meg az egér helyénél, ha az egeret a kép fölé visszük"));
    m_name = new QLineEdit(m_settings);
    m_name->setObjectName(QStringLiteral("eKepNev"));
    m_name->setToolTip(
        QStringLiteral("A kép neve. Ajánlatos beállítani, ha például JavaScript-el is dolgozunk"));

    auto *fields = new QHBoxLayout(m_settings);
    fields->setContentsMargins(4, 2, 4, 4);
    fields->addWidget(
        groupAround(QStringLiteral(" &Szélesség    Magassság "), {m_width, m_height}, m_settings));
    fields->addWidget(groupAround(QStringLiteral("  &Keret   "), {m_border}, m_settings));
    fields->addWidget(
        groupAround(QStringLiteral("    Megjelenő szöveg &rámutatáskor     "), {m_alt}, m_settings), 2);
    fields->addWidget(groupAround(QStringLiteral("        &Név          "), {m_name}, m_settings), 1);

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel4", "Panel5");

    auto *top = new QHBoxLayout;
    top->addWidget(m_pages, 3);
    top->addWidget(m_scroll, 2);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(top, 1);
    page->addWidget(m_settings);
    page->addLayout(buttons);

    // Connected after the tabs were added: the first addTab() already emits currentChanged, and
    // pageChanged() needs m_scroll and the size fields, which did not exist then.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (!m_quiet) pageChanged(true);
    });
    // textChanged is emitted for setText() as well, so code that fills a size field also resizes
    // the preview.
    connect(m_width, &QLineEdit::textChanged, this, [this] { sizeFieldChanged(m_width); });
    connect(m_height, &QLineEdit::textChanged, this, [this] { sizeFieldChanged(m_height); });
    connect(m_border, &QLineEdit::textChanged, this, [this] { sizeFieldChanged(m_border); });
    connect(m_alt, &QLineEdit::textChanged, m_preview, &QWidget::setToolTip);
}

QString ImagePage::caption() const
{
    return m_modify ? QStringLiteral("Kép tulajdonságainak módosítása") : QStringLiteral("Kép beszúrása");
}

// Relies on the order of the addTab() calls in buildControls(): 0 is the local page, 1 the
// internet page.
bool ImagePage::onInternetPage() const
{
    return m_pages->currentIndex() == 1;
}

QString ImagePage::resolved(const QString &source) const
{
    return fajlFizikaihely(source, m_documentFolder);
}

// Must run before prepareShow(), which reads the mode, the source and the document folder stored
// here. In new mode an empty selection leaves the tooltip text of the previous use in place.
bool ImagePage::fill(bool modify, const QStringList &tagValues, const QString &documentFolder,
                     const QString &selection)
{
    m_modify = modify;
    m_documentFolder = documentFolder;
    m_loadedSource.clear();
    if (!modify) {
        if (!selection.isEmpty()) m_alt->setText(selection);
        setSource(m_source);
        return true;
    }

    // value() gives an empty string past the end of the list, so a short list leaves the later
    // fields empty.
    const QString src = tagValues.value(1);
    m_name->setText(tagValues.value(0));
    // Comes before the sizes are filled in, because an empty source clears them.
    setSource(src);
    m_width->setText(tagValues.value(2));
    m_height->setText(tagValues.value(3));
    m_border->setText(tagValues.value(4));
    m_alt->setText(tagValues.value(5));
    const bool web = webcim(src);
    // Without the flag, switching to the internet tab would run pageChanged(true) and wipe the
    // sizes just read from the tag.
    m_quiet = true;
    m_pages->setCurrentIndex(web ? 1 : 0);
    m_quiet = false;
    const bool supported = web || supportedImageType(src);
    // The spelling found in the tag is kept apart from m_source, which changes with each choice;
    // confirm() compares against it.
    m_loadedSource = src;
    if (!web && !fajlellenorzes(resolved(src))) {
        host().ask(
            MsgKind::Error,
            QStringLiteral("A kijelölt kép forrása nem található a megadott, következő elérési úton:\r\n") +
                QDir::toNativeSeparators(resolved(src)),
            Ok);
        // A missing file does not stop the dialog: the page opens without a source, in the
        // document's folder, so that another picture can be chosen.
        setSource({});
        setFolder(m_documentFolder);
    }
    // m_source is empty here if the file was missing, so the user does not get a second error for
    // the same picture.
    if (!supported && !m_source.isEmpty()) {
        host().ask(MsgKind::Error, Unsupported + QStringLiteral("\r\n( ") + m_source + QStringLiteral(" )"),
                   Ok);
        return false;
    }
    return true;
}

void ImagePage::prepareShow()
{
    // The folder is listed on the first opening, not at start-up.
    if (m_folder.isEmpty()) setFolder(context().dataFolder());
    if (m_modify) {
        // Sources with a double slash or a double backslash, such as web addresses and network
        // paths, are not looked up in the folder browser.
        if (!m_source.isEmpty() && !m_source.contains(QStringLiteral("//")) &&
            !m_source.contains(QStringLiteral("\\\\"))) {
            const QFileInfo file(resolved(m_source));
            setFolder(file.absolutePath());
            m_filter->setCurrentIndex(filterIndexForSource(m_source));
            // Setting the filter lists the files only if its index changed, so the list is
            // refilled explicitly.
            refreshFiles();
            // true keeps the width, height and border that fill() took from the tag.
            loadPreview(true);
            // Done last, since the refill above removed the selection. It stays silent; otherwise
            // fileChosen() would replace the tag's source and overwrite its sizes with the
            // picture's own.
            selectFile(file.fileName());
        }
    } else {
        if (context().settings().option(Option::BrowseFromDocumentFolder) == 1) setFolder(m_documentFolder);
        // A new picture starts with nothing chosen, even if the page was used before; this also
        // empties the sizes.
        setSource({});
    }
    if (onInternetPage()) m_address->setCurrentText(m_source);
    // The sizes read from an old tag stay, also on the internet page.
    pageChanged(!m_modify);
}

void ImagePage::focusFirst()
{
    if (onInternetPage())
        m_address->setFocus();
    else
        m_files->setFocus();
}

// Changes only the state that follows from having a source or not. It neither loads the picture
// nor fills the sizes, so callers follow it with loadPreview() or set the fields themselves.
// Tooltip and name keep their text even when the source is emptied.
void ImagePage::setSource(const QString &source)
{
    m_source = source;
    const bool chosen = !source.isEmpty();
    m_settings->setEnabled(chosen);
    if (chosen) {
        setFieldBase(m_alt, normalFieldColor());
        setFieldBase(m_name, normalFieldColor());
        for (QWidget *w : {m_width, m_height, m_border})
            setFieldBase(w, colorFromSystemValue(SizeFieldValue));
        return;
    }
    m_preview->setImage({});
    m_preview->setPreviewSize({0, 0});
    m_width->clear();
    m_height->clear();
    m_border->clear();
    // The list type is spelled out because the pointers are of two types, QLineEdit and
    // NumericField, and could not be deduced as one.
    for (QWidget *w : std::initializer_list<QWidget *>{m_alt, m_name, m_width, m_height, m_border})
        setFieldBase(w, Qt::gray);
}

void ImagePage::setFolder(const QString &folder)
{
    // A folder that is gone shows its nearest existing parent.
    QDir dir(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!dir.exists() && dir.cdUp()) {
    }
    m_folder = dir.absolutePath();

    m_quiet = true;
    m_folders->clear();
    QStringList chain;
    // Collects the path from the root down by walking up and prepending. C:/kepek/nyar gives C:/,
    // C:/kepek and C:/kepek/nyar; cdUp() fails at the root and ends the loop.
    for (QDir up = dir;;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    // Indents by two spaces a level. A root such as C:/ has no file name, so its whole path is
    // shown instead.
    auto add = [this](const QString &path, int level, const QIcon &icon) {
        const QString name = QFileInfo(path).fileName();
        auto *item = new QListWidgetItem(icon, QString(level * 2, u' ') +
                                                   (name.isEmpty() ? QDir::toNativeSeparators(path) : name));
        item->setData(Qt::UserRole, path);
        m_folders->addItem(item);
        return item;
    };
    QListWidgetItem *current = nullptr;
    for (int i = 0; i < chain.size(); ++i)
        current = add(chain.at(i), i, open);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Subfolders stand one level below the shown folder: with the three entries of the example
    // above they get level 3, which is six spaces.
    for (const QString &sub : subfolders)
        add(dir.filePath(sub), int(chain.size()), closed);
    m_folders->setCurrentItem(current);
    // The root of the chain is matched with the drives' item data; if no drive has that path, the
    // box keeps its selection.
    const int drive = m_drives->findData(chain.first());
    if (drive >= 0) m_drives->setCurrentIndex(drive);
    m_quiet = false;
    // Called after the flag is reset, because refreshFiles() sets and clears m_quiet itself and
    // the flag does not count nested uses.
    refreshFiles();
}

// Lists the files of m_folder that match the chosen filter. The index is -1 when nothing is
// selected, and the first filter is used then. The refill leaves no file chosen by the user, but
// m_source stays as it was.
void ImagePage::refreshFiles()
{
    const int index = std::max(0, m_filter->currentIndex());
    const QStringList names = QDir(m_folder).entryList(imageFilters().at(index).patterns, QDir::Files,
                                                       QDir::Name | QDir::IgnoreCase);
    m_quiet = true;
    m_files->clear();
    m_files->addItems(names);
    m_quiet = false;
}

// Marks a file without treating it as a new choice. A name that the filter has left out clears the
// selection.
void ImagePage::selectFile(const QString &name)
{
    const QList<QListWidgetItem *> found = m_files->findItems(name, Qt::MatchExactly);
    m_quiet = true;
    m_files->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    m_quiet = false;
}

void ImagePage::fileChosen()
{
    QListWidgetItem *item = m_files->currentItem();
    if (!item) return;
    // A root folder already ends in a slash: C:/ gives C:/a.png, while C:/kepek gives
    // C:/kepek/a.png. The source has to be set before loadPreview(), which reads it.
    setSource(m_folder + (m_folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + item->text());
    loadPreview(false);
}

// Hides the preview on the internet page. With emptySizes the numbers are dropped too, since they
// belong to the local picture; prepareShow() passes false for an existing tag.
void ImagePage::pageChanged(bool emptySizes)
{
    m_scroll->setVisible(!onInternetPage());
    if (!onInternetPage()) return;
    m_address->setFocus();
    if (!emptySizes) return;
    m_width->clear();
    m_height->clear();
    m_border->clear();
}

// Reads the file behind m_source and sets the preview size. With keepSize the fields decide the
// size, otherwise the picture does and the fields are overwritten.
void ImagePage::loadPreview(bool keepSize)
{
    if (onInternetPage() || m_source.isEmpty()) return;
    if (!keepSize) {
        m_width->setText(QStringLiteral("0"));
        m_height->setText(QStringLiteral("0"));
        m_border->setText(QStringLiteral("0"));
    }
    const QString path = resolved(m_source);
    if (!QFileInfo(path).isFile()) {
        host().ask(MsgKind::Error, QStringLiteral("A forrásként megadott helyi állomány nem található!"), Ok);
        return;
    }
    QImageReader reader(path);
    // The format is taken from the data, so a picture with the wrong extension can still be read.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Nothing to show; a size of 0 would hide the picture in the page, so none is written.
        m_preview->setImage({});
        m_preview->setPreviewSize({0, 0});
        if (!keepSize) {
            m_width->clear();
            m_height->clear();
        }
        host().ask(MsgKind::Error, Unsupported + QStringLiteral("\r\n( ") + m_source + QStringLiteral(" )"),
                   Ok);
        return;
    }
    m_preview->setImage(image);
    QSize size = image.size();
    if (keepSize) {
        // A field that is not a whole number leaves that side at the picture's own size. An 800 by
        // 600 picture with 400 in the width field and an unusable height is shown at 400 by 600.
        if (isIntegerText(m_width->text())) size.setWidth(clampedSide(m_width->text().toLongLong()));
        if (isIntegerText(m_height->text())) size.setHeight(clampedSide(m_height->text().toLongLong()));
        m_preview->setPreviewSize(size);
    } else {
        m_preview->setPreviewSize(size);
        showSizeInFields();
    }
}

// Brings a typed number into plain form and passes it to the preview. The border goes through the
// first step only. Text that is not a whole number is left alone and the preview keeps its size.
void ImagePage::sizeFieldChanged(NumericField *field)
{
    const QString text = field->text();
    if (!isIntegerText(text)) return;
    const qint64 value = text.toLongLong();
    const QString canonical = QString::number(value);
    // 007 is replaced by 7. The setText() call re-enters this method, and that inner call updates
    // the preview, so the outer one must return.
    if (canonical != text) {
        field->setText(canonical); // comes back here with the canonical text
        return;
    }
    QSize size = m_preview->previewSize();
    if (field == m_width)
        size.setWidth(clampedSide(value));
    else if (field == m_height)
        size.setHeight(clampedSide(value));
    else
        return;
    m_preview->setPreviewSize(size);
}

// Adds pixels, not percent, to both sides: 100 by 50 becomes 95 by 45 with -5, so the proportions
// shift a little.
void ImagePage::zoom(int by)
{
    QSize size = m_preview->previewSize();
    // Shrinking stops once a side is 5 or less, so the picture cannot vanish at 0.
    if (by < 0 && (size.width() <= 5 || size.height() <= 5)) return;
    size = QSize(clampedSide(qint64(size.width()) + by), clampedSide(qint64(size.height()) + by));
    m_preview->setPreviewSize(size);
    showSizeInFields();
}

void ImagePage::originalSize()
{
    m_preview->setPreviewSize(m_preview->image().size());
    showSizeInFields();
}

// Works on a copy of the size, because filling the width already triggers sizeFieldChanged(),
// which sets the preview size again before the height is written.
void ImagePage::showSizeInFields()
{
    const QSize size = m_preview->previewSize();
    m_width->setText(QString::number(size.width()));
    m_height->setText(QString::number(size.height()));
}

// A configured editor is started with the picture as its argument, or with none if nothing is
// chosen, and the dialog stays open. Without an editor the user is asked first, and on yes the
// dialog closes before the setup runs.
void ImagePage::editPicture()
{
    const QString editor = configuredImageEditor(context().settings().imageEditor);
    if (!editor.isEmpty()) {
        QStringList arguments;
        if (!m_source.isEmpty()) arguments << QDir::toNativeSeparators(resolved(m_source));
        if (!context().ui().startProgram(editor, arguments))
            host().ask(MsgKind::Error, programNotStartedMessage(editor), Ok);
        return;
    }
    if (host().ask(MsgKind::Confirmation, imageEditorQuestion(), Yes | No) != Yes) return;
    host().closeDialog();
    // Calling an empty std::function throws, so the setup is optional.
    if (m_editorSetup) m_editorSetup();
}

void ImagePage::searchImages()
{
    const QString site = context().addresses().imageSearch;
    if (site.isEmpty()) {
        host().ask(MsgKind::Information,
                   QStringLiteral("Nincs megadva képkereső oldal.\r\nA címét az Adatok mappa "
                                  "html-pelvo.ini állományának [Addresses] csoportjában, az imageSearch "
                                  "kulcsnál adhatod meg."),
                   Ok);
        return;
    }
    context().ui().openUrl(QUrl::fromUserInput(site));
}

void ImagePage::viewAddress()
{
    const QString address = m_address->currentText();
    if (address.contains(u'.'))
        context().ui().openUrl(QUrl::fromUserInput(address));
    else
        host().ask(MsgKind::Error, QStringLiteral("A megadott internetes hivatkozás érvénytelen!"), Ok);
}

void ImagePage::cancel()
{
    if (m_modify) context().dropSelection();
    host().closeDialog();
}

// The checks run before anything is changed, and each refusal leaves the dialog open. Also reached
// by a double click in the file list.
void ImagePage::confirm()
{
    const bool internet = onInternetPage();
    const QString address = m_address->currentText();
    // On the internet page only the address decides (a width of "50%" read from an old tag is kept).
    bool valid = imageNumbersValid(m_width->text(), m_height->text(), m_border->text());
    if (!internet && !valid && m_settings->isEnabled())
        host().ask(
            MsgKind::Error,
            QStringLiteral("Egy vagy több kép tulajdonság-érték nem szabályos!\r\nJavítsd ki légyszíves!"),
            Ok);

    const QString path = tagReference(m_source, m_documentFolder);
    // The question comes last in the condition, so it is asked only for a valid local picture on
    // another drive with warnings turned on.
    if (!internet && valid && onOtherDrive(path) && context().warningsOn() &&
        host().ask(MsgKind::Warning,
                   QStringLiteral(
                       "A választott kép nem azon a meghajtón van, ahol az épp szerkesztett dokumentum!\r\n"
                       "Ajánlatos ezt elkerülni! Biztos be szeretnéd szúrni ezt a képet?"),
                   Yes | No) != Yes)
        valid = false;
    if (internet) {
        // Replaces the result of the number check, so sizes never block an internet address.
        valid = address.contains(u'.');
        if (!valid) {
            host().ask(MsgKind::Error,
                       QStringLiteral("A megadott cím formátuma érvénytelen!\r\nJavítsd ki légyszíves!"), Ok);
            m_address->setFocus();
        }
    }
    // Without a chosen file the settings are disabled and no message was shown; the button then
    // simply does nothing.
    if (!valid || (!internet && m_source.isEmpty())) return;

    host().closeDialog();
    ImageValues values;
    values.name = m_name->text();
    values.width = m_width->text();
    values.height = m_height->text();
    values.border = m_border->text();
    values.alt = m_alt->text();
    if (internet) {
        values.source = address;
    } else {
        values.source = path;
        // From here m_source holds the reference as written in the tag, no longer the path from
        // the browser.
        setSource(path);
        // Tells the user that the reference was rewritten, if the old tag spelled its path with
        // backslashes.
        if (m_modify && m_loadedSource.contains(u'\\') && context().warningsOn())
            host().ask(MsgKind::Information, atiras(QStringLiteral("kép"), m_loadedSource, path), Ok);
    }
    context().kodBeszur({buildImageTag(values), 0});
}

} // namespace pelvo
