#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/registry/per_request.h"
#include "features/market/domain/model/market_company_types.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmProfileRepository;
class CmUserBloc;

/// The edit-profile page's state: nickname with its availability, favourite industries and
/// whether the statistics are public. The old values come from the community profile at the
/// first read.
class CmUpdateProfileViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        CmUserBloc &userBloc;
        CmProfileRepository &repository;
        NavigationServiceType &navigation;
        /// Every industry group, in the stored order.
        std::function<QCoro::Task<QList<market::CompanySector>>()> loadIndustries;
        /// The display address of an industry's icon.
        std::function<QCoro::Task<QString>(market::CompanySector industry)> iconUrl;
    };

    static constexpr std::chrono::milliseconds kAvailabilityDelay{500};

    explicit CmUpdateProfileViewModel(Deps deps, QObject *parent = nullptr);

    void initData();
    [[nodiscard]] QString getIconUrl(const QString &code) const;
    void toggleSectorChip(const QString &code);
    /// The error text, or none.
    [[nodiscard]] std::optional<QString> validateNickname(const QString &text) const;
    /// Stores the typed text and checks it 500 ms after the last change.
    void setNickname(const QString &text);
    void checkAvailableNickname();
    void setPrivateDataShown(bool shown);
    void update();

    [[nodiscard]] NavigationServiceType &navigation() const { return m_deps.navigation; }
    [[nodiscard]] const QList<market::CompanySector> &industries() const { return m_industries; }
    /// None while a check is pending or the nickname is invalid.
    [[nodiscard]] std::optional<bool> availability() const { return m_availability; }
    [[nodiscard]] const QString &nickname();
    [[nodiscard]] const QSet<QString> &selectedSectorCodes();
    [[nodiscard]] bool privateDataShown();

private:
    void readOldValues();
    [[nodiscard]] QCoro::Task<> loadIndustries();
    [[nodiscard]] QCoro::Task<> askAvailability(QString nickname);

    Deps m_deps;
    QRegularExpression m_pattern{QStringLiteral("^[a-z0-9_]{3,20}$")};
    QList<market::CompanySector> m_industries;
    bool m_industriesLoaded = false;
    QHash<QString, QString> m_iconUrls;
    std::optional<bool> m_availability = true;
    TimerHandle m_debounce;
    bool m_read = false;
    QString m_oldNickname;
    QString m_nickname;
    QSet<QString> m_oldSelectedSectorCodes;
    QSet<QString> m_selectedSectorCodes;
    bool m_oldPrivateDataShown = false;
    bool m_privateDataShown = false;
};

PerRequest registryKind(const CmUpdateProfileViewModel *);

} // namespace tovra::community
