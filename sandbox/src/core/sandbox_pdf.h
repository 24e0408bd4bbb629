#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tovra::sandbox {

/// One paragraph of a generated document; long ones wrap to the page width.
struct PdfParagraph
{
    QString text;
    int size = 11;
    /// Space above the paragraph, in points.
    int gapBefore = 6;
};

/// A one-page A4 PDF of `paragraphs`. The text is set in Roboto, embedded, so Vietnamese reads
/// as written and can be copied out; without the font on this machine it falls back to
/// Helvetica with the accents dropped.
[[nodiscard]] QByteArray writeTextPdf(const QList<PdfParagraph> &paragraphs);

} // namespace tovra::sandbox
