#pragma once

#include "features/mox/data/mox_records.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

namespace tovra::mox {

class MoxLeaderboardPodiumCard;
struct MoxLeaderboardState;

/// "Cập nhật lúc …" of the last ranking, or that it comes soon.
[[nodiscard]] QString moxUpdateLineText(const std::optional<QDateTime> &time);
/// The podium card of `place` (1 to 3).
[[nodiscard]] MoxLeaderboardPodiumCard *moxPodiumCard(int place, const MoxContestant &contestant,
                                                      QWidget *parent);
/// "Bảng xếp hạng" over the larger "SÀN ĐẤU CHỨNG KHOÁN", centred.
[[nodiscard]] QWidget *moxLeaderboardTitle(QWidget *parent);

/// The board as it is shared: the title, the update line, the podium and the rows as shown, on
/// the leaderboard background, over a band with the product's logos and the download QR code.
class MoxLeaderboardSharePicture final : public QWidget
{
    Q_OBJECT

public:
    /// `expanded`: the rows as the screen shows them, all or the first few.
    MoxLeaderboardSharePicture(const MoxLeaderboardState &state, bool expanded, int width,
                               QWidget *parent = nullptr);

    /// The picture laid out off screen at its own height.
    [[nodiscard]] QPixmap render();

    /// The space between the board and the band, and the QR code's side.
    static constexpr int kBandGap = 16;
    static constexpr int kQrSide = 56;
};

} // namespace tovra::mox
