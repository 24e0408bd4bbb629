/*
 * Turns attributed text into styled runs for drawing, with hashtags found afresh on each call. A
 * copy of the text loses its old hashtag spans and gains one per pattern match; the copy's spans
 * are then collapsed into runs, each styled from its attribution set. The caller's text is only
 * read.
 */
#include "document_editor/infrastructure/compute_text_span.h"

#include "document_editor/infrastructure/editor_log.h"

namespace tovra::document_editor {

namespace {

const QString kHashtag = QStringLiteral("hashtag");

} // namespace

const QRegularExpression &hashTagRegExp()
{
    // Compiled on the first call and shared by later ones.
    static const QRegularExpression pattern = [] {
        QString letters = QStringLiteral("·・ー_0-9０-９a-zA-Zａ-ｚＡ-Ｚ");
        letters += QStringLiteral("ぁ-んァ-ン一-龠ᄀ-ᇿ가-힣");
        letters += QStringLiteral("áàãâéêíóôõúüçÁÀÃÂÉÊÍÓÔÕÚÜÇ");
        letters += QStringLiteral("ء-ي฀-๿åøæIıÖöŞşÇçÜüĞğÄäÖöÜüẞß");
        // Multiline mode lets "^" match after a newline, and the lookahead keeps that newline out
        // of the match. "a#b" gives no tag, as nothing allowed stands before the "#".
        const QString source =
            QStringLiteral("(?!\\n)(?:^|\\s)(#([") + letters + QStringLiteral("]+))");
        return QRegularExpression(source, QRegularExpression::MultilineOption);
    }();
    return pattern;
}

AttributedText withHashtagSpans(const AttributedText &text)
{
    AttributedText tagged = text;
    if (tagged.length() == 0)
        return tagged;
    // Span ends are inclusive, hence the -1 and the early return for empty text.
    tagged.mutableSpans().removeAttribution(Attribution(kHashtag), 0, tagged.length() - 1);
    auto matches = hashTagRegExp().globalMatch(tagged.text());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const Attribution tag(kHashtag, {{kHashtag, match.captured(0).trimmed()}});
        // The span covers the leading whitespace but the tag does not: "hi #a" matches 2 to 5,
        // giving span 2 to 4 with the tag "#a".
        tagged.mutableSpans().addAttribution(tag, int(match.capturedStart(0)),
                                             int(match.capturedEnd(0)) - 1);
    }
    return tagged;
}

QList<TextRun> computeTextSpan(const AttributedText &text,
                               const std::function<TextStyle(const AttributionSet &)> &styleBuilder)
{
    if (text.length() == 0)
        return {TextRun{0, 0, {}, styleBuilder({}), std::nullopt}};
    // The drawn copy gets the tags; the node's own text keeps its spans.
    const AttributedText tagged = withHashtagSpans(text);
    editorLog("infrastructure.attributions", LogLevel::finest,
              QStringLiteral("Computing text spans for: ") + tagged.toString());
    QList<TextRun> runs;
    for (const MultiAttributionSpan &span : tagged.spans().collapseSpans(tagged.length())) {
        TextRun run{span.start, span.end - span.start + 1, span.attributions,
                    styleBuilder(span.attributions), std::nullopt};
        for (const Attribution &attribution : span.attributions) {
            if (attribution.id == kHashtag)
                run.hashtag = attribution.data.value(kHashtag).toString();
        }
        runs.append(std::move(run));
    }
    return runs;
}

} // namespace tovra::document_editor
