#pragma once

#include <QString>

#include <exception>

namespace tovra::saving_product {

/// The request id of one confirming control: made at its first attempt and kept while an
/// attempt's answer may have gone through, so that the retry is recognised and answered as the
/// first; dropped once an answer is certain, so that the next action is a new one.
class SavingRequestId
{
public:
    [[nodiscard]] QString take();
    /// After an attempt; no failure is a success.
    void settle(const std::exception_ptr &failure);

private:
    QString m_id;
};

} // namespace tovra::saving_product
