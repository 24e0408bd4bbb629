#include "features/totp/ui/screen/totp_manage_screen.h"

#include "features/totp/ui/widget/totp_app_bar.h"
#include "features/totp/ui/widget/totp_wrapper.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::totp {

namespace {

QPushButton *totpManageRow(const QString &title, std::function<void()> action)
{
    auto *row = new QPushButton(title + QStringLiteral("  ›"));
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(52);
    row->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background:white;color:black;font-size:14px;text-align:left;}"));
    QObject::connect(row, &QPushButton::clicked, row, [action = std::move(action)] {
        if (action)
            action();
    });
    return row;
}

} // namespace

TotpManageScreen::TotpManageScreen(std::function<void()> onChangePin, std::function<void()> onRules,
                                   std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
{
    auto *list = new QWidget;
    list->setStyleSheet(QStringLiteral("background:white;"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(0);
    column->addWidget(totpManageRow(QStringLiteral("Đổi mật khẩu"), std::move(onChangePin)));
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:#E0E0E0;"));
    column->addWidget(divider);
    column->addWidget(totpManageRow(QStringLiteral("Điều khoản điều kiện"), std::move(onRules)));
    column->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new TotpWrapper(new TotpAppBar(QStringLiteral("TOTP"), false, std::move(onBack)), list));
}

} // namespace tovra::totp
