#pragma once

#include "features/account/data/user_backend.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace tovra {
class NavigationServiceType;
class TapArea;
} // namespace tovra

namespace tovra::update_account {

class UpdateAccountChangeNotifier;

/// "Chỉnh sửa thông tin cá nhân": name, phone, e-mail, the document link and the contact
/// address; "Lưu" checks and sends the request.
class UpdateAccountScreen final : public QWidget
{
    Q_OBJECT

public:
    UpdateAccountScreen(NavigationServiceType &navigation, account::UserBackend record,
                        QWidget *parent = nullptr);
    ~UpdateAccountScreen() override;

    [[nodiscard]] UpdateAccountChangeNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] QLineEdit *field(const QString &name) const;
    void save();

private:
    void render();

    UpdateAccountChangeNotifier *m_notifier;
    TapArea *m_province = nullptr;
    TapArea *m_district = nullptr;
    TapArea *m_ward = nullptr;
    QPlainTextEdit *m_street = nullptr;
};

} // namespace tovra::update_account
