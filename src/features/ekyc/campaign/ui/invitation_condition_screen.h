#pragma once

#include <QWidget>

#include <functional>

namespace tovra::ekyc {

/// The six conditions of the programme, once for the referrer and once for the friend.
[[nodiscard]] QString invitationConditionsHtml(const QString &termsUrl);

/// The programme's conditions, for both sides.
class InvitationConditionScreen final : public QWidget
{
    Q_OBJECT

public:
    InvitationConditionScreen(QString termsUrl, std::function<void()> onBack,
                              QWidget *parent = nullptr);
};

} // namespace tovra::ekyc
