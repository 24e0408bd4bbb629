#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tovra {

// Pieces the placeholder blocks and the refresh indicators share.

/// The picture of an empty or failed block: the asset fitted inside when it loads, else a
/// drawn stand-in painted by `standIn(painter, side)`.
class StatePicture final : public QWidget
{
public:
    using StandIn = std::function<void(QPainter &painter, double side)>;

    StatePicture(QString asset, int side, StandIn standIn, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    StandIn m_standIn;
};

/// The centred, wrapping grey message under a placeholder picture.
[[nodiscard]] QLabel *makeStateMessageLabel(const QString &text, QWidget *parent);

/// Prepares a refresh indicator: touches pass through to the list, the height is fixed, and the
/// returned timer turns `*angle` by 8 degrees every 16 ms while it runs.
[[nodiscard]] QTimer *setUpRefreshIndicator(QWidget *indicator, int height, int *angle);
/// Turns the spinner while `spinning`, stops it otherwise, and repaints.
void setRefreshSpinning(QWidget *indicator, QTimer *tick, bool spinning);

} // namespace tovra
