/*
 * Turns post data into what the feed displays: reaction counts into lists, colours, labels and
 * pictures, times into relative text, image sizes into a bounded ratio, and plain text into rich
 * text with marked hashtags. The functions are independent of one another except that
 * reactionAsset builds its path through cmAsset. They change none of their callers' data; the one
 * thing kept between calls is the compiled hashtag pattern.
 */
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"

#include "core/i18n.h"
#include "document_editor/infrastructure/compute_text_span.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/community_palette.h"

#include <QRegularExpression>

#include <algorithm>

namespace tovra::community {

QList<CmReactionInfo> CmReactionInfo::fromCount(const CmReactionCount &counts)
{
    QList<CmReactionInfo> reactions;
    // The result follows the order of kCmReactions, which sortedByCount then keeps among equal
    // counts.
    for (const CmReactionType type : kCmReactions)
        if (counts.count(type) > 0)
            reactions.append({type, counts.count(type)});
    return reactions;
}

QList<CmReactionInfo> sortedByCount(QList<CmReactionInfo> reactions)
{
    std::stable_sort(
        reactions.begin(), reactions.end(),
        [](const CmReactionInfo &a, const CmReactionInfo &b) { return a.count > b.count; });
    return reactions;
}

QString getTime(const QDateTime &time, const QDateTime &now)
{
    const qint64 seconds = time.secsTo(now);
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60;
    // Days are elapsed spans of 24 hours, not calendar dates, and are tested before hours: 25
    // hours gives one day and reads as yesterday, while 23 hours reads as hours even across
    // midnight.
    if (days == 1)
        return i18n(QStringLiteral("cm_time_yesterday"));
    // An older date is the day in Vietnam, wherever the computer is.
    if (days >= 2)
        return datetime_helper::formatDateTime(time.toTimeZone(datetime_helper::locationVN()),
                                               QStringLiteral("dd-MM-yyyy"));
    // The count goes into the text, so that a language may read one in the singular.
    if (hours > 0)
        return i18n(QStringLiteral("cm_time_hours"),
                    {{QStringLiteral("count"), QString::number(hours)}});
    // Future times end up here too: three hours ahead gives hours -3 and minutes -180, which pass
    // none of the tests above.
    if (minutes < 1)
        return i18n(QStringLiteral("cm_time_seconds"));
    return i18n(QStringLiteral("cm_time_minutes"),
                {{QStringLiteral("count"), QString::number(minutes)}});
}

QColor reactionColor(CmReactionType type)
{
    namespace colors = palette::community;
    switch (type) {
    case CmReactionType::bull:
        return QColor(colors::kBull);
    case CmReactionType::pig:
        return QColor(colors::kPig);
    case CmReactionType::fox:
        return QColor(colors::kFox);
    case CmReactionType::rabbit:
        return QColor(colors::kRabbit);
    case CmReactionType::chick:
        return QColor(colors::kChick);
    case CmReactionType::bear:
        return QColor(colors::kBear);
    case CmReactionType::none:
        break;
    }
    // Reached by none and by any value outside the listed reactions.
    return QColor(Qt::white);
}

QString reactionLabel(CmReactionType type)
{
    if (type == CmReactionType::none)
        return {};
    // The translation key is put together from the enum's text, so a new or renamed reaction needs
    // a matching key.
    return i18n(QStringLiteral("cm_reaction_") + enumText(type));
}

QString reactionAsset(CmReactionType type)
{
    if (type == CmReactionType::none)
        return {};
    // The picture for chick is stored under another name than its enum text.
    const QString name = type == CmReactionType::chick ? QStringLiteral("chicken") : enumText(type);
    return cmAsset(QStringLiteral("reaction/") + name + QStringLiteral(".svg"));
}

double imageAspectRatio(double width, double height)
{
    if (width <= 0 || height <= 0)
        return 1.5;
    // A 1000 by 200 picture has ratio 5 and is held to 3, a 400 by 1000 one rises from 0.4 to 2/3,
    // and 1600 by 900 stays at about 1.78.
    return std::clamp(width / height, 2.0 / 3.0, 3.0);
}

QString cmAsset(const QString &relative)
{
    return assetsDir() + QStringLiteral("/community/") + relative;
}

QString cmHighlightedPlainText(const QString &text)
{
    // The editor's pattern without its Nordic, Turkish and German letters: here they end a tag.
    static const QRegularExpression tag = [] {
        QString source = document_editor::hashTagRegExp().pattern();
        // Removes this exact run of letters only; if the editor's pattern lists them in another
        // order, nothing is removed and both patterns stay the same.
        source.remove(QStringLiteral("åøæIıÖöŞşÇçÜüĞğÄäÖöÜüẞß"));
        return QRegularExpression(source, QRegularExpression::MultilineOption);
    }();
    QString html;
    qsizetype from = 0;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Only group 1 is made bold. Anything the match holds before it falls between from and
        // start and is copied as ordinary escaped text.
        const qsizetype start = match.capturedStart(1);
        html += text.mid(from, start - from).toHtmlEscaped();
        // The colour is filled in before the tag is appended, so a "%1" in the post's own text is
        // never taken for a placeholder.
        html += QStringLiteral("<b style=\"color:%1\">")
                    .arg(QColor(palette::community_comment::kPrimary).name()) +
                match.captured(1).toHtmlEscaped() + QStringLiteral("</b>");
        from = match.capturedEnd(1);
    }
    html += text.mid(from).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

} // namespace tovra::community
