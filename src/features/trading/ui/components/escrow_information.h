#pragma once

#include <QWidget>

#include <functional>

namespace tovra::trading {

/// What the escrow of a covered-warrant purchase is; a sheet.
class EscrowInformation final : public QWidget
{
    Q_OBJECT

public:
    explicit EscrowInformation(std::function<void()> onClose, QWidget *parent = nullptr);
};

} // namespace tovra::trading
