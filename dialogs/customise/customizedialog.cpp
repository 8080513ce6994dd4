/*
 * Lets the user rearrange the menu and the two tool bars by drag and drop and sends the result to
 * the host at once, without an OK step. reload() fills the widgets from the host; afterwards a
 * change in the tree or the options goes through commit(), which rebuilds a whole BarLayout from
 * the widgets. Drags carry an entry as text, and a drag that starts in the tree adds a serial
 * number by which the dialog finds the item again. m_loading keeps the widget signals from writing
 * back while the widgets are being filled.
 */
#include "customizedialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelvo {

namespace {

// Carries the entry text in UTF-8: an action's id, "-" for a separator or ">" and a title for a
// menu.
const QString EntryFormat = QStringLiteral("application/x-pelvo-layout-entry");
// Present only on drags out of the tree, beside the entry text. It tells a move of an existing
// item from a copy of an action.
const QString TreeItemFormat = QStringLiteral("application/x-pelvo-layout-item");
// The entry text is kept under this role in the tree and in the action list, because the visible
// text is a cleaned caption and cannot be turned back into the entry.
constexpr int EntryRole = Qt::UserRole;

bool isSubmenu(const QString &entry)
{
    return entry.startsWith(QLatin1Char('>'));
}

QString plainCaption(QString caption)
{
    // Drops an & that is not followed by another one: "&File" becomes "File". In "A && B" the
    // first & stays and the second goes, which leaves "A & B".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption;
}

QString entryOf(const QMimeData *mime)
{
    // Null data and a foreign format both give an empty string, which canDrop() refuses.
    return mime && mime->hasFormat(EntryFormat) ? QString::fromUtf8(mime->data(EntryFormat)) : QString();
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

void setFlatList(QAbstractItemView *view)
{
    QPalette p = view->palette();
    p.setColor(QPalette::Base, QColor(176, 169, 180));
    view->setPalette(p);
    view->setFrameShape(QFrame::NoFrame);
}

QLabel *blackLabel(const QString &text)
{
    auto *label = new QLabel(text);
    setTextColour(label, Qt::black);
    return label;
}

QGroupBox *whiteTitledGroup(const QString &title)
{
    auto *group = new QGroupBox(title);
    setTextColour(group, Qt::white);
    return group;
}

} // namespace

// The menu and the two bars as one tree: actions and separators dropped onto it, entries dragged off it.
class LayoutTree : public QTreeWidget
{
public:
    explicit LayoutTree(CustomizeDialog &dialog) : m_dialog(dialog)
    {
        setObjectName(QStringLiteral("LayoutTree"));
        setHeaderHidden(true);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    // Replaces the stock drag, which would delete the selected row itself after a move. Here the
    // row is moved by dropEntry() or deleted by removeDragged(), and both report the new layout.
    void startDrag(Qt::DropActions) override
    {
        QTreeWidgetItem *item = currentItem();
        if (!item || !m_dialog.removable(item)) return;
        QMimeData *mime = m_dialog.treeItemMime(item);
        // Copied before exec(), because the drag owns the mime data and it may be gone once exec()
        // returns.
        const QString serial = QString::fromLatin1(mime->data(TreeItemFormat));
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        // The drag begins over the tree, so a release before any enter or leave event must not
        // count as outside.
        m_overTree = true;
        const Qt::DropAction result = drag->exec(Qt::MoveAction);
        // Let go outside the tree and outside anything that takes it: the entry is dragged off.
        if (result == Qt::IgnoreAction && !m_overTree) {
            // removeDragged() looks at the serial alone, so a small stand-alone object with the
            // same number is enough to find the item.
            auto check = std::make_unique<QMimeData>();
            check->setData(TreeItemFormat, serial.toLatin1());
            m_dialog.removeDragged(check.get());
        }
        // Whatever the outcome, the pointer is dropped here, so a later event cannot match an item
        // that has since been deleted.
        m_dialog.m_dragged = nullptr;
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Only the format is checked on entering; whether the place under the pointer takes the
        // entry is decided in dragMoveEvent().
        m_overTree = true;
        if (event->mimeData()->hasFormat(EntryFormat))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent *event) override
    {
        m_overTree = false;
        QTreeWidget::dragLeaveEvent(event);
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        m_overTree = true;
        const auto [parent, row] = target(event->position().toPoint());
        Q_UNUSED(row)
        if (m_dialog.canDrop(event->mimeData(), parent)) {
            // The proposed action has to be one the source offers: the tree's drags offer a move,
            // those of the action list and the separator button a copy.
            event->setDropAction(event->mimeData()->hasFormat(TreeItemFormat) ? Qt::MoveAction
                                                                              : Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent *event) override
    {
        const auto [parent, row] = target(event->position().toPoint());
        if (m_dialog.dropEntry(event->mimeData(), parent, row)) {
            event->setDropAction(Qt::CopyAction); // the move is done here; the source must not remove it
            event->accept();
        } else {
            event->ignore();
        }
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Delete takes the same route as dragging off: treeItemMime() marks the current item and
        // removeDragged() checks and deletes it. The key is consumed even when the item may not
        // go.
        if (event->key() == Qt::Key_Delete && currentItem()) {
            std::unique_ptr<QMimeData> mime(m_dialog.treeItemMime(currentItem()));
            m_dialog.removeDragged(mime.get());
            // Needed when the removal was refused, since removeDragged() clears the pointer only
            // on success.
            m_dialog.m_dragged = nullptr;
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    // Over the middle of a menu (or on a top node): into it, at its end; otherwise before or after the
    // entry under the pointer.
    std::pair<QTreeWidgetItem *, int> target(const QPoint &pos) const
    {
        QTreeWidgetItem *over = itemAt(pos);
        // Empty space below the rows gives no parent, which canDrop() refuses.
        if (!over) return {nullptr, 0};
        const QString entry = over->data(0, EntryRole).toString();
        const QRect r = visualItemRect(over);
        const int y = pos.y() - r.top();
        // On a menu row 20 pixels high, y from 6 to 14 means into the menu, 0 to 5 before it and
        // 15 to 19 after it. A top node takes the drop over its full height, as it has no parent
        // to hold a neighbour.
        if (!over->parent() || (isSubmenu(entry) && y > r.height() / 4 && y < r.height() * 3 / 4))
            return {over, over->childCount()};
        QTreeWidgetItem *parent = over->parent();
        // The row is counted with the dragged item still in place; dropEntry() corrects it when
        // the item moves down within the same parent.
        return {parent, parent->indexOfChild(over) + (y >= r.height() / 2 ? 1 : 0)};
    }

    CustomizeDialog &m_dialog;
    // Whether the drag was last seen over the tree. startDrag() reads it after exec() to tell a
    // refused drop inside the tree from a release outside.
    bool m_overTree = false;
};

// The actions of the chosen category: a drag source, and the place where a dragged-off entry is let go.
class ActionList : public QListWidget
{
public:
    explicit ActionList(CustomizeDialog &dialog) : m_dialog(dialog)
    {
        setObjectName(QStringLiteral("ActionsList"));
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }

protected:
    void startDrag(Qt::DropActions) override
    {
        QListWidgetItem *item = currentItem();
        if (!item) return;
        auto *drag = new QDrag(this);
        // The id alone travels, and the drop builds a new tree item from it. The list keeps its
        // row, so the same action can be placed several times.
        drag->setMimeData(CustomizeDialog::actionMime(item->data(EntryRole).toString()));
        drag->exec(Qt::CopyAction);
    }
    void dragEnterEvent(QDragEnterEvent *event) override { takesBack(event); }
    void dragMoveEvent(QDragMoveEvent *event) override { takesBack(event); }
    void dropEvent(QDropEvent *event) override
    {
        // This deletes the tree item while LayoutTree::startDrag() is still inside exec(), so that
        // method must not touch its item afterwards.
        if (m_dialog.removeDragged(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    // Serves both events because QDragEnterEvent derives from QDragMoveEvent. An action dragged
    // from this list has no serial, so draggedItem() gives null and the list refuses its own
    // entries.
    void takesBack(QDragMoveEvent *event)
    {
        QTreeWidgetItem *item = m_dialog.draggedItem(event->mimeData());
        if (item && m_dialog.removable(item))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    CustomizeDialog &m_dialog;
};

// The host is kept by reference and must outlive the dialog. Widgets are made without a parent and
// get one from the layouts and tabs they are put into.
CustomizeDialog::CustomizeDialog(CustomizeHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_host(host)
{
    setObjectName(QStringLiteral("Customize"));
    setWindowTitle(QStringLiteral("A menü és az eszköztárak testreszabása"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(160, 143, 135));
    setPalette(pal);
    setAutoFillBackground(true);

    m_tabs = new QTabWidget;
    // Tool bars.
    auto *barsPage = new QWidget;
    barsPage->setObjectName(QStringLiteral("ToolbarsTab"));
    m_barList = new QListWidget;
    m_barList->setObjectName(QStringLiteral("ActionBarList"));
    setFlatList(m_barList);
    auto *barsLayout = new QVBoxLayout(barsPage);
    barsLayout->addWidget(blackLabel(QStringLiteral("Eszköztárak:")));
    barsLayout->addWidget(m_barList);
    barsLayout->addWidget(blackLabel(QStringLiteral("(Amelyiket meg szeretnéd jeleníteni, pipáld be)")));
    // The captions beside the icons, for the bar chosen in the list or for both.
    auto *captions = whiteTitledGroup(QStringLiteral(" Ikonok tippjeinek beállítása "));
    captions->setObjectName(QStringLiteral("CaptionOptionsGrp"));
    m_captionBarLabel = blackLabel(QString());
    m_captionBarLabel->setObjectName(QStringLiteral("Label4"));
    m_captionOptions = new QComboBox;
    m_captionOptions->setObjectName(QStringLiteral("CaptionOptionsCombo"));
    m_captionOptions->addItems(
        {QStringLiteral("Egyik sem"), QStringLiteral("Kiválasztott"), QStringLiteral("Mindegyik")});
    m_applyToAll = new QCheckBox(QStringLiteral("Az összes eszköztárra alkalmaz"));
    m_applyToAll->setObjectName(QStringLiteral("ApplyToAllChk"));
    setTextColour(m_applyToAll, Qt::black);
    auto *captionsLayout = new QVBoxLayout(captions);
    captionsLayout->addWidget(m_captionBarLabel);
    captionsLayout->addWidget(m_captionOptions);
    captionsLayout->addWidget(m_applyToAll);
    barsLayout->addWidget(captions);
    m_tabs->addTab(barsPage, QStringLiteral("Eszköztárak"));

    // Actions.
    auto *actionsPage = new QWidget;
    actionsPage->setObjectName(QStringLiteral("ActionsTab"));
    auto *info = blackLabel(QStringLiteral("Válasszunk ki egy gyakran használt funkciót, majd húzzuk ki az "
                                           "eszköztárra a bal egérgomb folyamatos nyomvatartása mellett!"));
    info->setObjectName(QStringLiteral("InfoLbl"));
    info->setWordWrap(true);
    m_catList = new QListWidget;
    m_catList->setObjectName(QStringLiteral("CatList"));
    setFlatList(m_catList);
    m_actionsList = new ActionList(*this);
    setFlatList(m_actionsList);
    m_tree = new LayoutTree(*this);
    m_separatorButton = new QPushButton(QStringLiteral("Elválasztó vonal behúzása"));
    m_separatorButton->setObjectName(QStringLiteral("SeparatorBtn"));
    // A push button starts no drags by itself; eventFilter() watches its mouse moves.
    m_separatorButton->installEventFilter(this);
    auto *desc = whiteTitledGroup(QStringLiteral(" A kiválasztott funkció rövid leírása "));
    desc->setObjectName(QStringLiteral("DescGroupBox"));
    m_hintLabel = blackLabel(QString());
    m_hintLabel->setObjectName(QStringLiteral("HintLbl"));
    m_hintLabel->setWordWrap(true);
    (new QVBoxLayout(desc))->addWidget(m_hintLabel);

    auto *catColumn = new QVBoxLayout;
    catColumn->addWidget(blackLabel(QStringLiteral("Kategóriák:")));
    catColumn->addWidget(m_catList);
    auto *actColumn = new QVBoxLayout;
    actColumn->addWidget(blackLabel(QStringLiteral("A kategóriához tartozó funkciók:")));
    actColumn->addWidget(m_actionsList);
    actColumn->addWidget(m_separatorButton);
    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(blackLabel(QStringLiteral("A menü és az eszköztárak:")));
    treeColumn->addWidget(m_tree);
    auto *lists = new QHBoxLayout;
    lists->addLayout(catColumn, 2);
    lists->addLayout(actColumn, 3);
    lists->addLayout(treeColumn, 3);
    auto *actionsLayout = new QVBoxLayout(actionsPage);
    actionsLayout->addWidget(info);
    actionsLayout->addLayout(lists, 1);
    actionsLayout->addWidget(desc);
    m_tabs->addTab(actionsPage, QStringLiteral("Események"));

    // Options.
    auto *optionsPage = new QWidget;
    optionsPage->setObjectName(QStringLiteral("OptionsTab"));
    auto *other = whiteTitledGroup(QStringLiteral(" Ikon és menü beállítás "));
    other->setObjectName(QStringLiteral("OtherLbl"));
    setTextColour(other, Qt::black);
    m_largeIcons = new QCheckBox(QStringLiteral("Nagy ikonok"));
    m_largeIcons->setObjectName(QStringLiteral("LargeIconsChk"));
    m_showTips = new QCheckBox(QStringLiteral("Tipp látszik az ikonon"));
    m_showTips->setObjectName(QStringLiteral("ShowTipsChk"));
    m_shortcutTips = new QCheckBox(QStringLiteral("Billentyűparancs látszik"));
    m_shortcutTips->setObjectName(QStringLiteral("ShortCutTipsChk"));
    auto *otherLayout = new QVBoxLayout(other);
    for (QCheckBox *box : {m_largeIcons, m_showTips, m_shortcutTips}) {
        setTextColour(box, QColor(78, 0, 155));
        otherLayout->addWidget(box);
        // The new state is not passed on, because commit() reads the boxes again along with the
        // rest of the layout.
        connect(box, &QCheckBox::toggled, this, [this] { commit(); });
    }
    // The shortcut goes into the tip: without tips it has nowhere to show.
    connect(m_showTips, &QCheckBox::toggled, m_shortcutTips, &QWidget::setEnabled);
    auto *animationLabel = blackLabel(QStringLiteral("Menü animálása"));
    animationLabel->setObjectName(QStringLiteral("Label1"));
    m_menuAnimation = new QComboBox;
    m_menuAnimation->setObjectName(QStringLiteral("MenuAnimationStyles"));
    m_menuAnimation->addItems({QStringLiteral("Nincs"), QStringLiteral("Alapérték"),
                               QStringLiteral("Sarokról nő"), QStringLiteral("Felülről nő"),
                               QStringLiteral("Átlátszó")});
    animationLabel->setBuddy(m_menuAnimation);
    otherLayout->addWidget(animationLabel);
    otherLayout->addWidget(m_menuAnimation);
    connect(m_menuAnimation, &QComboBox::currentIndexChanged, this, [this] { commit(); });
    auto *optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(other);
    optionsLayout->addStretch(1);
    m_tabs->addTab(optionsPage, QStringLiteral("Beállítások"));

    // The pages wear the dialog's colour too, or the white group titles would vanish on them.
    for (QWidget *page : {barsPage, actionsPage, optionsPage}) {
        page->setPalette(pal);
        page->setAutoFillBackground(true);
    }

    auto *close = new QPushButton(QStringLiteral("Bezár"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    // Connected before reload(), which relies on it: choosing a row there is what fills the action
    // list and, through the next connection, the description.
    connect(m_catList, &QListWidget::currentRowChanged, this, &CustomizeDialog::showCategory);
    connect(m_actionsList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { showHint(item); });
    connect(m_barList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_loading) return;
        // The row number is used as the Bar value, so reload() must add the bars in the order of
        // that enum.
        m_host.setBarVisible(CustomizeHost::Bar(m_barList->row(item)), item->checkState() == Qt::Checked);
    });
    connect(m_barList, &QListWidget::currentRowChanged, this, [this] { showCaptionsOfChosenBar(); });
    connect(m_applyToAll, &QCheckBox::toggled, this, [this] { showCaptionsOfChosenBar(); });
    connect(m_captionOptions, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the box has no choice, which is no valid BarCaptions value.
        if (m_loading || index < 0) return;
        BarLayout changed = layoutFromTree();
        // With the upper bar chosen, the box unticked and index 1 picked, captions[0] becomes 1
        // and captions[1] keeps its value; ticked, both become 1.
        for (int bar = 0; bar < 2; ++bar)
            if (m_applyToAll->isChecked() || bar == chosenBar()) changed.captions[bar] = BarCaptions(index);
        // Kept here as well, since a later commit() takes the captions from m_captions and would
        // otherwise send the old ones.
        m_captions[0] = changed.captions[0];
        m_captions[1] = changed.captions[1];
        m_host.setBarLayout(changed);
    });
    // Comes last because it writes to the widgets made above and depends on their connections.
    reload();
}

CustomizeDialog::~CustomizeDialog() = default;

QTreeWidget *CustomizeDialog::layoutTree() const
{
    return m_tree;
}

QTreeWidgetItem *CustomizeDialog::root(int index) const
{
    return m_tree->topLevelItem(index);
}

void CustomizeDialog::reload()
{
    // Setting check marks and combo boxes below fires the same signals as a user's click. Without
    // this flag a half-filled tree would be sent to the host as the new layout.
    m_loading = true;
    m_actions = m_host.customizableActions();
    // The id table and the filled menus must be ready before the tree is built, because makeItem()
    // looks up both.
    m_byId.clear();
    for (const CustomizableAction &a : std::as_const(m_actions))
        m_byId.insert(a.id, a);
    m_filledMenus = m_host.filledMenus();

    m_barList->clear();
    for (const auto &[bar, name] : {std::pair{CustomizeHost::UpperBar, QStringLiteral("Felső eszköztár")},
                                    std::pair{CustomizeHost::LowerBar, QStringLiteral("Alsó eszköztár")}}) {
        auto *item = new QListWidgetItem(name, m_barList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_host.barVisible(bar) ? Qt::Checked : Qt::Unchecked);
    }
    m_barList->setCurrentRow(0);

    QStringList categories;
    // Categories appear in the order of their first action. The names are trimmed here and in
    // showCategory(), or the two would not match. Actions without a category are not offered in
    // the list, but the tree can still show them.
    for (const CustomizableAction &a : std::as_const(m_actions))
        if (const QString c = a.category.trimmed(); !c.isEmpty() && !categories.contains(c)) categories << c;
    m_catList->clear();
    m_catList->addItems(categories);

    const BarLayout layout = m_host.barLayout();
    m_tree->clear();
    const QString rootNames[] = {QStringLiteral("Menü"), QStringLiteral("Felső eszköztár"),
                                 QStringLiteral("Alsó eszköztár")};
    for (const QString &name : rootNames) {
        auto *item = new QTreeWidgetItem(m_tree, {name});
        // Top nodes hold no entry text and can be neither selected nor dragged, so other methods
        // recognise them by their missing parent.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    }
    // The menu is a flat list in which ">Title" opens a level and "<" closes it. From ">A", "x",
    // "<", ">B" the item x lands under A, the "<" returns to the root, and B becomes A's
    // neighbour.
    QList<QTreeWidgetItem *> stack{root(0)};
    for (const QString &entry : layout.menu) {
        if (entry == QLatin1String("<")) {
            // A surplus "<" is ignored, so the root stays on the stack and last() has something to
            // return.
            if (stack.size() > 1) stack.removeLast();
            continue;
        }
        QTreeWidgetItem *item = makeItem(entry);
        stack.last()->addChild(item);
        if (isSubmenu(entry)) stack.append(item);
    }
    for (int bar = 1; bar <= 2; ++bar)
        for (const QString &entry : bar == 1 ? layout.bar1 : layout.bar2)
            root(bar)->addChild(makeItem(entry));
    m_tree->expandItem(root(0));
    m_tree->expandItem(root(1));
    m_tree->expandItem(root(2));

    m_largeIcons->setChecked(layout.largeIcons);
    m_showTips->setChecked(layout.showTips);
    m_shortcutTips->setChecked(layout.shortcutTips);
    // Set directly, because toggled does not fire when the box already had this state.
    m_shortcutTips->setEnabled(layout.showTips);
    // The items of the box must stand in the order of the MenuAnimation values, as
    // layoutFromTree() casts the index back.
    m_menuAnimation->setCurrentIndex(int(layout.menuAnimation));
    m_captions[0] = layout.captions[0];
    m_captions[1] = layout.captions[1];
    showCaptionsOfChosenBar();
    // The seventh category is the one shown first, as the program always did.
    m_catList->setCurrentRow(std::min<int>(6, m_catList->count() - 1));
    m_loading = false;
}

// The item returned has no parent yet, so the caller must put it into the tree, which then owns
// it.
QTreeWidgetItem *CustomizeDialog::makeItem(const QString &entry) const
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, EntryRole, entry);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (entry == QLatin1String("-")) {
        item->setText(0, QStringLiteral("――― elválasztó vonal ―――"));
    } else if (isSubmenu(entry)) {
        item->setText(0, plainCaption(entry.mid(1)));
        // Menus named in m_filledMenus take no drops. The flag covers the view, and canDrop()
        // repeats the check for the drop itself.
        if (!m_filledMenus.contains(entry.mid(1))) flags |= Qt::ItemIsDropEnabled;
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
    } else {
        const CustomizableAction action = m_byId.value(entry);
        // An id unknown to the host gives an empty action, and the raw entry is shown instead. The
        // entry itself stays stored, so it survives the next commit().
        item->setText(0, action.id.isEmpty() ? entry : plainCaption(action.caption));
        item->setIcon(0, action.icon);
        item->setToolTip(0, action.hint);
    }
    item->setFlags(flags);
    return item;
}

void CustomizeDialog::showCategory(int row)
{
    m_actionsList->clear();
    // Clearing the category list or having no categories gives row -1, for which item() would
    // return null.
    if (row < 0) return;
    const QString category = m_catList->item(row)->text();
    for (const CustomizableAction &a : std::as_const(m_actions)) {
        if (a.category.trimmed() != category) continue;
        auto *item = new QListWidgetItem(a.icon, plainCaption(a.caption), m_actionsList);
        item->setData(EntryRole, a.id);
    }
    // Makes the first action current, so its description shows at once.
    m_actionsList->setCurrentRow(0);
}

void CustomizeDialog::showHint(QListWidgetItem *item)
{
    QString hint = item ? m_byId.value(item->data(EntryRole).toString()).hint : QString();
    // A hint's long part (after '|') is its description.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // From "Save|Saves the page" the label shows "Saves the page"; a hint without a bar is shown
    // whole.
    if (bar >= 0) hint = hint.mid(bar + 1);
    m_hintLabel->setText(hint);
}

// The caller takes ownership: a QDrag adopts the object, while the key handler holds it in a
// unique_ptr.
QMimeData *CustomizeDialog::actionMime(const QString &entry)
{
    auto *mime = new QMimeData;
    mime->setData(EntryFormat, entry.toUtf8());
    return mime;
}

QMimeData *CustomizeDialog::treeItemMime(QTreeWidgetItem *item)
{
    QMimeData *mime = actionMime(item->data(0, EntryRole).toString());
    // One item at a time is remembered, together with the latest serial. Raising the number for
    // each call makes the data of an earlier drag stop matching.
    m_dragged = item;
    mime->setData(TreeItemFormat, QByteArray::number(++m_dragSerial));
    return mime;
}

QTreeWidgetItem *CustomizeDialog::draggedItem(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(TreeItemFormat) || !m_dragged) return nullptr;
    // The pointer itself does not travel in the mime data. An old or foreign serial gives null, so
    // the result is the item marked by the latest treeItemMime() call.
    return mime->data(TreeItemFormat) == QByteArray::number(m_dragSerial) ? m_dragged : nullptr;
}

bool CustomizeDialog::removable(QTreeWidgetItem *item) const
{
    if (!item || !item->parent()) return false;
    // The reopen menu fills a menu of the layout: neither it nor a menu holding it can go.
    const QString reopen = QLatin1Char('>') + reopenMenuTitle();
    // Searches the item and its whole subtree with a work list, as the protected menu may lie
    // several levels down.
    QList<QTreeWidgetItem *> pending{item};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *i = pending.takeLast();
        if (i->data(0, EntryRole).toString() == reopen) return false;
        for (int c = 0; c < i->childCount(); ++c)
            pending << i->child(c);
    }
    return true;
}

// Asked while the pointer moves and again by dropEntry(), so the mark shown during the drag and
// the result of the drop agree.
bool CustomizeDialog::canDrop(const QMimeData *mime, QTreeWidgetItem *parent) const
{
    const QString entry = entryOf(mime);
    if (!parent || entry.isEmpty()) return false;
    const QString parentEntry = parent->data(0, EntryRole).toString();
    if (!parent->parent()) {
        // A top node: the menu bar takes menus only, the tool bars anything but menus.
        if ((parent == root(0)) != isSubmenu(entry)) return false;
    } else if (!isSubmenu(parentEntry) || m_filledMenus.contains(parentEntry.mid(1))) {
        return false;
    }
    // An entry with an unknown id cannot be placed anew or moved, though removeDragged() may still
    // take it away.
    if (!isSubmenu(entry) && entry != QLatin1String("-") && !m_byId.contains(entry)) return false;
    if (mime->hasFormat(TreeItemFormat)) {
        QTreeWidgetItem *dragged = draggedItem(mime);
        if (!dragged) return false;
        // Walks up from the target: a menu dropped into itself or its own submenu would be cut off
        // from the tree.
        for (QTreeWidgetItem *p = parent; p; p = p->parent())
            if (p == dragged) return false;
    }
    return true;
}

bool CustomizeDialog::dropEntry(const QMimeData *mime, QTreeWidgetItem *parent, int row)
{
    if (!canDrop(mime, parent)) return false;
    QTreeWidgetItem *item = nullptr;
    if (QTreeWidgetItem *dragged = draggedItem(mime)) {
        QTreeWidgetItem *from = dragged->parent();
        const int index = from->indexOfChild(dragged);
        // With children A, B, C, dragging A to just before C gives index 0 and row 2. Once A is
        // taken out C stands at 1, so row becomes 1 and the result is B, A, C.
        if (from == parent && index < row) --row;
        // The item is taken out, not deleted, so a moved menu brings its entries along.
        item = from->takeChild(index);
    } else {
        item = makeItem(entryOf(mime));
    }
    // The clamp uses the count after the item was taken out and keeps the row within the valid
    // range for insertion.
    parent->insertChild(std::clamp(row, 0, parent->childCount()), item);
    parent->setExpanded(true);
    m_tree->setCurrentItem(item);
    commit();
    return true;
}

bool CustomizeDialog::removeDragged(const QMimeData *mime)
{
    QTreeWidgetItem *item = draggedItem(mime);
    if (!item || !removable(item)) return false;
    // Cleared before the delete so that no dangling pointer remains. Deleting a tree item also
    // detaches it and deletes its children, so commit() below sees the tree without them.
    m_dragged = nullptr;
    delete item;
    commit();
    return true;
}

BarLayout CustomizeDialog::layoutFromTree() const
{
    BarLayout layout;
    // Writes the form that reload() reads. The lambda gets itself as a parameter because it cannot
    // call itself by name.
    const auto walk = [&layout](const auto &self, QTreeWidgetItem *item) -> void {
        const QString entry = item->data(0, EntryRole).toString();
        layout.menu << entry;
        if (!isSubmenu(entry)) return;
        for (int c = 0; c < item->childCount(); ++c)
            self(self, item->child(c));
        // An empty menu gets its "<" too; without it the following entries would be read as its
        // children.
        layout.menu << QStringLiteral("<");
    };
    for (int c = 0; c < root(0)->childCount(); ++c)
        walk(walk, root(0)->child(c));
    for (int c = 0; c < root(1)->childCount(); ++c)
        layout.bar1 << root(1)->child(c)->data(0, EntryRole).toString();
    for (int c = 0; c < root(2)->childCount(); ++c)
        layout.bar2 << root(2)->child(c)->data(0, EntryRole).toString();
    layout.largeIcons = m_largeIcons->isChecked();
    layout.showTips = m_showTips->isChecked();
    layout.shortcutTips = m_shortcutTips->isChecked();
    layout.menuAnimation = MenuAnimation(m_menuAnimation->currentIndex());
    // Taken from m_captions because the combo box shows the setting of one bar at a time.
    layout.captions[0] = m_captions[0];
    layout.captions[1] = m_captions[1];
    return layout;
}

int CustomizeDialog::chosenBar() const
{
    // No current row counts as the upper bar, which keeps the index valid for m_captions.
    return std::max(0, m_barList->currentRow());
}

void CustomizeDialog::showCaptionsOfChosenBar()
{
    // The earlier state is restored at the end because reload() calls this while loading; setting
    // false outright would let its remaining steps write to the host.
    const bool wasLoading = m_loading;
    m_loading = true;
    const int bar = chosenBar();
    m_captionBarLabel->setText(QStringLiteral("A következő eszköztárra vonatkozik: ") +
                               (m_applyToAll->isChecked() ? QStringLiteral("mindegyik")
                                                          : (bar == 0 ? QStringLiteral("Felső eszköztár")
                                                                      : QStringLiteral("Alsó eszköztár"))));
    // Without the flag this would look like a user's choice and be saved. Ticking the box for both
    // bars therefore changes just the label until a choice is made.
    m_captionOptions->setCurrentIndex(int(m_captions[bar]));
    m_loading = wasLoading;
}

void CustomizeDialog::commit()
{
    if (m_loading) return;
    // The host gets a complete layout each time, so a change in one place also resends the current
    // state of the others.
    m_host.setBarLayout(layoutFromTree());
}

bool CustomizeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The separator is dragged out of its button like an action out of the list.
    if (watched == m_separatorButton && event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        // Starts on the first move with the left button held; a plain click drags nothing.
        if (move->buttons() & Qt::LeftButton) {
            auto *drag = new QDrag(m_separatorButton);
            drag->setMimeData(actionMime(QStringLiteral("-")));
            drag->exec(Qt::CopyAction);
            // The drag swallows the mouse release, so the button would stay pressed in without
            // this.
            m_separatorButton->setDown(false);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pelvo
