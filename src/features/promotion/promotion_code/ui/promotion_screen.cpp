/*
 * Builds the promotion page and ties its field and button to the notifier. Text flows from the
 * field to the notifier in upper case; the notifier's change signal then redraws the button
 * through render. A press starts the check, and renderSending keeps the button disabled until the
 * check ends. The destructor cuts the signals before disposing of the notifier.
 */
#include "features/promotion/promotion_code/ui/promotion_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/promotion/promotion_code/ui/promotion_change_notifier.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::promotion {

namespace {

constexpr double kPromotionBarHeight = 164;

// The tall bar over the promotion picture.
QWidget *promotionAppBar(std::function<void()> onBack, QWidget *parent)
{
    auto *band = new QLabel(parent);
    band->setObjectName(QStringLiteral("promotionAppBar"));
    band->setFixedHeight(int(SizeConfig::calculateVertical(kPromotionBarHeight)));
    // The picture stretches to fill the band at whatever width the layout gives it.
    band->setScaledContents(true);
    band->setPixmap(
        QPixmap(promotionAsset(QStringLiteral("promotions/ic_promotion_background.png"))));
    auto *column = new QVBoxLayout(band);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TovraAppBar({.onBack = std::move(onBack), .inverted = true}, band));
    column->addStretch(1);
    return band;
}

} // namespace

PromotionScreen::PromotionScreen(std::unique_ptr<PromotionChangeNotifier> notifier,
                                 std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("PromotionScreen"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(promotionAppBar(std::move(onBack), this));

    auto *body = new QVBoxLayout;
    const int side = int(SizeConfig::horizontalPadding());
    body->setContentsMargins(side, 24, side, 24);
    body->setSpacing(16);
    body->addWidget(promotionLabel(i18n(QStringLiteral("input_promotion_code_title")), 16, 600,
                                   ctl::textColor(), this));
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("promotionCode"));
    m_code->setPlaceholderText(i18n(QStringLiteral("input code")));
    m_code->setClearButtonEnabled(true);
    m_code->setFixedHeight(48);
    m_code->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 8px; "
                                         "padding: 0 12px; font-size: 16px; background: white; }")
                              .arg(promotionBorderColor().name()));
    // Every character is capitalised as it is typed.
    connect(m_code, &QLineEdit::textChanged, this, [this](const QString &text) {
        // setText fires this handler again. Typing "abc" enters with "abc", sets "ABC", and the
        // nested call hands "ABC" to the notifier; the outer call then just restores the cursor
        // and returns, so the code is reported once.
        const QString upper = text.toUpper();
        if (upper != text) {
            // Saved because setText moves the cursor to the end, which would disturb typing in the
            // middle of a code.
            const int cursor = m_code->cursorPosition();
            m_code->setText(upper);
            m_code->setCursorPosition(cursor);
            return;
        }
        m_notifier->setPromotionCode(text);
    });
    body->addWidget(m_code);
    // Starts disabled and without an action, as the field is empty; the first render supplies the
    // action.
    m_confirm =
        new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")), .disabled = true}, this);
    m_confirm->setObjectName(QStringLiteral("promotionConfirm"));
    body->addWidget(m_confirm);
    body->addStretch(1);
    layout->addLayout(body, 1);

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, &PromotionScreen::render);
    // Deferred: the button's own press starts the request.
    connect(m_notifier.get(), &PromotionChangeNotifier::sendingChanged, this,
            &PromotionScreen::renderSending, Qt::QueuedConnection);
    // The field is the timer's context object, so the callback is dropped if the page closes
    // within the 200 ms.
    QTimer::singleShot(kFocusDelayMs, m_code, [code = m_code] { code->setFocus(); });
}

PromotionScreen::~PromotionScreen()
{
    // Must come before dispose: the notifier is still alive here, and a signal from it would call
    // render on a page being torn down.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    m_notifier->dispose();
}

void PromotionScreen::render()
{
    m_confirm->setArgs({.title = i18n(QStringLiteral("confirm")),
                        .onPressed =
                            [this] {
                                // Disabled at once, because sendingChanged arrives through the
                                // queue and would leave a moment for a second press.
                                m_confirm->setEnabled(false);
                                launch(this, m_notifier->verifyPromotionCode());
                            },
                        .disabled = !m_notifier->isCodeValid()});
    // The field stays editable during a check, so an edit can bring render here; without this, a
    // valid code would enable the button in the middle of a request.
    if (m_notifier->isSending())
        m_confirm->setEnabled(false);
}

void PromotionScreen::renderSending()
{
    // When sending ends, render sets the button from the code's validity, so a refused "ABC" can
    // be sent again without retyping.
    if (m_notifier->isSending())
        m_confirm->setEnabled(false);
    else
        render();
}

} // namespace tovra::promotion
