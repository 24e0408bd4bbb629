/*
 * Defines how rich text in a post is styled, as one stylesheet shared by its callers. Block rules
 * set width, padding and the base text style, then narrower rules adjust the padding of list items
 * and of the last block. For each run of text the inline styler turns its attributions into a
 * partial style and merges that into the block's style.
 */
#include "features/community/kit/cm_super_stylesheet.h"

#include "widgets/theme/community_create_post_palette.h"

namespace tovra::community {

namespace {

namespace de = document_editor;
namespace editor_colors = palette::community_create_post;

// The line height is a factor of the font size, so 20 / 14 gives 14 × 20 / 14 = 20 pixels.
// Changing the font size alone would change the line height with it.
de::StyleMap everyBlock(const de::MutableDocument &, const de::DocumentNode &)
{
    return de::StyleMap{{de::kMaxWidthKey, 1000.0},
                        {de::kPaddingKey, de::CascadingPadding{.left = 16, .right = 16}},
                        {de::kTextStyleKey, de::TextStyle{.fontSize = 14,
                                                          .lineHeight = 20.0 / 14,
                                                          .color = QColor(editor_colors::kText),
                                                          .fontWeight = 400}}};
}

} // namespace

de::TextStyle cmSuperStyleBuilder(const de::AttributionSet &attributions)
{
    de::TextStyle style;
    for (const de::Attribution &attribution : attributions) {
        // Returning at once drops whatever was gathered before and skips what follows, so the
        // order of the set does not matter: italics with hashtag gives only the colour and weight
        // 700. Other attributions add up, and unknown ids are ignored.
        if (attribution.id == QLatin1String("hashtag"))
            return de::TextStyle{.color = QColor(editor_colors::kActive), .fontWeight = 700};
        if (attribution.id == QLatin1String("bold"))
            style.fontWeight = 700;
        else if (attribution.id == QLatin1String("italics"))
            style.italic = true;
        else if (attribution.id == QLatin1String("underline"))
            style.underline = true;
        else if (attribution.id == QLatin1String("strikethrough"))
            style.strikethrough = true;
    }
    return style;
}

std::shared_ptr<const de::Stylesheet> cmSuperStylesheet()
{
    // Built on the first call and then shared as const, so callers get the same instance and must
    // not expect one of their own.
    static const auto sheet = std::make_shared<const de::Stylesheet>(de::Stylesheet{
        .rules = {{de::BlockSelector::all(), &everyBlock},
                  {de::BlockSelector(QStringLiteral("listItem")),
                   [](const de::MutableDocument &, const de::DocumentNode &) {
                       // The narrower rules stand after the general one and name only the side
                       // they change, leaving the 16 at left and right to the first rule.
                       return de::StyleMap{{de::kPaddingKey, de::CascadingPadding{.top = 0}}};
                   }},
                  {de::BlockSelector::all().last(),
                   [](const de::MutableDocument &, const de::DocumentNode &) {
                       return de::StyleMap{{de::kPaddingKey, de::CascadingPadding{.bottom = 0}}};
                   }}},
        .inlineTextStyler =
            [](const de::AttributionSet &attributions, const de::TextStyle &base) {
                // A run without known attributions yields a style with no field set here, so it
                // has nothing of its own to add to the base.
                return base.merge(cmSuperStyleBuilder(attributions));
            },
    });
    return sheet;
}

} // namespace tovra::community
