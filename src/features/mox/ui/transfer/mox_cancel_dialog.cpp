/*
 * Builds the sheet that asks whether to stop: an icon, a title, three explaining points and two
 * buttons. The constructor does all the work and stores nothing, so the sheet never redraws from
 * notifier state. The "no" button pops the navigation, while the "stop" button starts the
 * notifier's cancel task. Both click handlers keep references to objects passed in, so the
 * notifier and the navigation must live as long as the sheet can be clicked.
 */
#include "features/mox/ui/transfer/mox_cancel_dialog.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "widgets/controls/control_style.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tovra::mox {

namespace {

// The text goes into the label as rich text, so the caller must escape translated strings and add
// tags only from its own literals.
QWidget *bullet(const QString &html, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(
        moxLabel(QStringLiteral("●"), 8, 400, QColor::fromRgba(palette::kTextGrey), line), 0,
        Qt::AlignTop);
    auto *text = new QLabel(line);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setFont(ctl::font(14, 400));
    text->setText(html);
    // Stretch 1 hands the text all the width the dot leaves, which gives word wrap its line
    // length.
    row->addWidget(text, 1);
    return line;
}

// The key serves both as the translation key and as the object name, so the button can be found by
// the same name in any language.
QPushButton *sheetButton(const QString &key, QRgb fill, QRgb ink, QWidget *parent)
{
    auto *button = new QPushButton(i18n(key), parent);
    button->setObjectName(key);
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                         "border-radius:8px;font-weight:700;font-size:15px;}")
                              .arg(palette::css(fill), palette::css(ink)));
    return button;
}

} // namespace

MoxCancelDialog::MoxCancelDialog(MoxPortfolioNotifier &notifier, NavigationServiceType &navigation,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxCancelDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(14);
    column->addWidget(moxIcon(QStringLiteral("out.svg"), 64, this), 0, Qt::AlignHCenter);
    auto *title = moxLabel(i18n(QStringLiteral("mox_stop_title")), 18, 800,
                           QColor::fromRgba(palette::kTextStrong), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(bullet(QStringLiteral("<b>") +
                                 i18n(QStringLiteral("mox_stop_point_1")).toHtmlEscaped() +
                                 QStringLiteral("</b>"),
                             this));
    column->addWidget(bullet(i18n(QStringLiteral("mox_stop_point_2")).toHtmlEscaped(), this));
    // The sentence comes in three translated parts so that only the middle one is bold and orange.
    // No spaces are added between them, so the translations must carry their own.
    column->addWidget(bullet(
        i18n(QStringLiteral("mox_stop_point_3a")).toHtmlEscaped() +
            QStringLiteral("<b style=\"color:%1\">").arg(palette::css(palette::kOrange)) +
            i18n(QStringLiteral("mox_stop_point_3b")).toHtmlEscaped() + QStringLiteral("</b>") +
            i18n(QStringLiteral("mox_stop_point_3c")).toHtmlEscaped(),
        this));
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    auto *no = sheetButton(QStringLiteral("mox_no"), palette::kBand, palette::kTextStrong, this);
    auto *stop = sheetButton(QStringLiteral("mox_menu_stop"), palette::contest::kBlue,
                             palette::kWhite, this);
    connect(no, &QPushButton::clicked, this, [&navigation] { navigation.pop(); });
    // This handler only starts the cancel and does not pop the navigation, unlike the "no" button.
    connect(stop, &QPushButton::clicked, this,
            [&notifier] { launch(&notifier, notifier.cancel()); });
    buttons->addWidget(no, 1);
    buttons->addWidget(stop, 1);
    column->addLayout(buttons);
}

} // namespace tovra::mox
