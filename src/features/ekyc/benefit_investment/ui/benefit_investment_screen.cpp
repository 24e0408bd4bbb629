/*
 * Builds the investment simulator page: a slider for the capital, rows of stocks and periods, the
 * projected result and two buttons. Input goes one way, from the controls to the notifier's
 * setters, and comes back through its change signal to refresh(), which rewrites the texts and
 * restyles the choices. The stock and period widgets cannot be made in the constructor because the
 * notifier fills its lists one event loop turn later; rebuildChoices() makes them when the lists
 * first appear. The trade button asks for confirmation before leading to onboarding.
 */
#include "features/ekyc/benefit_investment/ui/benefit_investment_screen.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"
#include "features/ekyc/benefit_investment/ui/benefit_investment_change_notifier.h"
#include "features/ekyc/benefit_investment/ui/ekyc_confirm_before_dialog.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "platform/cache/cache_service.h"
#include "shared/config/config.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::ekyc {

namespace {

QLabel *benefitText(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(style.styleSheet());
    return label;
}

} // namespace

QString BenefitInvestmentScreen::amountText(double amount)
{
    // Rounds down, so the page never promises a fraction that was not reached: 12500000.9 is
    // formatted as 12500000.
    return text_helper::formatDong(std::floor(amount));
}

BenefitInvestmentScreen::BenefitInvestmentScreen(bool flag, BenefitInvestmentNavigator *navigator,
                                                 NavigationServiceType *navigation, QWidget *parent)
    : QWidget(parent), m_flag(flag)
{
    EkycTracking::trackNewOnboardingScreen();
    // Stores today's local date as text when the page is built. The task is launched without an
    // owner, so it is not tied to this page.
    launch(nullptr, CacheService::shared().cacheLastTimeRemindEkyc(
                        clock().now().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
    const ThemeData &theme = ThemeModel::current();
    // The function captures the two pointers and not `this`, so the dialog's actions do not reach
    // into the page. Both pointers must stay valid while the dialog is open.
    const auto showConfirm = [navigator, navigation] {
        // This check covers the two dialog actions as well, which use `navigation` without testing
        // it again.
        if (!navigation)
            return;
        auto *dialog = new EkycConfirmBeforeDialog(
            [navigator, navigation] {
                // The dialog is popped before onboarding opens. In the reverse order pop() would
                // act on whatever onboarding had just put on top.
                navigation->pop();
                if (navigator)
                    navigator->toOnboarding();
            },
            [navigation] { navigation->pop(); });
        launchRoute(nullptr, navigation->showWidgetDialogValue(dialog));
    };
    // The notifier is a child of the page and is deleted with it. It must exist before the slider
    // below, which reads its limits and starting capital.
    m_notifier = new BenefitInvestmentChangeNotifier(navigator, Config::benefitInvestment(),
                                                     showConfirm, this);

    fillBackground(*this, Qt::white);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack =
                                         [navigation] {
                                             if (navigation)
                                                 navigation->pop();
                                         }},
                                    this));

    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 8, side, 16), .spacing = 8}, this);
    QWidget *content = scroll->content();
    content->setObjectName(QStringLiteral("benefitContent"));
    root->addWidget(scroll, 1);
    QVBoxLayout *column = scroll->column();

    const TextStyle bold14{14, 700, 20, Qt::black};
    column->addWidget(benefitText(i18n(QStringLiteral("benefit_investment_title")),
                                  {18, 700, 26, Qt::black}, content));
    column->addSpacing(8);
    column->addWidget(
        benefitText(i18n(QStringLiteral("benefit_investment_amount")), bold14, content));
    m_capital = benefitText(QString(), {20, 700, 28, theme.primaryColor}, content);
    column->addWidget(m_capital);
    m_slider = new QSlider(Qt::Horizontal, content);
    // QSlider works in int, so the configured limits must lie within its range, at most
    // 2147483647. The range is set before the value, because setValue() clamps to the current
    // range.
    m_slider->setRange(int(m_notifier->minValue()), int(m_notifier->maxValue()));
    // The steps apply to the keyboard, the wheel and clicks on the groove; dragging can stop at
    // values between them.
    m_slider->setSingleStep(100000);
    m_slider->setPageStep(1000000);
    // Set before the connection below, so the starting capital is not recorded as a choice made by
    // the user.
    m_slider->setValue(int(m_notifier->capital()));
    m_slider->setStyleSheet(
        QStringLiteral(
            "QSlider::groove:horizontal { height: 4px; background: %2; border-radius: 2px; }"
            "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
            "QSlider::handle:horizontal { background: %1; width: 18px; height: 18px; margin: -7px "
            "0; border-radius: 9px; }")
            .arg(theme.primaryColor.name(), palette::css(palette::kBorder)));
    // The signal also fires while the handle is being dragged, so one drag can record many amounts
    // and recompute the benefit as many times.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        EkycTracking::trackNewOnboardingAmount(double(value));
        m_notifier->setCaptital(double(value));
    });
    column->addWidget(m_slider);
    column->addSpacing(8);

    column->addWidget(benefitText(i18n(QStringLiteral("Shares")), bold14, content));
    m_company = benefitText(QString(), theme.bodyMedium.withColor(Qt::black), content);
    column->addWidget(m_company);
    m_symbolRow = new QWidget(content);
    // The height of one stock ring is reserved up front, so the content below does not jump when
    // the rings are added.
    m_symbolRow->setFixedHeight(66);
    // A layout built with a widget as parent installs itself there, which is why the next lines
    // reach it through layout().
    new QHBoxLayout(m_symbolRow);
    m_symbolRow->layout()->setContentsMargins(0, 0, 0, 0);
    m_symbolRow->layout()->setSpacing(12);
    column->addWidget(m_symbolRow);
    column->addSpacing(8);

    column->addWidget(
        benefitText(i18n(QStringLiteral("benefit_investment_period")), bold14, content));
    m_periodRow = new QWidget(content);
    // Reserved for the period chips, which are 26 high.
    m_periodRow->setFixedHeight(26);
    new QHBoxLayout(m_periodRow);
    m_periodRow->layout()->setContentsMargins(0, 0, 0, 0);
    m_periodRow->layout()->setSpacing(8);
    column->addWidget(m_periodRow);
    column->addSpacing(12);

    auto *result = new QFrame(content);
    result->setObjectName(QStringLiteral("benefitResult"));
    // The rule is bound to the object name because QLabel is itself a QFrame: a plain QFrame
    // selector would give the labels inside the same background. The name set above and this
    // selector must stay equal.
    result->setStyleSheet(QStringLiteral("#benefitResult { background: %1; border-radius: 8px; }")
                              .arg(palette::css(palette::kResultFill)));
    auto *resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(16, 16, 16, 16);
    resultColumn->setSpacing(4);
    resultColumn->addWidget(
        benefitText(i18n(QStringLiteral("benefit_investment_result")), bold14, result));
    m_benefit = benefitText(QString(), {28, 700, 36, theme.primaryColor}, result);
    resultColumn->addWidget(m_benefit);
    resultColumn->addWidget(benefitText(i18n(QStringLiteral("benefit_investment_no_cash_dividend")),
                                        theme.bodyMedium.withColor(QColor(palette::kTextGreyLight)),
                                        result));
    column->addWidget(result);
    column->addStretch(1);

    // The buttons are added to the outer column and not to the scroll area, so they stay in view
    // on a short screen.
    auto *bottom = new QVBoxLayout();
    bottom->setContentsMargins(side, 8, side, 16);
    bottom->setSpacing(8);
    bottom->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("benefit_investment_trade_now")),
                                .onPressed =
                                    [this] {
                                        EkycTracking::trackNewOnboardingTradeNow();
                                        // This goes through the notifier to the `showConfirm`
                                        // function above, which does nothing when there is no
                                        // navigation service.
                                        m_notifier->toTrading();
                                    }},
                               this));
    bottom->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("benefit_investment_home")),
                                .onPressed =
                                    [this, navigator] {
                                        EkycTracking::trackNewOnboardingHomePage();
                                        // The flag given to the constructor is handed on here;
                                        // without a navigator the press is still recorded but
                                        // leads nowhere.
                                        if (navigator)
                                            navigator->toHomePage(m_flag);
                                    },
                                .fillColor = QColor(Qt::white),
                                .borderColor = theme.primaryColor,
                                .textColor = theme.primaryColor,
                                .bordered = true},
                               this));
    root->addLayout(bottom);

    connect(m_notifier, &CoreChangeNotifier::changed, this, &BenefitInvestmentScreen::refresh);
    // Shows the starting capital at once. The stock and period rows are still empty now and are
    // filled by the change signal that follows the notifier's fillLists().
    refresh();
}

