/*
 * Builds a three-step form that gathers the values of a frame page and writes it as an .html file.
 * The constructor makes the steps once and keeps them in m_steps, so moving back and forth loses
 * no entries. Control goes forward through toPage2 and toPage3, which check a step and stay on it
 * when something is refused, while the back buttons call showStep directly. m_layout ties the
 * steps together: it selects the picture, decides whether frame C is shown and is part of what
 * values() hands to framePageLines. The sample and the final page both come from such a snapshot
 * of the widgets.
 */
#include "framewizard.h"

#include "linktags.h"
#include "numericfield.h"
#include "paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// A picture of a layout: the frames as boxes named A, B and C.
QPixmap layoutPicture(int layout, QSize size)
{
    // A new pixmap has undefined content, so it is filled before anything is drawn. A layout
    // number outside 1 to 8 gives back this plain white picture.
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    // One pixel is taken off because drawRect puts the right and bottom lines just past the
    // rectangle, and at full size they would fall outside the pixmap. For 44 by 34 the drawing
    // area is 43 by 33.
    const qreal w = size.width() - 1, h = size.height() - 1;
    // Takes position and size as fractions of the picture, so the layouts below hold at any size.
    // At 44 pixels wide, layout 1 makes A 0.35 * 43 = 15.05 wide and starts B at the same 15.05,
    // so neighbours share an edge.
    const auto box = [&](qreal x, qreal y, qreal bw, qreal bh, const char *letter) {
        const QRectF r(x * w, y * h, bw * w, bh * h);
        p.fillRect(r, QColor(0xCF, 0xE2, 0xF1));
        p.setPen(Qt::black);
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, QLatin1String(letter));
    };
    // The fractions of a case have to fill the picture without overlap. In layout 8, A takes the
    // left 0.4 at full height, and B and C share the other 0.6 with half the height each. Layouts
    // 1 and 2 draw no C, and layoutHasC, which decides whether C's fields are shown, has to agree
    // with that.
    switch (layout) {
    case 1:
        box(0, 0, 0.35, 1, "A"), box(0.35, 0, 0.65, 1, "B");
        break;
    case 2:
        box(0, 0, 1, 0.35, "A"), box(0, 0.35, 1, 0.65, "B");
        break;
    case 3:
        box(0, 0, 0.33, 1, "A"), box(0.33, 0, 0.34, 1, "B"), box(0.67, 0, 0.33, 1, "C");
        break;
    case 4:
        box(0, 0, 1, 0.33, "A"), box(0, 0.33, 1, 0.34, "B"), box(0, 0.67, 1, 0.33, "C");
        break;
    case 5:
        box(0, 0, 1, 0.35, "A"), box(0, 0.35, 0.5, 0.65, "B"), box(0.5, 0.35, 0.5, 0.65, "C");
        break;
    case 6:
        box(0, 0, 0.5, 0.5, "A"), box(0, 0.5, 0.5, 0.5, "B"), box(0.5, 0, 0.5, 1, "C");
        break;
    case 7:
        box(0, 0, 0.5, 0.6, "A"), box(0.5, 0, 0.5, 0.6, "B"), box(0, 0.6, 1, 0.4, "C");
        break;
    case 8:
        box(0, 0, 0.4, 1, "A"), box(0.4, 0, 0.6, 0.5, "B"), box(0.4, 0.5, 0.6, 0.5, "C");
        break;
    default:
        break;
    }
    return pixmap;
}

// Used for the buttons of page 1 and for the pictures on pages 2 and 3, so the chosen layout looks
// the same on each step.
const QSize PictureSize(44, 34);

} // namespace

// The make functions also set the member pointers, which the other methods use without a null
// test, so all three pages have to be built here.
FrameWizard::FrameWizard(TfBeker *host, WizardHost &wizardHost) : WizardPage(host, wizardHost)
{
    setObjectName(QStringLiteral("pKeretTunder"));
    m_steps = new QStackedWidget(this);
    m_steps->setObjectName(QStringLiteral("pcKeretTunder"));
    // The order of these calls is the step order: the stack counts from 0 and showStep subtracts
    // 1, so the page added first is step 1.
    m_steps->addWidget(makeLayoutPage());
    m_steps->addWidget(makeSizesPage());
    m_steps->addWidget(makeOptionsPage());
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(m_steps);
}

