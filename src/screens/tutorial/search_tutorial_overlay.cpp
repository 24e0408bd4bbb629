/*
 * Gives every search target the same hint and button text, then leaves the stepping to the base
 * class.
 */
#include "screens/tutorial/search_tutorial_overlay.h"

#include "core/i18n.h"

namespace tovra::screens {

SearchTutorialOverlay::SearchTutorialOverlay(QWidget *host, std::vector<CenterTargetKey> targetKeys,
                                             OnFinish onFinish, std::function<void()> onTourEnd)
    : SpotlightOverlay(host, std::move(onFinish), std::move(onTourEnd))
{
    QHash<QString, PopupData> popups;
    // Entries are keyed by name, so targets that share a name share one entry.
    for (const auto &key : targetKeys)
        popups.insert(key.name, PopupData{i18n(QStringLiteral("search_tutorial_description")),
                                          i18n(QStringLiteral("button_tour_search"))});
    // This comes after the loop because it moves targetKeys away, and the loop still reads the
    // names.
    begin(std::move(targetKeys), std::move(popups));
}

// A tap beside the hole counts as the card's button here.
void SearchTutorialOverlay::onBarrierTap(const CenterTargetKey &key)
{
    nextThenFinish(key);
}

} // namespace tovra::screens
