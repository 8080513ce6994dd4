/*
 * Edits a link: its address, visible text, status bar text and target, and inserts the finished
 * tag through the context. fill() must run first, because it determines the kind of link, and that
 * kind decides which fields can be used, what the address field means and which caption is shown.
 * For anchors and jumps the page turns into a plain name editor through setNameMode(). confirm()
 * then checks the address according to the same state, closes the dialog and hands the built tag
 * on.
 */
#include "linkpage.h"

#include "colorfield.h"
#include "imagetag.h"
#include "paths.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// Buttons get stretch 0 and keep their width, so the edit field or combo box takes the space that
// is left.
QGroupBox *group(const QString &title, std::initializer_list<QWidget *> widgets, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 4);
    for (QWidget *w : widgets)
        row->addWidget(w, qobject_cast<QPushButton *>(w) ? 0 : 1);
    return box;
}

} // namespace

LinkPage::LinkPage(TfBeker *host) : BekerPage(host)
{
    setObjectName(QStringLiteral("pHivatkozas"));
    buildControls();
}

void LinkPage::buildControls()
{
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("eLinkCim"));
    m_address->setToolTip(QStringLiteral("Melyik dokumentumra mutat a hivatkozás"));
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setObjectName(QStringLiteral("BitBtn11"));
    m_browse->setToolTip(QStringLiteral("Cím, mint egy fájl tallózása"));
    m_http = new QPushButton(QStringLiteral("http"), this);
    m_http->setObjectName(QStringLiteral("BitBtn12"));
    m_http->setToolTip(QStringLiteral("Cím törlése a \"http://\" szöveggel"));
    m_addressGroup = group(QStringLiteral(" &Cím: "), {m_address, m_browse, m_http}, this);
    m_addressGroup->setObjectName(QStringLiteral("gHivCim"));

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("eLinkSzoveg"));
    m_text->setToolTip(QStringLiteral("Az a szöveg vagy Html TAG, amire kattintva lép életbe a hivatkozás"));
    m_copyAddress = new QPushButton(QStringLiteral("cím"), this);
    m_copyAddress->setObjectName(QStringLiteral("BitBtn8"));
    m_copyAddress->setToolTip(QStringLiteral("A szöveg felveszi a hívatkozás címének szövegét"));

    m_status = new QLineEdit(this);
    m_status->setObjectName(QStringLiteral("eLinkAllapotsor"));

    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("cLinkCelpont"));
    m_target->addItems(standardTargets());

    for (QPushButton *b : {m_browse, m_http, m_copyAddress}) {
        // In a QDialog push buttons are auto-default, and Enter in a field could press one of
        // these instead of the insert button.
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
    }

    QHBoxLayout *buttons = buttonRow(QStringLiteral("Beszúr"), "Panel1");

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(2);
    page->addWidget(m_addressGroup);
    page->addWidget(group(QStringLiteral(" &Megjelenő szöveg: "), {m_text, m_copyAddress}, this));
    page->addWidget(group(QStringLiteral(" Á&llapotsor szövege rámutatáskor: "), {m_status}, this));
    page->addWidget(group(QStringLiteral("A &hivatkozás helye,célpontja: "), {m_target}, this));
    page->addStretch(1);
    page->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, &LinkPage::browse);
    connect(m_http, &QPushButton::clicked, this, [this] {
        m_address->setText(QStringLiteral("http://"));
        m_address->setFocus();
        // Puts the cursor behind the prefix without selecting it, so the user can type on.
        m_address->end(false);
    });
    connect(m_copyAddress, &QPushButton::clicked, this, [this] { m_text->setText(m_address->text()); });
}

// The kind matters only for an existing tag; a new link has one caption.
QString LinkPage::caption() const
{
    if (!m_modify) return QStringLiteral("Hivatkozás készítése");
    switch (m_kind) {
    case LinkKind::Anchor:
        return QStringLiteral("Horgonynév megváltoztatása");
    case LinkKind::Jump:
        return QStringLiteral("A horgony címének megváltoztatása");
    default:
        return QStringLiteral("Hivatkozás tulajdonságainak módosítása");
    }
}

