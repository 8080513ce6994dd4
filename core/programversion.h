#pragma once
// The program's name with its version, as the window title, the splash and `--version` show it. The version
// is the project's own (the top CMakeLists.txt, which the package takes too), compiled into this one file.

#include <QString>

namespace pelvo {

QString programTitle(); // "HTML-pelvó 1.5"

} // namespace pelvo
