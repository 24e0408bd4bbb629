/*
 * Builds the home's top row once, in the constructor: the logo, a button styled as a search box,
 * and the bell when one is given. Nothing is typed here; a tap on the box is tracked and then
 * passed to the owner's callback.
 */
#include "screens/home/home_header.h"

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "screens/tutorial/center_aware.h"
#include "screens/tutorial/center_keys.h"
#include "widgets/images/image_file.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tovra::screens {

namespace {

constexpr int kRowHeight = 40;

} // namespace

HomeHeader::HomeHeader(std::function<void()> onSearch, QWidget *bell, QWidget *parent)
    : QWidget(parent), m_onSearch(std::move(onSearch))
{
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("HomeLogo"));
    const QPixmap picture = QPixmap::fromImage(
        readImageFile(assetsDir() + QStringLiteral("/images/tovra_logo/tovra_logo_3x.png")));
    logo->setPixmap(picture.scaledToHeight(32 * devicePixelRatioF(), Qt::SmoothTransformation));
    logo->setFixedHeight(kRowHeight);
    row->addWidget(logo);

    m_search = new QPushButton(i18n(QStringLiteral("home_search_placeholder")), this);
    m_search->setObjectName(QStringLiteral("HomeSearchBox"));
    m_search->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/home/search_white.svg")));
    m_search->setIconSize(QSize(18, 18));
    m_search->setFont(theme.bodyMedium.font());
    m_search->setCursor(Qt::PointingHandCursor);
    // 40 - 4 gives 36 pixels, twice the 18px radius in the style sheet below, so the ends are half
    // circles.
    m_search->setMinimumHeight(kRowHeight - 4);
    m_search->setStyleSheet(
        QStringLiteral("QPushButton { color: white; text-align: left; padding-left: 12px; border: "
                       "none; border-radius: 18px; background: %1; }"
                       "QPushButton:pressed { background: %2; }")
            .arg(palette::css(palette::kGlassTop), palette::css(palette::kGlassPressed)));
    // Tracked first, so the tap counts even with no callback set; calling an empty std::function
    // would throw.
    connect(m_search, &QPushButton::clicked, this, [this] {
        TrackingService::shared().trackFirebaseEvent(QStringLiteral("search_in_home"));
        if (m_onSearch)
            m_onSearch();
    });
    // Stretch 1 gives the box the width that the logo and bell leave. searchBox() still returns
    // the button, not this wrapper.
    row->addWidget(new CenterAware(SearchCenterKey::home(), m_search, this), 1);
    // HomeScreen builds the bell as its own child; from here the header owns it.
    if (bell) {
        bell->setParent(this);
        row->addWidget(bell);
    }
}

} // namespace tovra::screens
