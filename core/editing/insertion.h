#pragma once
// The text a dialog or command builds for the insertion primitive.

#include <QString>

namespace pelvo {

// A finished piece of code and how far the caret moves back from its end.
struct Insertion
{
    QString text;
    int back = 0;
};

} // namespace pelvo
