#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <QCoroTask>
#include <QObject>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The prompts of a card side's camera page.
class TakeCameraCubit final : public QObject
{
    Q_OBJECT

public:
    explicit TakeCameraCubit(NavigationServiceType &navigation, QObject *parent = nullptr);

    /// The camera could not start: offers the system settings, then closes the camera page.
    [[nodiscard]] QCoro::Task<> openSettings();
    /// "Use" pressed while no picture is held.
    void openTakeImageFailure();

private:
    NavigationServiceType &m_navigation;
};

/// Says the picture cannot be used and asks for another.
class TakeImageFailure final : public DialogCard
{
    Q_OBJECT

public:
    explicit TakeImageFailure(QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
