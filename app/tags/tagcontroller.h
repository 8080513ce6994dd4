#pragma once
// The tag dialogs' side of the main window: the formatted-text and colour commands, post-editing of a tag
// or colour code that stands in the text (double click, hotkey, or a selected whole tag), and the last
// used font settings.

#include "fonttag.h"
#include "tagreader.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class QKeyEvent;

namespace pelvo {

class ActionRegistry;
class Document;
class DocumentTabs;
class EditCommands;
class Shell;
class TfBeker;

class TagController : public QObject
{
    Q_OBJECT
public:
    TagController(Shell &shell, ActionRegistry &actions, DocumentTabs &tabs, EditCommands &edit,
                  TfBeker &beker);

    // The hotkey and a double click start post-editing in this editor too (the table's cell editor).
    void attachEditor(Document *editor);

    // The insert command of a tag: modify mode when the selection is exactly one such tag, else new mode.
    void tagModosit(EditableTag tag);
    // Post-editing of the word selected in the active editor: a tag name right after "<" or a six-digit
    // colour code.
    void utolagSzerkesztes();
    // The colour chooser on the selection (nullopt: the colour command inserts the result) or on a given
    // code (the result is returned and nothing inserted). Empty when cancelled.
    QString szinek(const std::optional<QString> &code);
    // Fills and shows the font dialog.
    void fontBe(bool modify);

    // The dialog of a tag kind: opened by its insert command (modify false) or by post-editing (modify true,
    // the old tag selected and its values in tagErtekek()). Each dialog's controller registers its own.
    using TagOpener = std::function<void(bool modify)>;
    void setOpener(EditableTag tag, TagOpener opener) { m_openers[tag] = std::move(opener); }

    FontValues &lastFont() { return m_font; }
    // The values the tag reader found in the last post-edited tag, in the order of attributeNames().
    const QStringList &tagErtekek() const { return m_tagErtekek; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerActions(ActionRegistry &r);
    void openTagDialog(EditableTag tag, bool modify);
    bool isHotkey(const QKeyEvent *event) const;

    Shell &m_shell;
    DocumentTabs &m_tabs;
    EditCommands &m_edit;
    TfBeker &m_beker;
    FontValues m_font;
    QStringList m_tagErtekek;
    std::map<EditableTag, TagOpener> m_openers;
    // The chooser keeps the colour it showed last when the selection is not a code.
    QColor m_chooserColor = Qt::black;
};

} // namespace pelvo