// Resets the page first, since it can be reused after a different kind of link. The returned kind
// is the one the page was set up for.
LinkKind LinkPage::fill(bool modify, const QStringList &tagValues, const QString &documentFolder,
                        const QString &selection)
{
    m_modify = modify;
    m_documentFolder = documentFolder;
    m_kind = LinkKind::Ordinary;
    // The preselected target for a new link; an existing tag starts from NoTargetIndex instead, so
    // a tag without a target does not gain one.
    m_target->setCurrentIndex(1);

    if (modify) {
        const QString href = tagValues.value(0);
        const QString status = tagValues.value(1);
        const QString target = tagValues.value(2);
        const QString name = tagValues.value(3);
        m_status->clear();
        m_text->clear();
        m_target->setCurrentIndex(NoTargetIndex);
        m_kind = linkKind(href, status, target, name);
        m_address->setText(href);
        // Only an ordinary link is looked up on disk, and only with the option set to 1. The
        // message does not stop the filling, so a broken link can be opened and corrected.
        if (m_kind == LinkKind::Ordinary && !QFileInfo(fajlFizikaihely(href, documentFolder)).isFile() &&
            context().settings().option(Option::SafeTagModification) == 1)
            host().ask(MsgKind::Error,
                       QStringLiteral("A hivatkozás célponjaként megadott állomány nem található, vagy nem "
                                      "állomány!\r\n( ") +
                           href + QStringLiteral(" )"),
                       Ok);
        m_status->setText(status);
        if (!target.isEmpty()) {
            const int index = targetIndex(target);
            if (index >= 0) {
                m_target->setCurrentIndex(index);
            } else {
                if (context().warningsOn())
                    host().ask(MsgKind::Warning,
                               QStringLiteral("Nem szabványos a hivatkozás célpontjának megnevezése!\r\n"
                                              "(A gyanús megnevezést a célpont-lista aljára helyeztem)"),
                               Ok);
                // Kept as it was: written back from the list's bottom.
                m_target->addItem(target);
                m_target->setCurrentIndex(m_target->count() - 1);
            }
        }
    }

    // The values of an existing tag do not include its text, so the field is emptied and locked in
    // modify mode, together with the button that would fill it.
    m_text->setText(modify ? QString() : selection);
    m_text->setEnabled(!modify);
    m_copyAddress->setEnabled(!modify);
    setFieldBase(m_text, modify ? QColor(Qt::gray) : normalFieldColor());
    // These defaults have to come before the switch: setNameMode(true) turns both buttons off and
    // changes the title, but setNameMode(false) does not turn them back.
    m_browse->setEnabled(true);
    m_http->setEnabled(true);
    m_addressGroup->setTitle(QStringLiteral(" &Cím: "));

    switch (m_kind) {
    case LinkKind::Email:
        break;
    case LinkKind::Anchor:
    case LinkKind::Jump:
        setNameMode(true);
        // An anchor shows its name attribute. A jump shows its href without the first character,
        // so #lap appears as lap.
        m_address->setText(m_kind == LinkKind::Anchor ? tagValues.value(3) : tagValues.value(0).mid(1));
        break;
    case LinkKind::Ordinary:
    case LinkKind::Web:
        setNameMode(false);
        break;
    }
    return m_kind;
}

// With names set, status, target, browsing and the http button have no meaning and are locked. The
// disabled target also serves as a sign for confirm() to skip the file check.
void LinkPage::setNameMode(bool names)
{
    m_status->setEnabled(!names);
    m_target->setEnabled(!names);
    setFieldBase(m_status, names ? QColor(Qt::gray) : normalFieldColor());
    setFieldBase(m_target, names ? QColor(Qt::gray) : normalFieldColor());
    if (!names) return;
    m_browse->setEnabled(false);
    m_http->setEnabled(false);
    m_addressGroup->setTitle(QStringLiteral(" Név: "));
}

void LinkPage::focusFirst()
{
    m_address->setFocus();
}

void LinkPage::browse()
{
    m_address->setFocus();
    FileDialogRequest request;
    request.caption = QStringLiteral("Állomány, mint a hivatkozás célpontjának megadása");
    request.folder = m_documentFolder;
    request.filters = QStringLiteral("Webdokumentumok (.html, .htm)|*.html; *.htm|Szöveges állományok "
                                     "(.txt)|*.txt|Minden állomány (*.*)|*.*");
    const FileDialogAnswer answer = context().ui().openFiles(&host(), request);
    // Empty when the user cancelled; the address then stays untouched.
    if (answer.files.isEmpty()) return;
    // The first file is used, written relative to the document's folder. Focus then moves to the
    // text field, unless modify mode has locked it.
    m_address->setText(relativeReference(answer.files.first(), m_documentFolder));
    m_address->end(false);
    if (m_text->isEnabled()) m_text->setFocus();
}

// Works with two spellings: the typed address decides whether this is a web or script link, and
// the converted path is checked and written to the tag.
void LinkPage::confirm()
{
    const QString address = m_address->text();
    const QString path = tagReference(address, m_documentFolder);
    const bool web = webcim(address);
    // Looks for the letters anywhere in the address, in upper or lower case, so
    // JavaScript:history.back() needs no file on disk.
    const bool script = address.toLower().contains(QStringLiteral("script"));
    if (!QFileInfo(fajlFizikaihely(path, m_documentFolder)).isFile() && !web && m_target->isEnabled() &&
        !script) {
        host().ask(MsgKind::Error, QStringLiteral("A választott állomány nem található!"), Ok);
        return;
    }
    // The question stands last, so it is asked only when an ordinary local link leads to another
    // drive and a document is open.
    if (!script && !path.isEmpty() && onOtherDrive(path) && m_kind == LinkKind::Ordinary && !web &&
        context().hasDocument() &&
        host().ask(
            MsgKind::Warning,
            QStringLiteral("A megadott állomány nem a dokumentum meghajtóján van!\r\n"
                           "Mindenképpen ajánlatos ezt elkerülni!\r\n\r\nEnnek ellenére mégis beszúrod?"),
            Yes | No) != Yes)
        return;
    // An anchor or jump with no name can get this far, as its file check was skipped; nothing is
    // inserted and the dialog stays open.
    if (path.isEmpty()) return;

    host().closeDialog();
    // The field takes over the converted path, so it shows the same address as the tag.
    m_address->setText(path);
    LinkValues values;
    values.kind = m_kind;
    values.address = path;
    values.status = m_status->text();
    values.target = targetKeyword(m_target->currentIndex(), m_target->currentText());
    // Empty in modify mode, because fill() cleared and locked the field; the modify flag is passed
    // along with it.
    values.text = m_text->text();
    values.modify = m_modify;
    const Insertion built = buildLinkTag(values);
    context().kodBeszur(built);
}

} // namespace pelvo
