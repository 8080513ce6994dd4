#pragma once
// The settings pages of the dialog window (pBeallitasok): colours and font, editing, program, look and
// other options, edited on five pages and applied by "Elment". Colour changes show in the open editors at
// once; "Mégse" takes them back. What the pages change outside the settings record goes through
// SettingsHost.

#include "insertionlists.h"
#include "programaddresses.h"
#include "programoptions.h"
#include "settingsrecord.h"
#include "tfbeker.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace pelvo {

class NumericField;

class SettingsHost
{
public:
    virtual SettingsRecord &settings() = 0;
    virtual ProgramAddresses &addresses() = 0;
    virtual ProgramOptions &options() = 0;
    // Writes the addresses and the options into the INI file; false when it cannot be written (the error
    // is shown).
    virtual bool saveIniSettings() = 0;
    virtual bool hasDocuments() const = 0;
    // Every open editor set up again from the settings, the status bar refreshed.
    virtual void applyToEditors() = 0;
    virtual QStringList programList() const = 0;
    // Adatok/programok.txt written and the run menu rebuilt.
    virtual void setProgramList(const QStringList &programs) = 0;
    enum Bar
    {
        UpperBar,
        LowerBar,
        StatusBar
    };
    virtual bool barVisible(Bar bar) const = 0;
    virtual void setBarVisible(Bar bar, bool visible) = 0;
    // The history list the settings dialog keeps (written to Adatok/filelist.txt at exit).
    virtual QStringList &historyList() = 0;
    // The temporary file name changed: the hints that name it are made again.
    virtual void temporaryNameChanged() = 0;
    // Opens a list file of the data folder in a tab as plain text (nothing when it is missing).
    virtual void openListFile(InsertionListKind kind) = 0;
    // Removes a list file of the data folder to bring back its default, which the lists read at once (the
    // page has asked).
    virtual void restoreListFile(InsertionListKind kind) = 0;

protected:
    ~SettingsHost() = default;
};

class SettingsPage : public BekerPage
{
    Q_OBJECT
public:
    SettingsPage(TfBeker *host, SettingsHost &settingsHost);

    // Action7: fills the pages from the settings in effect and remembers the colours for "Mégse".
    void fill(int page = 0);

    QString caption() const override { return QStringLiteral("A program beállításainak módosítása"); }
    QSize initialSize() const override { return {313, 306}; }
    int helpNumber() const override { return 0; }
    void focusFirst() override;
    void confirm() override;
    void cancel() override;
    bool enterConfirms(const QWidget *focus) const override;

    // "Alapérték": after a question, the controls get the default values (to be confirmed).
    void restoreDefaults();
    // BitBtn17: the image editor program chosen in an open dialog.
    void browseImageEditor();
    // "Újranyit-lista törlése".
    void clearHistory();
    // Choosing an item of the colour scheme box.
    void chooseScheme(int index);

private:
    QWidget *buildColoursPage();
    QWidget *buildEditingPage();
    QWidget *buildProgramPage();
    QWidget *buildLookPage();
    QWidget *buildOtherPage();
    void setPreview(const QColor &background, const QColor &text, const QFont &font);
    void showSample();
    void changeSampleColour();
    void chooseFont();
    void chooseBackground();
    void testMethodChanged(int index);
    void pageChanged(int index);
    void setTempNameItem(const QString &name);
    void addProgram();
    void removeProgram();
    void moveProgram(int by);
    void runProgram();
    void restoreList(InsertionListKind kind, const QString &question);
    // The preview's look into the settings, and every editor set up again.
    void previewToSettings();
    QColor colourOf(StoredColor c) const;

    SettingsHost &m_host;
    // What "Mégse" puts back.
    std::array<StoredColor, HtmlColorCount> m_savedColours{};
    StoredColor m_savedBackground = 0;

    QTabWidget *m_pages = nullptr;
    QLabel *m_preview = nullptr; // pTeszt
    QColor m_previewBackground;
    QColor m_previewText;
    QFont m_previewFont;
    QCheckBox *m_colouring = nullptr; // cSzinek
    QGroupBox *m_colourGroup = nullptr;
    QComboBox *m_scheme = nullptr;
    QListWidget *m_colourList = nullptr;
    QLabel *m_sample = nullptr; // pt
    NumericField *m_undo = nullptr;
    QCheckBox *m_wrap = nullptr;
    QCheckBox *m_lineNumbers = nullptr;
    QComboBox *m_testMethod = nullptr; // cBeallit1
    QGroupBox *m_tempGroup = nullptr;
    QLineEdit *m_tempName = nullptr;
    QLineEdit *m_imageEditor = nullptr;
    QComboBox *m_startup = nullptr;
    QPlainTextEdit *m_programs = nullptr;
    NumericField *m_reopenMax = nullptr;
    QCheckBox *m_upperBar = nullptr;
    QCheckBox *m_lowerBar = nullptr;
    QCheckBox *m_statusBar = nullptr;
    std::array<QCheckBox *, 6> m_other{};
    QGroupBox *m_hotkeyGroup = nullptr;
    QRadioButton *m_keypad5 = nullptr;
    QRadioButton *m_shiftCtrl5 = nullptr;
    QCheckBox *m_reloadUnchanged = nullptr;
    QCheckBox *m_liveScripts = nullptr;
    QComboBox *m_livePlace = nullptr;
    QCheckBox *m_checkPageOnSave = nullptr;
    QLineEdit *m_homePage = nullptr;
    QLineEdit *m_mailServer = nullptr;
    QLineEdit *m_mailbox = nullptr;
    QLineEdit *m_imageSearch = nullptr;
    QLineEdit *m_webSearch = nullptr;
};

} // namespace pelvo
