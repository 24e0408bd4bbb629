#pragma once

#include "features/portfolio/domain/portfolio_types.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QSvgWidget;

namespace tovra::portfolio {

/// The choice of sharing picture and asset kind, with "download" and "share".
class PortfolioSharingBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        bool hasStock = false;
        bool hasEtf = false;
        bool hasCoveredWarrant = false;
        std::function<void(PortfolioSharingData)> onShare;
        std::function<void(PortfolioSharingData)> onDownload;
    };

    explicit PortfolioSharingBottomSheet(Args args, QWidget *parent = nullptr);

    [[nodiscard]] PortfolioSharingData selection() const;
    void selectShareType(int index);
    void selectKind(int index);
    /// Whether the kind option takes taps now.
    [[nodiscard]] bool kindEnabled(int index) const;
    /// The picture of card `index`, as drawn for the selected card or the others.
    [[nodiscard]] static QString cardPicturePath(int index, bool selected);
    [[nodiscard]] QSvgWidget *cardPicture(int index) const { return m_pictures.value(index); }

private:
    void render();

    Args m_args;
    int m_shareTypeIndex = 0;
    int m_stockFilterIndex = 0;
    QList<QPushButton *> m_cards;
    QList<QSvgWidget *> m_pictures;
    QList<QPushButton *> m_kinds;
};

} // namespace tovra::portfolio