// This step has no forward button. A click on a picture chooses the layout and at once tries to go
// on, so the website and the file name have to be filled in before it. When toPage2 refuses them,
// the user corrects them and clicks a picture again.
QWidget *FrameWizard::makeLayoutPage()
{
    auto *step = new QWidget;
    auto *text = new QLabel(QStringLiteral("Válassz kattintással a lent található sablonok\n"
                                           "közül, az \"A\", \"B\" és \"C\" jelölés egy-egy\n"
                                           "webdokumentumot jelent."),
                            step);
    auto *pictures = new QGroupBox(QStringLiteral("Válassz a sablonok közül"), step);
    auto *grid = new QGridLayout(pictures);
    grid->setSpacing(4);
    // Layout numbers start at 1, the array at 0. For i = 5 the button is im6, it shows and chooses
    // layout 6, and it stands in row 5 / 4 = 1 and column 5 % 4 = 1.
    for (int i = 0; i < 8; ++i) {
        auto *button = new QToolButton(pictures);
        button->setObjectName(QStringLiteral("im%1").arg(i + 1));
        button->setIcon(layoutPicture(i + 1, PictureSize));
        button->setIconSize(PictureSize);
        button->setAutoRaise(true);
        // i is captured by value, because the loop variable no longer exists when the click comes.
        connect(button, &QToolButton::clicked, this, [this, i] { chooseLayout(i + 1); });
        m_pictures[i] = button;
        grid->addWidget(button, i / 4, i % 4);
    }
    m_websites = new QComboBox(step);
    m_websites->setObjectName(QStringLiteral("cTervek1"));
    m_fileName = new QLineEdit(step);
    m_fileName->setObjectName(QStringLiteral("eKeretNev"));
    auto *websiteLabel = new QLabel(QStringLiteral("&Webhely:"), step);
    websiteLabel->setBuddy(m_websites);
    auto *nameLabel = new QLabel(QStringLiteral("Állomány&név:"), step);
    nameLabel->setBuddy(m_fileName);
    auto *names = new QGridLayout;
    names->addWidget(websiteLabel, 0, 0);
    names->addWidget(m_websites, 0, 1, 1, 2);
    names->addWidget(nameLabel, 1, 0);
    names->addWidget(m_fileName, 1, 1);
    names->addWidget(new QLabel(QStringLiteral(".html"), step), 1, 2);
    names->setColumnStretch(1, 1);

    auto *cancelButton = new QPushButton(QStringLiteral("Mégse"), step);
    cancelButton->setObjectName(QStringLiteral("Panel38"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    layout->addWidget(pictures);
    layout->addLayout(names);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return step;
}

QWidget *FrameWizard::makeSizesPage()
{
    auto *step = new QWidget;
    m_picture2 = new QLabel(step);
    m_picture2->setObjectName(QStringLiteral("iMit1"));

    auto *sizes = new QGroupBox(QStringLiteral(" Méretek megadása "), step);
    auto *sizeGrid = new QGridLayout(sizes);
    sizeGrid->setVerticalSpacing(2);
    // Returns the label together with the field because C's label has to be hidden along with its
    // field; for A and B only the field is kept.
    const auto sizeField = [&](const char *name, const QString &caption, int row) {
        auto *field = new NumericField(sizes);
        field->setObjectName(QLatin1String(name));
        field->setText(QStringLiteral("50"));
        // The width follows the current font: room for five digits and 14 pixels more.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
        auto *label = new QLabel(caption, sizes);
        label->setBuddy(field);
        sizeGrid->addWidget(label, row, 0);
        sizeGrid->addWidget(field, row, 1);
        return std::pair{field, label};
    };
    m_a = sizeField("ea", QStringLiteral("\"&A\" rész:"), 0).first;
    m_b = sizeField("eb", QStringLiteral("\"&B\" rész:"), 1).first;
    std::tie(m_c, m_cLabel) = sizeField("ec", QStringLiteral("\"&C\" rész:"), 2);

    auto *units = new QGroupBox(QStringLiteral(" Mért. egység "), step);
    // The two radio buttons exclude each other through their common parent, the group box, so it
    // is enough for values() and toPage3 to look at m_percent.
    m_pixels = new QRadioButton(QStringLiteral("&Képpont"), units);
    m_pixels->setObjectName(QStringLiteral("rpt"));
    m_percent = new QRadioButton(QStringLiteral("&Százalék"), units);
    m_percent->setObjectName(QStringLiteral("rSzazalek"));
    m_percent->setChecked(true);
    auto *unitLayout = new QVBoxLayout(units);
    unitLayout->setSpacing(2);
    unitLayout->addWidget(m_pixels);
    unitLayout->addWidget(m_percent);

    auto *documents = new QGroupBox(QStringLiteral(" Keretablakok dokumentumjai "), step);
    auto *docGrid = new QGridLayout(documents);
    docGrid->setVerticalSpacing(2);
    const char *letters[] = {"A", "B", "C"};
    const char *hints[] = {"Pl.: Menusor", "Pl.: Fokeret", "Pl.: Also"};
    // Row i belongs to m_frames[i], and values() reads the array in the same order as A, B and C.
    // The object names run from eFile1 to eFile3 and from BitBtn14 to BitBtn16.
    for (int i = 0; i < 3; ++i) {
        Frame &f = m_frames[i];
        f.label = new QLabel(QStringLiteral("\"%1\":").arg(QLatin1String(letters[i])), documents);
        f.path = new QLineEdit(documents);
        f.path->setObjectName(QStringLiteral("eFile%1").arg(i + 1));
        f.browse = new QPushButton(documents);
        f.browse->setObjectName(QStringLiteral("BitBtn%1").arg(14 + i));
        f.browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        // Push buttons inside a QDialog are auto-default, and Enter could then open the file
        // chooser.
        f.browse->setAutoDefault(false);
        f.name = new QLineEdit(documents);
        f.name->setObjectName(QStringLiteral("eFile%1Nev").arg(i + 1));
        f.name->setToolTip(QLatin1String(hints[i]));
        f.name->setFixedWidth(f.name->fontMetrics().horizontalAdvance(QStringLiteral("Menusor")) + 16);
        docGrid->addWidget(f.label, i, 0);
        docGrid->addWidget(f.path, i, 1);
        docGrid->addWidget(f.browse, i, 2);
        docGrid->addWidget(new QLabel(QStringLiteral("Név:"), documents), i, 3);
        docGrid->addWidget(f.name, i, 4);
        // The copy holds only pointers, so browse() writes to the same widgets that m_frames
        // names. It has to be taken after all four are set, or a click would use an unset pointer.
        const Frame copy = f;
        connect(f.browse, &QPushButton::clicked, this, [this, copy] { browse(copy); });
    }
    docGrid->setColumnStretch(1, 1);

    auto *back = new QPushButton(QStringLiteral("Előző"), step);
    back->setObjectName(QStringLiteral("Panel36"));
    auto *next = new QPushButton(QStringLiteral("Következő"), step);
    next->setObjectName(QStringLiteral("Panel37"));
    auto *cancelButton = new QPushButton(QStringLiteral("Mégse"), step);
    cancelButton->setObjectName(QStringLiteral("Panel38b"));
    // Going back checks and clears nothing. Page 1 is left again through toPage2, which repeats
    // its checks and adapts page 2 to a newly chosen layout.
    connect(back, &QPushButton::clicked, this, [this] { showStep(1); });
    connect(next, &QPushButton::clicked, this, &FrameWizard::toPage3);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(back);
    buttons->addWidget(next);

    auto *top = new QHBoxLayout;
    top->addWidget(m_picture2, 0, Qt::AlignTop);
    top->addWidget(sizes);
    top->addWidget(units);
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(documents);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return step;
}

QWidget *FrameWizard::makeOptionsPage()
{
    auto *step = new QWidget;
    m_picture3 = new QLabel(step);
    m_picture3->setObjectName(QStringLiteral("iMit2"));

    auto *options = new QGroupBox(QStringLiteral(" Egyéb beállítások "), step);
    m_scrolling = new QComboBox(options);
    m_scrolling->setObjectName(QStringLiteral("cScrolling"));
    // The order matters: values() takes index 1, "Nincs", as scrolling switched off.
    m_scrolling->addItems({QStringLiteral("Auto"), QStringLiteral("Nincs")});
    m_spacing = new QCheckBox(QStringLiteral("Keret át&méretezhetőség:"), options);
    m_spacing->setObjectName(QStringLiteral("cFrameSpacing"));
    // The right-to-left direction puts the tick box after its caption, which is why the captions
    // end in a colon.
    m_spacing->setLayoutDirection(Qt::RightToLeft);
    m_border = new QCheckBox(QStringLiteral("Keretelválasztó &vonal:"), options);
    m_border->setObjectName(QStringLiteral("cFrameBorder"));
    m_border->setLayoutDirection(Qt::RightToLeft);
    auto *scrollLabel = new QLabel(QStringLiteral("Az oldalak &görgetése:"), options);
    scrollLabel->setBuddy(m_scrolling);
    auto *optionGrid = new QGridLayout(options);
    optionGrid->setVerticalSpacing(2);
    optionGrid->addWidget(scrollLabel, 0, 0);
    optionGrid->addWidget(m_scrolling, 0, 1);
    optionGrid->addWidget(m_spacing, 1, 0, 1, 2, Qt::AlignLeft);
    optionGrid->addWidget(m_border, 2, 0, 1, 2, Qt::AlignLeft);

    auto *noFrames = new QGroupBox(QStringLiteral(" &Ha a böngésző nem támogatja a kereteket: "), step);
    m_noFrame = new QPlainTextEdit(noFrames);
    m_noFrame->setObjectName(QStringLiteral("mNoframe"));
    m_noFrame->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The default text is set only here. Neither reset() nor closed() restores it, so an edited
    // text is still there the next time the wizard is used.
    m_noFrame->setPlainText(defaultNoFrameLines().join(QLatin1Char('\n')));
    auto *noFrameLayout = new QVBoxLayout(noFrames);
    noFrameLayout->addWidget(m_noFrame);

    auto *back = new QPushButton(QStringLiteral("Előző"), step);
    back->setObjectName(QStringLiteral("Panel39"));
    auto *make = new QPushButton(QStringLiteral("Készítés"), step);
    make->setObjectName(QStringLiteral("Panel40"));
    make->setToolTip(QStringLiteral("A keret-állomány elkészítése, a megadott beállításokkal"));
    auto *test = new QPushButton(QStringLiteral("Tesztnézet"), step);
    test->setObjectName(QStringLiteral("Panel41"));
    test->setToolTip(
        QStringLiteral("A megadott beállításoknak megfelelően egy minta dokumentum megjelenítése"));
    auto *cancelButton = new QPushButton(QStringLiteral("Mégse"), step);
    cancelButton->setObjectName(QStringLiteral("Panel38c"));
    connect(back, &QPushButton::clicked, this, [this] { showStep(2); });
    connect(make, &QPushButton::clicked, this, &FrameWizard::make);
    connect(test, &QPushButton::clicked, this, &FrameWizard::showTestPage);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(test);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);
    buttons->addWidget(back);
    buttons->addWidget(make);

    auto *top = new QHBoxLayout;
    top->addWidget(m_picture3, 0, Qt::AlignTop);
    top->addWidget(options, 1);
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(noFrames, 1);
    layout->addLayout(buttons);
    return step;
}

int FrameWizard::currentStep() const
{
    return m_steps->currentIndex() + 1;
}

void FrameWizard::showStep(int step)
{
    m_steps->setCurrentIndex(step - 1);
}

// Empties only the file name. The sizes and documents are put back by closed(), while the unit,
// the options of page 3 and the last layout are kept from one use to the next.
void FrameWizard::reset()
{
    showStep(1);
    m_fileName->clear();
}

void FrameWizard::focusFirst()
{
    m_fileName->setFocus();
}

// Returns to step 1 so that the next showing does not begin in the middle. The sizes go back to a
// start for two frames: A and B at 50 make up 100 when the unit is percent, and C is empty.
void FrameWizard::closed()
{
    showStep(1);
    for (const Frame &f : m_frames) {
        f.path->clear();
        f.name->clear();
    }
    m_a->setText(QStringLiteral("50"));
    m_b->setText(QStringLiteral("50"));
    m_c->clear();
}

void FrameWizard::cancel()
{
    host().closeDialog();
    // The snippet library's test page, written into the program folder when no document is open.
    const QString snippetPage = context().dataFolder() + QStringLiteral("htmlpelvotemp.html");
    // The page need not exist, so it is looked for first. Its path is joined without a separator,
    // which means that dataFolder() has to end in one.
    if (QFileInfo(snippetPage).isFile()) QFile::remove(snippetPage);
}

// Reads the widgets of all steps as they stand and checks nothing, so it relies on toPage2 and
// toPage3 having passed. The sizes go out as text, and percent tells in which unit they are meant.
FramePageValues FrameWizard::values() const
{
    FramePageValues v;
    v.layout = m_layout;
    v.percent = m_percent->isChecked();
    v.a = m_a->text();
    v.b = m_b->text();
    v.c = m_c->text();
    v.fileA = m_frames[0].path->text();
    v.fileB = m_frames[1].path->text();
    v.fileC = m_frames[2].path->text();
    v.nameA = m_frames[0].name->text();
    v.nameB = m_frames[1].name->text();
    v.nameC = m_frames[2].name->text();
    v.scrollingOff = m_scrolling->currentIndex() == 1;
    v.spacing = m_spacing->isChecked();
    v.border = m_border->isChecked();
    const QString noFrame = m_noFrame->toPlainText();
    // Splitting an empty string would give a list with one empty line, so an empty box leaves
    // noFrame at its default. A text of two lines becomes two entries.
    if (!noFrame.isEmpty()) v.noFrame = noFrame.split(QLatin1Char('\n'));
    return v;
}

// The layout has to be stored first, because toPage2 uses it for the pictures and for frame C. It
// stays stored when toPage2 refuses the name, and the next click overwrites it.
void FrameWizard::chooseLayout(int layout)
{
    m_layout = layout;
    toPage2();
}

// The checks go from the name itself to the target file, and page 2 is not touched until all of
// them pass. Each refusal puts the focus back on the file name.
void FrameWizard::toPage2()
{
    const QString name = m_fileName->text();
    // A name with a dot is let past safePageName so that it can reach the more exact message about
    // path and extension. If ervenyesFajlNev accepts "index.html", the second test refuses it; an
    // unsafe name without a dot is stopped by the first.
    const bool dotted = name.contains(QLatin1Char('.'));
    // Separators and control characters are refused too, so the page stays inside the website.
    if (!ervenyesFajlNev(name) || (!dotted && !safePageName(name))) {
        host().ask(MsgKind::Error, QStringLiteral("A megadott állománynév érvénytelen!"), Ok);
        m_fileName->setFocus();
        return;
    }
    if (dotted) {
        host().ask(
            MsgKind::Error,
            QStringLiteral("Add meg a keretdokumentum állománynevét, elérési út és kiterjesztés nélkül!"),
            Ok);
        m_fileName->setFocus();
        return;
    }
    // The target is settled here, before the user fills in two more steps. The text is for a file
    // of this name being already loaded in the program, and a false result keeps page 1 in view.
    if (!confirmTarget(targetPath(name),
                       QStringLiteral("Ilyen nevű állomány már be van töltve a HTML-pelvó programba!\r\n"
                                      "Zárd be ezt az állományt, vagy válassz másik nevet!"))) {
        m_fileName->setFocus();
        return;
    }
    const QPixmap picture = layoutPicture(m_layout, PictureSize);
    m_picture2->setPixmap(picture);
    m_picture3->setPixmap(picture);
    const bool c = layoutHasC(m_layout);
    // The six widgets of frame C are shown or hidden together. The casts give the braced list a
    // single element type, which the loop needs. Hiding keeps the contents, so they are there
    // again when a layout with C is chosen later.
    for (QWidget *w : {static_cast<QWidget *>(m_c), static_cast<QWidget *>(m_cLabel),
                       static_cast<QWidget *>(m_frames[2].path), static_cast<QWidget *>(m_frames[2].browse),
                       static_cast<QWidget *>(m_frames[2].name), static_cast<QWidget *>(m_frames[2].label)})
        w->setVisible(c);
    showStep(2);
    m_a->setFocus();
}

// Turns the chosen file into a reference based on the website folder, the same base toPage3 uses
// to find it again. The field is written only at the end, so cancelling the file dialog or
// answering no leaves the old path in place.
void FrameWizard::browse(const Frame &frame)
{
    const QString folder = websiteFolder();
    FileDialogRequest request;
    request.caption = QStringLiteral("Keretdokumentum kiválasztása");
    request.filters = QStringLiteral("Html webdokumentum (*.html)|*.html|Htm webdokumentum (*.htm)|*.htm");
    request.folder = folder;
    const FileDialogAnswer answer = context().ui().openFiles(&host(), request);
    if (answer.files.isEmpty()) return;
    const QString relative = relativeReference(answer.files.first(), folder);
    // Between two drives there is no relative path, so the reference would not move along with the
    // website. The question is asked only while warnings are on; with them off, the path is taken
    // as it is.
    if (onOtherDrive(relative) && context().warningsOn()) {
        const QString text =
            QStringLiteral("A választott dokumentum nem azon a meghajtón van ahol a webhely!\r\n"
                           "(A dokumetum helye:\r\n(") +
            QDir::toNativeSeparators(websitesFolder() + websiteList()->currentText()) +
            QStringLiteral(")\r\n\r\nAjánlott ezt elkerülni! Biztosan ezt a képet kívánod használni?");
        if (host().ask(MsgKind::Warning, text, Yes | No) != Yes) return;
    }
    frame.path->setText(relative);
    frame.name->setFocus();
}

// Checks the percentages first, then that the documents exist, then that none is missing, and
// stays on page 2 at the first failure. Sizes in pixels are not examined here.
void FrameWizard::toPage3()
{
    if (m_percent->isChecked()) {
        // The normalized text is written back into the fields, so the user sees the same numbers
        // that are checked below and later read by values().
        for (NumericField *field : {m_a, m_b, m_c})
            field->setText(normalizedPercent(field->text()));
        m_a->setFocus();
        const PercentProblem problem = percentProblem(m_layout, m_a->text(), m_b->text(), m_c->text());
        // The focus goes to B for PercentProblem::BC and to A for the other problems, so the user
        // lands on a field that has to change.
        if (problem != PercentProblem::None) {
            host().ask(MsgKind::Error, percentProblemMessage(problem), Ok);
            (problem == PercentProblem::BC ? m_b : m_a)->setFocus();
            return;
        }
    }
    const QString folder = websiteFolder();
    // Sets the working directory of the whole process, not just of this wizard, so relative paths
    // from here on start at the website.
    QDir::setCurrent(folder);
    const bool c = layoutHasC(m_layout);
    for (int i = 0; i < 3; ++i) {
        const QString path = m_frames[i].path->text();
        // An empty C is passed over because a two-frame layout has none; the test after the loop
        // refuses it where the layout needs it.
        if (i == 2 && path.isEmpty()) continue;
        if (!fajlellenorzes(fajlFizikaihely(path, folder))) {
            host().ask(MsgKind::Error, QStringLiteral("Egy vagy több megadott dokumetum nem található!"), Ok);
            m_frames[0].path->setFocus();
            return;
        }
    }
    // A and B are needed in each layout, C only when c is true. With layout 1 an empty third path
    // therefore goes through.
    if (m_frames[0].path->text().isEmpty() || m_frames[1].path->text().isEmpty() ||
        (c && m_frames[2].path->text().isEmpty())) {
        host().ask(MsgKind::Error, QStringLiteral("Egy vagy több dokumentumot nem adtál meg!"), Ok);
        return;
    }
    showStep(3);
}

// Builds its lines from the same values as make(), so the sample shows the settings as they would
// be written. The wizard is not closed, and the test can be repeated after a change.
void FrameWizard::showTestPage()
{
    showSample(websiteFolder(), framePageLines(values()));
}

// The file name stands on page 1, and the wizard's own buttons leave that page only through
// toPage2, so the name read here has passed its checks.
void FrameWizard::make()
{
    const QString target = targetPath(m_fileName->text());
    // The page is written before the dialog closes, because closed() empties the sizes and
    // documents that values() reads. A failed write returns with the wizard still open and the
    // entries kept.
    if (!writePage(target, framePageLines(values()))) return;
    host().closeDialog();
    wizardHost().openWrittenPage(target, false);
}

} // namespace pelvo
