#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::mox {

class MoxPortfolioNotifier;

/// The stop sheet "Bạn muốn dừng thi đấu?": what stopping means, "Không" and "Dừng thi đấu".
class MoxCancelDialog final : public QWidget
{
    Q_OBJECT

public:
    MoxCancelDialog(MoxPortfolioNotifier &notifier, NavigationServiceType &navigation,
                    QWidget *parent = nullptr);
};

} // namespace tovra::mox
