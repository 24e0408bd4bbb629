/*
 * Declares the list screen, which shares the profile with its creator, owns its navigator and only
 * refers to the navigation service, which must outlive it.
 */
#pragma once

#include "core/rx/subscription.h"
#include "features/saving_product/ui/bloc/fixed/saving_fixed_hooks.h"

#include <QWidget>

#include <memory>

namespace tovra {
class NavigationServiceType;
class ScrollPage;
} // namespace tovra

namespace tovra::saving_product {

struct SavingProfileV2;
class SvProductNavigator;

/// "/saving_fixed_list": the fixed-term plan's totals and its active contracts.
class SavingFixedListScreen final : public QWidget
{
public:
    SavingFixedListScreen(std::shared_ptr<SavingProfileV2> profile,
                          std::unique_ptr<SvProductNavigator> navigator,
                          NavigationServiceType &navigation, SavingFixedHooks hooks,
                          QWidget *parent = nullptr);
    ~SavingFixedListScreen() override;

    [[nodiscard]] bool isHidden() const { return m_hidden; }

private:
    void render();
    void toggleHidden();
    [[nodiscard]] QWidget *buildContent();

    // Never null after construction, since the constructor puts an empty profile in place of a
    // null one.
    std::shared_ptr<SavingProfileV2> m_profile;
    std::unique_ptr<SvProductNavigator> m_navigator;
    NavigationServiceType &m_navigation;
    SavingFixedHooks m_hooks;
    ScrollPage *m_scroll;
    // Amounts start masked and stay so until the eye button or the visibility hook says otherwise.
    bool m_hidden = true;
    // Declared last, so it is destroyed first, while the members its listener uses still exist.
    rx::Subscription m_hiddenProfileSub;
};

} // namespace tovra::saving_product
