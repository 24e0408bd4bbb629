#pragma once

#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <QWidget>

namespace tovra::portfolio {

/// How a picture's bands are laid out for off-screen rendering.
enum class ShareTemplateMeidQuery : quint8 { normal, material_widget, material_app };

/// The frame of every sharing picture: the content on a blue gradient above the brand band
/// with the download QR code. Amounts never appear in the pictures.
class SharingTemplate final : public QWidget
{
    Q_OBJECT

public:
    SharingTemplate(QWidget *content, ShareTemplateMeidQuery mode, QWidget *parent = nullptr);
    [[nodiscard]] ShareTemplateMeidQuery mode() const { return m_mode; }

private:
    ShareTemplateMeidQuery m_mode;
};

class ProfitLossSharing final : public QWidget
{
    Q_OBJECT

public:
    explicit ProfitLossSharing(const market::Wallet &wallet, QWidget *parent = nullptr);
};

class ShareDistribution final : public QWidget
{
    Q_OBJECT

public:
    /// At most five groups; `totalValue` is the kind's whole value.
    ShareDistribution(const QList<AssetsChartSector> &sectors, qint64 totalValue,
                      QWidget *parent = nullptr);
};

class ShareStock final : public QWidget
{
    Q_OBJECT

public:
    /// At most eight holdings.
    explicit ShareStock(const QList<market::HoldingStock> &holdings, QWidget *parent = nullptr);
};

} // namespace tovra::portfolio
