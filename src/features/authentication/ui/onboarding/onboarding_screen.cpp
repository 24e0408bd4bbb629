/*
 * Builds the checklist page under an app bar and builds it anew whenever the notifier reports a
 * change. rebuild() records the choice of body, then buildContent() lays out the texts and calls
 * addStepRows() and addButtons(), and the finished widget goes into the scroll page. The rows take
 * their state from the notifier's flags, and taps on them go back to the notifier. Back and skip
 * call the functions given to the constructor.
 */
#include "features/authentication/ui/onboarding/onboarding_screen.h"

#include "core/i18n.h"
#include "features/authentication/ui/onboarding/onboarding_change_notifier.h"
#include "features/authentication/ui/onboarding/onboarding_gift_animation.h"
#include "features/authentication/ui/onboarding/onboarding_step_row.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPainter>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::authentication {

namespace {

const QColor kOnboardingText(0x1B, 0x25, 0x3A);

QLabel *onboardingLabel(const QString &text, const TextStyle &style, QWidget *parent,
                        Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setFont(style.font());
    // name() yields #RRGGBB, so an alpha in the style's colour is dropped.
    label->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(style.color.name()));
    return label;
}

/// The short line joining two step rows.
class OnboardingRowJoint final : public QWidget
{
public:
    explicit OnboardingRowJoint(QWidget *parent) : QWidget(parent) { setFixedHeight(17); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Centred on x = 12, the middle of the 24 wide check circle in the rows, so the line runs
        // from 11.35 to 12.65.
        painter.fillRect(QRectF(12 - 0.65, 0, 1.3, 17),
                         ThemeModel::current().unselectedWidgetColor);
    }
};

} // namespace

OnboardingScreen::OnboardingScreen(bool openedOnRequest,
                                   std::shared_ptr<OnboardingChangeNotifier> notifier,
                                   std::function<void()> onBack, std::function<void()> onSkip,
                                   QWidget *parent)
    : QWidget(parent)
    , m_openedOnRequest(openedOnRequest)
    , m_notifier(std::move(notifier))
    , m_onSkip(std::move(onSkip))
    , m_scroll(new ScrollPage({}, this))
{
    fillBackground(*this, ThemeModel::current().scaffoldBackgroundColor);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(SizeConfig::mediaQuerypadding().top()), 0, 0);
    column->setSpacing(0);
    // The back function is needed once and moved into the bar; the skip function is kept as a
    // member because each rebuild makes a new button.
    column->addWidget(new TovraAppBar({.onBack = std::move(onBack)}, this));
    column->addWidget(m_scroll, 1);

    // The screen is the context object, so Qt drops the connection when it is destroyed.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { rebuild(); });
    rebuild();
}

OnboardingScreen::~OnboardingScreen()
{
    // Disposed by hand because the tap handlers share ownership: the child widgets and their
    // copies are destroyed after this body, so releasing m_notifier need not end its life here.
    m_notifier->dispose();
}

// Runs from the constructor and again on each change, so the view tracking, and the reminder date
// on an unrequested opening, repeat with it.
void OnboardingScreen::rebuild()
{
    ekyc::EkycTracking::trackWelcomeView();
    if (!m_openedOnRequest)
        m_notifier->saveLastTimeRemind();
    // The old rows must leave the list first, since addStepRows() appends to it.
    m_rows.clear();
    // Set before buildContent(), which picks the body from it.
    m_failedBody = m_notifier->isEkycFailed();
    m_scroll->setContent(buildContent());
}

