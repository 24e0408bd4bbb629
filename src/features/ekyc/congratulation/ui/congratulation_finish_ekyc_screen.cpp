/*
 * Builds all widgets once in the constructor and afterwards only switches what is visible. The
 * notifier's `changed` signal leads to `refresh`, which shows either the spinner or the content
 * with the confetti behind it. The button and `wayBack` go the other way, into the notifier, which
 * navigates. The three top-level children are in no layout, so `resizeEvent` places them.
 */
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_screen.h"

#include "core/i18n.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_notifier.h"
#include "features/ekyc/congratulation/ui/ekyc_confetti_view.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/images/gift_picture.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::ekyc {

CongratulationFinishEkycScreen::CongratulationFinishEkycScreen(
    CongratulationFinishEkycNotifier *notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    // The screen becomes the owner: as a child, the notifier is deleted by the QObject base after
    // the destructor body here has run.
    notifier->setParent(this);
    EkycTracking::trackSuccessView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);

    m_loading = new PlatformLoadingIndicator(32, theme.primaryColor, this);

    const int margin = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    // The bottom inset is added to the normal margin: a margin of 16 and an inset of 34 leave 50
    // below the button.
    column->setContentsMargins(margin, 0, margin,
                               margin + int(SizeConfig::mediaQuerypadding().bottom()));
    column->setSpacing(0);
    // Spare height is shared 2 to 3 with the stretch under the message: of 100 free pixels, 40 go
    // above the gift and 60 below the message.
    column->addStretch(2);

    auto *gift = new QLabel(m_content);
    gift->setObjectName(QStringLiteral("gift"));
    gift->setAlignment(Qt::AlignCenter);
    gift->setContentsMargins(6, 6, 6, 6);
    gift->setPixmap(giftPicture(int(SizeConfig::calculateWidth(200)), devicePixelRatioF()));
    column->addWidget(gift);
    column->addSpacing(3 * vertical);

    auto *headline = new QLabel(i18n(QStringLiteral("congrat_finish_ekyc_gift")), m_content);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setAlignment(Qt::AlignCenter);
    headline->setStyleSheet(TextStyle{20, 800, 28, QColor(palette::kHeadlineBlue)}.styleSheet());
    column->addWidget(headline);
    column->addSpacing(int(SizeConfig::calculateHeight(16)));

    const QColor grey(palette::kTextGrey);
    auto *message = new QLabel(i18n(QStringLiteral("congrat_finish_ekyc_message")), m_content);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(TextStyle{14, 400, 20, grey}.styleSheet());
    column->addWidget(message);
    column->addStretch(3);

    auto *note = new QLabel(i18n(QStringLiteral("congrat_finish_ekyc_note")), m_content);
    note->setWordWrap(true);
    note->setStyleSheet(TextStyle{12, 400, 16, grey}.styleSheet());
    column->addWidget(note);
    column->addSpacing(vertical);

    m_continue = new RoundedTovraButton({.title = i18n("continue"),
                                         .onPressed =
                                             [this] {
                                                 // The QPointer turns null if the notifier is deleted
                                                 // first; a click then does nothing.
                                                 if (m_notifier)
                                                     m_notifier->onNext();
                                             }},
                                        m_content);
    m_continue->setObjectName(QStringLiteral("continue"));
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);

    m_confetti = new EkycConfettiView(this);

    connect(notifier, &CongratulationFinishEkycNotifier::changed, this,
            &CongratulationFinishEkycScreen::refresh);
    // The notifier may have finished loading in its own constructor, before the connection above
    // existed, so the present state has to be read once by hand.
    refresh();
}

CongratulationFinishEkycScreen::~CongratulationFinishEkycScreen()
{
    // Disconnected before disposing, so that a change signalled meanwhile cannot call `refresh` on
    // a screen being destroyed.
    if (m_notifier)
        m_notifier->disconnect(this);
    if (m_notifier)
        m_notifier->dispose();
}

void CongratulationFinishEkycScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
    m_confetti->setGeometry(rect());
    // Without a valid size hint a 32 by 32 square is used; in a width of 400 it starts at x = 184.
    const QSize spinner = m_loading->sizeHint().isValid() ? m_loading->sizeHint() : QSize(32, 32);
    m_loading->setGeometry(
        QRect(QPoint((width() - spinner.width()) / 2, (height() - spinner.height()) / 2), spinner));
}

void CongratulationFinishEkycScreen::refresh()
{
    if (!m_notifier)
        return;
    const bool loading = m_notifier->isLoading();
    m_loading->setVisible(loading);
    m_content->setVisible(!loading);
    if (loading) {
        m_confetti->hide();
    } else if (!m_confetti->isVisible()) {
        // The animation plays behind the texts and the button.
        m_confetti->stackUnder(m_content);
        // Before the screen itself is shown this only marks the confetti as wanted; its show
        // event, which starts the run, comes when the screen appears.
        m_confetti->show();
    }
}

void CongratulationFinishEkycScreen::wayBack()
{
    if (m_notifier)
        m_notifier->leave();
}

} // namespace tovra::ekyc
