#pragma once

#include <QList>
#include <QString>

namespace tovra::document_editor {

enum class LinkElementKind : int { text, url, email };

struct LinkElement
{
    LinkElementKind kind = LinkElementKind::text;
    QString text;
};

/// Splits plain text into text, web address and e-mail address elements, in order.
[[nodiscard]] QList<LinkElement> linkify(const QString &text);

} // namespace tovra::document_editor
