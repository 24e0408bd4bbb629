#pragma once

#include <QWidget>

#include <functional>

namespace tovra::trading {

/// How a covered-warrant order is valued before it is matched; a sheet.
class CWWarningMatchedPrice final : public QWidget
{
    Q_OBJECT

public:
    explicit CWWarningMatchedPrice(bool isSell, std::function<void()> onClose,
                                   QWidget *parent = nullptr);
};

} // namespace tovra::trading
