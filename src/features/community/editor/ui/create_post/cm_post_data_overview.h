#pragma once

#include "features/community/data/cm_create_post_records.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

/// The preview of the post editor's attachment, with the remove button where the user may
/// drop it (an order the editor was opened for and a shared room stay). An alert's card takes
/// the two prices; every change goes to `onChange`.
class CmPostDataOverview final : public QWidget
{
public:
    using Change = std::function<void(std::optional<CmUiPostData>)>;

    CmPostDataOverview(CmUiPostData data, Change onChange, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);

    [[nodiscard]] const CmUiPostData &data() const { return m_data; }
    [[nodiscard]] QWidget *removeButton() const { return m_remove; }
    /// The alert card's fields; null for the other kinds.
    [[nodiscard]] QLineEdit *targetPriceField() const { return m_target; }
    [[nodiscard]] QLineEdit *cutLossPriceField() const { return m_cutLoss; }

    /// The alert prices' bound, the same as a deposit's.
    static constexpr qint64 kMaxPrice = 100000000000;
    /// A GIF's box: half as high as the editor's column is wide.
    static constexpr int kGifHeight = 184;
    /// What a price field shows after `typed`, given what it showed before: digits only, no
    /// leading zero, nothing above the bound; none keeps the previous text.
    [[nodiscard]] static std::optional<qint64> acceptPrice(const QString &previous,
                                                           const QString &typed);

private:
    QWidget *imageCard(const MediaFile &file);
    QWidget *gifCard(const GifMedia &gif);
    QWidget *orderCard(const buysell::Order &order);
    QWidget *watchListCard(const watch_list::WatchList &list);
    QWidget *alertCard(const CmUiAlertData &alert);
    QWidget *roomCard(const CmRoomBasics &room);
    QWidget *amaCard();
    QLineEdit *priceField(const QString &hint, std::optional<qint64> value,
                          std::function<void(std::optional<qint64>)> report, QWidget *parent);

    CmUiPostData m_data;
    Change m_onChange;
    NavigationServiceType &m_navigation;
    QWidget *m_remove = nullptr;
    QLineEdit *m_target = nullptr;
    QLineEdit *m_cutLoss = nullptr;
};

} // namespace tovra::community
