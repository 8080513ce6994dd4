#pragma once
// The about box (TfrmNevjegy): the program's title and version and its makers' credit line, black.

#include <QDialog>

namespace pelvo {

class TfrmNevjegy : public QDialog
{
    Q_OBJECT
public:
    // `title` is the application title with its version ("HTML-pelvó 1.5").
    TfrmNevjegy(const QString &title, QWidget *parent);
};

} // namespace pelvo
