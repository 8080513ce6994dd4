#pragma once
// What the external tools hand to other programs: the picture a selection names for the image editor, the
// folder Alt+X opens, and the texts of their questions and errors.

#include <QString>

namespace pelvo {

// The question asked when no image editor is set (Yes opens its setting).
QString imageEditorQuestion();

// The image editor a stored setting names; empty when none is set. The first-start default of the Windows
// program ("pbrush.exe") counts as not set where no program of that name exists.
QString configuredImageEditor(const QString &stored);

// The filter of the dialogs that choose a program: every file, since a program here need not end in
// ".exe"; the choice is checked with isRunnableProgram.
QString programFileFilter();
// Whether `path` is a file this user may run.
bool isRunnableProgram(const QString &path);
// A chosen file that is not a program.
QString notAProgramMessage(const QString &path);
// A configured program that could not be found or started.
QString programNotStartedMessage(const QString &program);

// The picture file a selected text names: backslashes become '/', a relative name is taken from the
// document's folder `documentFolder` (ending in '/'), an absolute one is kept.
QString selectedImagePath(const QString &selection, const QString &documentFolder);

// The folder "Munkakönyvtár megnyitása" opens, ending in '/': the folder part of the selection (up to its
// last '/' or '\\'), taken from the document's folder when relative; the document's folder itself when the
// selection is empty or names no folder. `documentFolder` is the document's folder (the websites folder for
// an untitled document), ending in '/'.
QString workingFolder(const QString &selection, const QString &documentFolder);

} // namespace pelvo
