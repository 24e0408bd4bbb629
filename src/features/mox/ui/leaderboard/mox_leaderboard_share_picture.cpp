/*
 * Builds the leaderboard as a fixed-width widget tree meant to be turned into a picture, along
 * with helpers for the title, the update line and the podium cards. The constructor stacks the
 * title, update line, podium, header, the user's own row if there is one and the further rows on a
 * background field, with the brand band under it. render() then lays the tree out off screen and
 * grabs it. The state is read once, at construction, so a changed board needs a new object.
 */
#include "features/mox/ui/leaderboard/mox_leaderboard_share_picture.h"

#include "core/i18n.h"
#include "features/mox/domain/mox_leaderboard_rows.h"
#include "features/mox/ui/controls/mox_background_field.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_podium.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_podium_bottom.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "shared/config/app_links.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/images/tovra_qr_code.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// The rounded green "MOXCUP" badge with the ball after the word mark.
class MoxcupBadge final : public QWidget
{
public:
    // The label and icon are ordinary children; the pill behind them comes from paintEvent() and
    // follows the size the layout gives.
    explicit MoxcupBadge(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("moxShareBadge"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 2, 6, 2);
        row->setSpacing(4);
        row->addWidget(moxLabel(i18n(QStringLiteral("mox_share_badge")), 11, 800, Qt::white, this));
        row->addWidget(moxIcon(QStringLiteral("ball.svg"), 14, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient green(QPointF(0, 0), QPointF(width(), 0));
        green.setColorAt(0, QColor::fromRgba(c::kGreen));
        green.setColorAt(1, QColor::fromRgba(c::kGreenDeep));
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.fillPath(pill, green);
    }
};

QWidget *brandBand(QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("moxShareBand"));
    // Needed for the window colour set in the palette to be painted; a plain child widget is
    // otherwise see-through.
    band->setAutoFillBackground(true);
    QPalette page = band->palette();
    page.setColor(QPalette::Window, ThemeModel::current().scaffoldBackgroundColor);
    band->setPalette(page);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(16, 12, 16, 12);
    auto *brand = new QVBoxLayout();
    brand->setSpacing(6);
    auto *logos = new QHBoxLayout();
    logos->setSpacing(6);
    auto *icon = new QLabel(band);
    icon->setPixmap(QPixmap(assetsDir() + QStringLiteral("/portfolio/ic_tovra.png"))
                        .scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logos->addWidget(icon);
    auto *wordmark = new QLabel(band);
    // Loaded as an icon so the vector art is drawn at the size asked for, instead of being scaled
    // as a bitmap.
    wordmark->setPixmap(
        QIcon(assetsDir() + QStringLiteral("/portfolio/sharing_tovra.svg")).pixmap(84, 24));
    logos->addWidget(wordmark);
    logos->addWidget(new MoxcupBadge(band));
    logos->addStretch(1);
    brand->addLayout(logos);
    auto *caption = moxLabel(i18n(QStringLiteral("mox_share_caption")), 13, 500,
                             QColor::fromRgba(c::kDarkBlue), band);
    caption->setObjectName(QStringLiteral("moxShareCaption"));
    brand->addWidget(caption);
    // The stretch gives the logos and caption the width that the QR code leaves.
    row->addLayout(brand, 1);
    auto *code = new TovraQrCode(appDownloadUrl(), MoxLeaderboardSharePicture::kQrSide, band);
    code->setObjectName(QStringLiteral("moxShareQr"));
    row->addWidget(code, 0, Qt::AlignVCenter);
    return band;
}

} // namespace

QString moxUpdateLineText(const std::optional<QDateTime> &time)
{
    if (!time)
        return i18n(QStringLiteral("mox_update_soon"));
    // Read in Vietnam, where the contest runs, whatever the device's zone.
    const QDateTime local = time->toTimeZone(datetime_helper::locationVN());
    // "9g05" is how Vietnamese writes the hour; English reads "9:05".
    const QString timePattern = i18n(QStringLiteral("mox_update_time_pattern"));
    // Time and date both come from the converted value, as the day can differ too: 18:30 UTC is
    // 01:30 the next day in Vietnam. The day has no leading zero, so the fifth of March begins
    // 5/03.
    return i18n(QStringLiteral("mox_update_at"),
                {{QStringLiteral("time"), local.toString(timePattern)},
                 {QStringLiteral("date"), local.toString(QStringLiteral("d/MM/yyyy"))}});
}

// Takes any place other than 1 and 2 as third. The types differ in the place they pass to the
// shared base class, so callers can work with the base pointer.
MoxLeaderboardPodiumCard *moxPodiumCard(int place, const MoxContestant &contestant, QWidget *parent)
{
    if (place == 1)
        return new MoxLeaderboardPodiumFirst(contestant, parent);
    if (place == 2)
        return new MoxLeaderboardPodiumSecond(contestant, parent);
    return new MoxLeaderboardPodiumThird(contestant, parent);
}

QWidget *moxLeaderboardTitle(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *small =
        moxLabel(i18n(QStringLiteral("mox_leaderboard_title")), 16, 600, Qt::white, block);
    small->setAlignment(Qt::AlignCenter);
    auto *large = moxLabel(i18n(QStringLiteral("mox_arena_title")), 26, 900,
                           QColor::fromRgba(c::kPnlYellow), block);
    large->setAlignment(Qt::AlignCenter);
    column->addWidget(small);
    column->addWidget(large);
    return block;
}

MoxLeaderboardSharePicture::MoxLeaderboardSharePicture(const MoxLeaderboardState &state,
                                                       bool expanded, int width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxLeaderboardSharePicture"));
    // With the width fixed, adjustSize() in render() is left to find the height.
    setFixedWidth(width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *board = new QWidget();
    auto *content = new QVBoxLayout(board);
    content->setContentsMargins(12, 12, 12, 0);
    content->setSpacing(10);
    content->addWidget(moxLeaderboardTitle(board));
    auto *update = moxLabel(moxUpdateLineText(state.lastUpdateTime), 12, 400,
                            QColor::fromRgba(c::kSilverLight), board);
    update->setAlignment(Qt::AlignCenter);
    content->addWidget(update);
    auto *podium = new QHBoxLayout();
    podium->setSpacing(8);
    podium->addStretch(1);
    // Second, first, third from the left, as on the screen.
    for (const int place : {2, 1, 3}) {
        // Places count from 1 and the board from 0. A board of two gives the second and first
        // cards, and an empty one leaves an empty podium row.
        if (place > state.board.size())
            continue;
        MoxLeaderboardPodiumCard *card = moxPodiumCard(place, state.board[place - 1], board);
        // The widths go through SizeConfig while the heights are fixed. Aligned at the bottom, the
        // first card rises 28 px above its neighbours.
        card->setFixedSize(int(SizeConfig::calculateWidth(place == 1 ? 120 : 99)),
                           place == 1 ? 200 : 172);
        podium->addWidget(card, 0, Qt::AlignBottom);
    }
    podium->addStretch(1);
    content->addLayout(podium);
    content->addWidget(new MoxLeaderboardHeaderWithPrize(true, board));
    // The tile gets no tap handler, as it is there to be painted.
    if (state.me)
        content->addWidget(new MoxLeaderboardTileWithPrize(
            *state.me, {.isDark = true, .isAlternate = false, .isMe = true}, {}, board));
    auto *rows = new MoxLeaderboardPodiumBottom({}, board);
    // The list is new, so this first call shows its rows at full height at once. On a later call
    // changed rows would start animations, and the grab would catch them halfway.
    rows->setRows(moxLeaderboardFurtherRows(state.board, state.me, expanded));
    content->addWidget(rows);
    content->addSpacing(kBandGap);
    column->addWidget(new MoxBackgroundFieldLeaderboard(board, this));
    column->addWidget(brandBand(this));
}

QPixmap MoxLeaderboardSharePicture::render()
{
    // Laid out and painted as if shown, without reaching the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    // The attribute must be set by now, or the widget would appear on screen. Showing it also
    // brings the resize events in which the podium cards place their medals.
    show();
    adjustSize();
    QPixmap picture = grab();
    hide();
    return picture;
}

} // namespace tovra::mox