// Returns a widget without a parent; the caller has to pass it on to an owner. The labels, rows
// and buttons are its children and go with it.
QWidget *OnboardingScreen::buildContent()
{
    const ThemeData &theme = ThemeModel::current();
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *column = new QVBoxLayout(content);
    const int horizontal = int(SizeConfig::horizontalPadding());
    column->setContentsMargins(horizontal, 0, horizontal,
                               int(SizeConfig::mediaQuerypadding().bottom()));
    column->setSpacing(0);
    const TextStyle title = theme.displayLarge.withColor(kOnboardingText);

    if (m_failedBody) {
        // Equal stretches above and below centre this block, while the buttons stay at the bottom.
        column->addStretch(1);
        const int logoSize = int(SizeConfig::calculateWidth(120));
        auto *logo =
            new QSvgWidget(assetsDir() + QStringLiteral("/onboarding/tovra_logo.svg"), content);
        logo->setFixedSize(logoSize, logoSize);
        column->addWidget(logo, 0, Qt::AlignHCenter);
        column->addWidget(onboardingLabel(i18n(QStringLiteral("welcome_tovra")), title, content,
                                          Qt::AlignHCenter));
        column->addSpacing(int(SizeConfig::calculateHeight(24)));
        column->addWidget(onboardingLabel(i18n(QStringLiteral("complete_edit_ekyc_failed")),
                                          TextStyle{14, 400, 20, kOnboardingText}, content,
                                          Qt::AlignHCenter));
        column->addSpacing(int(SizeConfig::calculateHeight(24)));
        addStepRows(column, content);
        column->addStretch(1);
        addButtons(column, content);
        return content;
    }

    column->addWidget(onboardingLabel(i18n(QStringLiteral("welcome_tovra")), title, content));
    column->addSpacing(8);
    column->addWidget(onboardingLabel(
        i18n(QStringLiteral("tovra_give_you_gift")),
        theme.titleSmall.withColor(theme.unselectedWidgetColor).withWeight(400), content));
    auto *gift = new OnboardingGiftAnimation(content);
    // The height follows the screen, not the padded column: a screen width of 400 gives 180.
    gift->setFixedHeight(int(SizeConfig::screenWidth() * 0.45));
    column->addWidget(gift);
    column->addWidget(onboardingLabel(i18n(QStringLiteral("complete_to_take_gift")),
                                      TextStyle{14, 400, 20, kOnboardingText}, content));
    column->addSpacing(int(SizeConfig::calculateHeight(24)));
    addStepRows(column, content);
    column->addStretch(1);
    addButtons(column, content);
    return content;
}

// The array order is the order on the page and in m_rows. Four steps give four rows and three
// joints, as the last row gets none.
void OnboardingScreen::addStepRows(QVBoxLayout *column, QWidget *parent)
{
    struct StepText
    {
        OnboardingStep step;
        QString label;
    };
    const StepText steps[] = {
        {OnboardingStep::emailVerify, i18n(QStringLiteral("onboarding_email_verify"))},
        {OnboardingStep::takeDocument, i18n(QStringLiteral("take_id"))},
        {OnboardingStep::detectFace, i18n(QStringLiteral("detect_face"))},
        {OnboardingStep::answerQuestion, i18n(QStringLiteral("question_ekyc"))},
    };
    const OnboardingFlags &flags = m_notifier->flags();
    // A local copy of the shared pointer lets the handlers keep the notifier alive without
    // capturing the screen.
    const auto notifier = m_notifier;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const OnboardingStep step = steps[i].step;
        auto *row = new OnboardingStepRow(
            steps[i].label, [notifier, step] { notifier->onTapStep(step); }, parent);
        // With just the e-mail verified, the first row is done without an arrow, the document row
        // has an arrow and the last two have none.
        row->setState(flags.isDone(step), flags.canOpen(step));
        m_rows.push_back(row);
        column->addWidget(row);
        if (i + 1 < std::size(steps))
            column->addWidget(new OnboardingRowJoint(parent));
    }
}

void OnboardingScreen::addButtons(QVBoxLayout *column, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    column->addSpacing(int(SizeConfig::calculateHeight(36)));
    const auto notifier = m_notifier;
    auto *complete = new RoundedTovraButton(
        RoundedTovraButton::Args{.title = i18n(QStringLiteral("complete_now")),
                                 .onPressed = [notifier] { notifier->onComplete(); }},
        parent);
    complete->setObjectName(QStringLiteral("complete_now"));
    column->addWidget(complete);
    // 24 is the space below the last button on a requested opening; 16 separates this button from
    // skip.
    column->addSpacing(int(SizeConfig::calculateHeight(m_openedOnRequest ? 24 : 16)));
    if (m_openedOnRequest)
        return;
    // A 15% opaque primary colour, since the button itself has a transparent fill.
    QColor highlight = theme.primaryColor;
    highlight.setAlphaF(0.15f);
    auto *skip =
        new RoundedTovraButton(RoundedTovraButton::Args{.title = i18n(QStringLiteral("skip")),
                                                        .onPressed = m_onSkip,
                                                        .fillColor = QColor(Qt::transparent),
                                                        .highlightColor = highlight,
                                                        .textColor = theme.primaryColor},
                               parent);
    skip->setObjectName(QStringLiteral("skip"));
    column->addWidget(skip);
}

} // namespace tovra::authentication
