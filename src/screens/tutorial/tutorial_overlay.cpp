/*
 * Sets up the home tour: two option flags decide the steps and the texts, and both go to the base
 * class, which asks for a hole as each step is shown. The constructor and stepsFor() must test the
 * same flags, since a step without a popup entry would show an empty card.
 */
#include "screens/tutorial/tutorial_overlay.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"

#include <cmath>

namespace tovra::screens {

namespace {

PopupData tutorialPopup(const char *hintKey, const char *buttonKey)
{
    return PopupData{i18n(QLatin1String(hintKey)), i18n(QLatin1String(buttonKey))};
}

} // namespace

TutorialOverlay::TutorialOverlay(QWidget *host, Options options)
    : SpotlightOverlay(host, std::move(options.onFinish), std::move(options.onTourEnd))
{
    QHash<QString, PopupData> popups;
    popups.insert(CenterKey::market().name,
                  tutorialPopup("home_tutorial_market", "button_tour_market"));
    popups.insert(CenterKey::portfolio().name,
                  tutorialPopup("home_tutorial_portfolio", "button_tour_portfolio"));
    if (options.ekycIncomplete)
        popups.insert(CenterKey::ekyc().name,
                      tutorialPopup("home_tutorial_ekyc", "button_tour_ekyc"));
    if (options.watchListTour)
        popups.insert(CenterKey::watchList().name,
                      tutorialPopup("home_tutorial_watch_list", "button_tour_watch_list"));
    // Only the two callbacks were moved out of options above; the flags still hold their values.
    begin(stepsFor(options.ekycIncomplete, options.watchListTour), std::move(popups));
}

std::vector<CenterTargetKey> TutorialOverlay::stepsFor(bool ekycIncomplete, bool watchListTour)
{
    std::vector<CenterTargetKey> keys{CenterKey::market(), CenterKey::portfolio()};
    if (ekycIncomplete)
        keys.push_back(CenterKey::ekyc());
    // Goes to the front: with both flags set the order is watch list, market, portfolio, eKYC.
    if (watchListTour)
        keys.insert(keys.begin(), CenterKey::watchList());
    return keys;
}

// The braces follow SpotlightHole's field order: centre, height, width.
SpotlightHole TutorialOverlay::homeHole(const CenterTargetKey &key, QPointF center)
{
    if (key == CenterKey::ekyc())
        return {center + QPointF(0, -8), 124, 124 * 2.9};
    if (key == CenterKey::watchList()) {
        const double aspect = SizeConfig::screenHeight() / SizeConfig::screenWidth();
        // 0/0 gives NaN and counts as tall. A 400 by 800 screen has aspect 2 and gets height 132;
        // 400 by 700 gets 50.
        const bool tall = std::isnan(aspect) || aspect >= 2;
        return {center + QPointF(0, 0.5), tall ? 132.0 : 50.0, SizeConfig::screenWidth() - 16};
    }
    return {center + QPointF(0, 10), 80, 80};
}

void TutorialOverlay::onBarrierTap(const CenterTargetKey &)
{
    // Moves on without calling onFinish, unlike the card's button.
    showNextSpotlight();
}

} // namespace tovra::screens
