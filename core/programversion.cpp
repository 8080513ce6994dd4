/*
 * Joins the title at compile time, so PELVO_VERSION must be a string literal.
 */
#include "programversion.h"

namespace pelvo {

QString programTitle()
{
    return QStringLiteral("HTML-pelvó " PELVO_VERSION);
}

} // namespace pelvo
