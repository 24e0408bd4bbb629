/*
 * Makes one pass over the text with a single pattern, turning each match into an email or url
 * element and each gap between matches into a text element. Joined in order, the pieces give back
 * the input; empty input gives an empty list.
 */
#include "document_editor/default_editor/url_detector.h"

#include <QRegularExpression>

namespace tovra::document_editor {

QList<LinkElement> linkify(const QString &text)
{
    static const QRegularExpression link(
        QStringLiteral("(?<email>[\\w.+-]+@[\\w-]+(?:\\.[\\w-]+)+)|"
                       "(?<url>(?:https?://|www\\.)[^\\s]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<LinkElement> elements;
    qsizetype last = 0;
    auto matches = link.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (match.capturedStart() > last)
            elements.append({LinkElementKind::text, text.mid(last, match.capturedStart() - last)});
        // A group that took no part in the match reports a start of -1.
        const bool email = match.capturedStart(QStringLiteral("email")) >= 0;
        elements.append({email ? LinkElementKind::email : LinkElementKind::url, match.captured()});
        last = match.capturedEnd();
    }
    if (last < text.size())
        elements.append({LinkElementKind::text, text.mid(last)});
    return elements;
}

} // namespace tovra::document_editor
