/*
 * Finds the caption by comparing a trimmed, lower-case copy; unmatched text is returned with its
 * original spaces and case.
 */
#include "features/ekyc/document_capture/domain/document_gender.h"

namespace tovra::ekyc {

QString documentGenderCaption(const QString &stored)
{
    const QString folded = stored.trimmed().toLower();
    if (folded == QStringLiteral("nam") || folded == QStringLiteral("male"))
        return QStringLiteral("Nam");
    if (folded == QStringLiteral("nữ") || folded == QStringLiteral("female"))
        return QStringLiteral("Nữ");
    return stored;
}

} // namespace tovra::ekyc
