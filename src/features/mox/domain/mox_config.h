#pragma once

#include "features/mox/data/mox_records.h"

#include <QCoroTask>
#include <QDateTime>

#include <memory>
#include <optional>

namespace tovra::mox {

class MoxService;

/// The contest's configuration and its period, one for the application. Times compare as
/// instants; "now" is Vietnam time of the corrected clock.
class MoxConfig
{
public:
    static constexpr qint64 kRegistrationStep = 500'000;
    static constexpr qint64 kTransferMinimum = 10'000;

    explicit MoxConfig(std::unique_ptr<MoxService> service,
                       qint64 registrationStep = kRegistrationStep,
                       qint64 transferMinimum = kTransferMinimum);
    ~MoxConfig();

    [[nodiscard]] MoxService &service() { return *m_service; }
    /// The step by which the first transfer is raised or lowered, đồng.
    [[nodiscard]] qint64 registrationStep() const { return m_registrationStep; }
    /// The smallest later transfer, đồng.
    [[nodiscard]] qint64 transferMinimum() const { return m_transferMinimum; }
    /// None until the first successful fetch; never cleared.
    [[nodiscard]] const std::optional<MoxConfigData> &data() const { return m_data; }
    void setData(std::optional<MoxConfigData> data) { m_data = std::move(data); }

    /// The configuration's start, or 14 November 2022 09:00 (device-local) without one.
    [[nodiscard]] QDateTime startTime() const;
    /// The configuration's end, or 6 January 2023 15:00 (device-local) without one.
    [[nodiscard]] QDateTime endTime() const;
    [[nodiscard]] QDateTime nowTime() const;
    /// Strictly between the start and the end.
    [[nodiscard]] bool inEvent() const { return inEventAt(nowTime()); }
    [[nodiscard]] bool beforeEvent() const { return beforeEventAt(nowTime()); }
    [[nodiscard]] bool afterEvent() const { return afterEventAt(nowTime()); }
    [[nodiscard]] bool inEventAt(const QDateTime &now) const;
    [[nodiscard]] bool beforeEventAt(const QDateTime &now) const;
    [[nodiscard]] bool afterEventAt(const QDateTime &now) const;

    /// Fetches the configuration; a failure is recorded and keeps the previous one. Never
    /// fails.
    [[nodiscard]] QCoro::Task<> fetchConfig();

private:
    std::unique_ptr<MoxService> m_service;
    qint64 m_registrationStep;
    qint64 m_transferMinimum;
    std::optional<MoxConfigData> m_data;
};

} // namespace tovra::mox