BenefitInvestmentScreen::~BenefitInvestmentScreen()
{
    // Child objects are deleted after this body, by the base class, so the notifier is still valid
    // here. Disposing it first marks it as finished while the page is being torn down.
    m_notifier->dispose();
}

void BenefitInvestmentScreen::rebuildChoices()
{
    const ThemeData &theme = ThemeModel::current();
    // refresh() calls this on each change, so the rings are built just once, when there are
    // symbols and no rings yet. A list that changed after that would not be picked up.
    if (m_symbolRings.isEmpty() && !m_notifier->symbols().isEmpty()) {
        for (const QString &symbol : m_notifier->symbols()) {
            auto *ring = new QFrame(m_symbolRow);
            ring->setFixedSize(66, 66);
            // The symbol is kept on the widget so the styling loop below can compare it with the
            // current choice.
            ring->setProperty("symbol", symbol);
            ring->setCursor(Qt::PointingHandCursor);
            auto *inner = new QVBoxLayout(ring);
            // The 60 px logo plus 3 px on both sides makes up the 66 px ring, and the margin
            // leaves room for the 3 px border of the chosen stock.
            inner->setContentsMargins(3, 3, 3, 3);
            auto *logo = new ImageCircleCompany(symbol, 60, ring);
            logo->setAttribute(Qt::WA_TransparentForMouseEvents);
            inner->addWidget(logo);
            // The button covers the whole ring outside its layout. It is created after the logo
            // and so lies above it, which makes the full square clickable.
            auto *tap = new QPushButton(ring);
            tap->setFlat(true);
            tap->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
            tap->setGeometry(0, 0, 66, 66);
            // The symbol is captured by value, since the loop's reference does not last until the
            // click. The new choice is drawn when setSymbol() notifies and refresh() runs.
            connect(tap, &QPushButton::clicked, this, [this, symbol] {
                EkycTracking::trackNewOnboardingStock(symbol);
                m_notifier->setSymbol(symbol);
            });
            m_symbolRow->layout()->addWidget(ring);
            m_symbolRings.append(ring);
        }
        // The cast holds because the constructor gave this row a QHBoxLayout. The stretch goes in
        // after the last ring and keeps the rings packed at the start of the row.
        static_cast<QHBoxLayout *>(m_symbolRow->layout())->addStretch();
    }
    if (m_periodChips.isEmpty() && !m_notifier->periods().isEmpty()) {
        for (const QString &period : m_notifier->periods()) {
            auto *chip = new QPushButton(i18n(QStringLiteral("benefit_investment_years"),
                                              {{QStringLiteral("years"), period}}),
                                         m_periodRow);
            // The property holds the period as configured, since the chip's label is a translated
            // text and cannot be compared with the current choice.
            chip->setProperty("period", period);
            chip->setFixedHeight(26);
            chip->setCursor(Qt::PointingHandCursor);
            connect(chip, &QPushButton::clicked, this,
                    [this, period] { m_notifier->setPeriod(period); });
            m_periodRow->layout()->addWidget(chip);
            m_periodChips.append(chip);
        }
        static_cast<QHBoxLayout *>(m_periodRow->layout())->addStretch();
    }
    // All rings are restyled on each change, so the former choice loses its thick border in the
    // same pass that marks the new one. The radius of 33 is half of 66 and makes the frame round.
    for (QWidget *ring : std::as_const(m_symbolRings)) {
        const bool chosen = ring->property("symbol").toString() == m_notifier->symbol();
        ring->setStyleSheet(
            chosen ? QStringLiteral("QFrame { border: 3px solid %1; border-radius: 33px; }")
                         .arg(theme.primaryColor.name())
                   : QStringLiteral("QFrame { border: 1px solid %1; border-radius: 33px; }")
                         .arg(palette::css(palette::kBorderGrey)));
    }
    for (QPushButton *chip : std::as_const(m_periodChips)) {
        const bool chosen = chip->property("period").toString() == m_notifier->period();
        // The chosen chip swaps its colours, with the primary colour as background instead of as
        // text. The radius of 13 is half the chip's height and gives it round ends.
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 13px; padding: 0 14px; font-size: 12px; "
                           "font-weight: 700; "
                           "background: %1; color: %2; border: none; }")
                .arg(chosen ? theme.primaryColor.name() : palette::css(palette::kBorderPale),
                     chosen ? theme.scaffoldBackgroundColor.name() : theme.primaryColor.name()));
    }
}

void BenefitInvestmentScreen::refresh()
{
    m_capital->setText(amountText(m_notifier->capital()));
    m_benefit->setText(amountText(m_notifier->benefit()));
    // Reads as the company name followed by the symbol in brackets. Before the lists are filled
    // there is no symbol, and the line stays blank rather than showing empty brackets.
    m_company->setText(m_notifier->symbol().isEmpty()
                           ? QString()
                           : m_notifier->companyName() + QStringLiteral(" (") +
                                 m_notifier->symbol() + QLatin1Char(')'));
    // Called on changes of the capital too, where it finds the widgets already built and just
    // applies the same styles again.
    rebuildChoices();
}

} // namespace tovra::ekyc
