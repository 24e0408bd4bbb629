/*
 * Keeps the edited profile values beside the ones first read, so that saving can tell whether
 * anything changed. The old values are read lazily on first use, and each edit makes sure of that
 * before it writes. The sector list and the nickname check run as coroutines that may outlive this
 * object, so they test a QPointer after waiting before they touch members. The nickname check
 * decides whether update() may go on, and the result leaves as an event to the user bloc.
 */
#include "features/community/profiles/ui/update_profile/cm_update_profile_view_model.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_profile_records.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::community {

CmUpdateProfileViewModel::CmUpdateProfileViewModel(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{}

void CmUpdateProfileViewModel::readOldValues()
{
    // The flag is set before the record is looked at, so only the first call reads. Later calls
    // can therefore not overwrite edits, and a record that arrives after the first call is not
    // taken up.
    if (std::exchange(m_read, true))
        return;
    const auto &record = cmUser().profile();
    if (!record)
        return;
    const CmProfile profile = CmProfile::fromAccount(*record);
    m_oldNickname = m_nickname = profile.nickname;
    for (const CmFavoriteSector &sector : profile.favouriteIndustries)
        m_oldSelectedSectorCodes.insert(sector.code);
    // Copied once the old set is complete, so both start equal and an untouched form counts as
    // unchanged in update().
    m_selectedSectorCodes = m_oldSelectedSectorCodes;
    m_oldPrivateDataShown = m_privateDataShown = profile.isAnalysisPublic;
}

const QString &CmUpdateProfileViewModel::nickname()
{
    readOldValues();
    return m_nickname;
}

const QSet<QString> &CmUpdateProfileViewModel::selectedSectorCodes()
{
    readOldValues();
    return m_selectedSectorCodes;
}

bool CmUpdateProfileViewModel::privateDataShown()
{
    readOldValues();
    return m_privateDataShown;
}

// Meant to be called once, since each successful load appends to the list.
void CmUpdateProfileViewModel::initData()
{
    launch(this, loadIndustries());
}

QCoro::Task<> CmUpdateProfileViewModel::loadIndustries()
{
    const QPointer<CmUpdateProfileViewModel> self(this);
    QList<market::CompanySector> groups;
    try {
        auto task = m_deps.loadIndustries();
        groups = co_await std::move(task);
    } catch (...) {
        // The area keeps its loading indicator.
        TrackingService::shared().recordError(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    // All lookups are started before the first is awaited, as QCoro tasks begin running when
    // called, so the waits overlap.
    std::vector<std::pair<QString, QCoro::Task<QString>>> lookups;
    for (const market::CompanySector &group : groups)
        lookups.emplace_back(group.code, m_deps.iconUrl(group));
    QHash<QString, QString> urls;
    std::vector<std::exception_ptr> failures;
    for (auto &[code, lookup] : lookups) {
        try {
            QString url = co_await std::move(lookup);
            urls.insert(code, std::move(url));
        } catch (...) {
            // Failures are kept in a local list because the object may be gone by now; they are
            // reported after the check below. If one of three lookups fails, all three sectors
            // still appear and two have a URL.
            failures.push_back(std::current_exception());
        }
    }
    if (!self)
        co_return;
    for (const auto &failure : failures)
        trackError(failure);
    // List and URLs are stored before changed() is emitted, because listeners read both during the
    // signal.
    m_industries.append(groups);
    m_iconUrls.insert(urls);
    m_industriesLoaded = true;
    Q_EMIT changed();
}

QString CmUpdateProfileViewModel::getIconUrl(const QString &code) const
{
    return m_iconUrls.value(code);
}

void CmUpdateProfileViewModel::toggleSectorChip(const QString &code)
{
    readOldValues();
    // remove() returns false when the code was not selected, and only then is it inserted.
    if (!m_selectedSectorCodes.remove(code))
        m_selectedSectorCodes.insert(code);
    Q_EMIT changed();
}

std::optional<QString> CmUpdateProfileViewModel::validateNickname(const QString &text) const
{
    if (text.isEmpty())
        return i18n(QStringLiteral("cm_update_profile_need_nickname"));
    if (!m_pattern.match(text).hasMatch())
        return i18n(QStringLiteral("cm_update_profile_nickname_rule"));
    return std::nullopt;
}

void CmUpdateProfileViewModel::setNickname(const QString &text)
{
    readOldValues();
    m_nickname = text;
    checkAvailableNickname();
}

void CmUpdateProfileViewModel::setPrivateDataShown(bool shown)
{
    readOldValues();
    m_privateDataShown = shown;
}

void CmUpdateProfileViewModel::checkAvailableNickname()
{
    readOldValues();
    // Dropping the pending check and the last answer first means an earlier result cannot count
    // for the new text; until a new answer arrives, update() does nothing.
    m_debounce.cancel();
    m_availability.reset();
    Q_EMIT changed();
    if (m_nickname == m_oldNickname) {
        m_availability = true;
        Q_EMIT changed();
        return;
    }
    // Each edit restarts the delay, so quick typing leads to one request, for the last text. An
    // invalid text is not asked about and its availability stays empty.
    m_debounce = clock().singleShot(kAvailabilityDelay, [this] {
        if (validateNickname(m_nickname))
            return;
        launch(this, askAvailability(m_nickname));
    });
}

QCoro::Task<> CmUpdateProfileViewModel::askAvailability(QString nickname)
{
    const QPointer<CmUpdateProfileViewModel> self(this);
    // Taken before the wait, so the error dialog can be shown without touching this object, which
    // may be gone by then.
    NavigationServiceType &navigation = m_deps.navigation;
    std::exception_ptr failure;
    bool available = false;
    try {
        auto task = m_deps.repository.checkAvailableNickname(nickname);
        available = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        navigation.showExceptionDialog(failure);
        co_return;
    }
    // An answer for a text the user has typed on from is not the current one.
    if (!self || self->m_nickname != nickname)
        co_return;
    m_availability = available;
    Q_EMIT changed();
}

void CmUpdateProfileViewModel::update()
{
    readOldValues();
    // Stops for a taken name as well as for an empty, still unknown answer.
    if (m_availability != true)
        return;
    // Compares values, not actions: a chip switched on and off again leaves equal sets, so the
    // screen just closes and nothing is sent.
    if (m_privateDataShown == m_oldPrivateDataShown && m_nickname == m_oldNickname &&
        m_selectedSectorCodes == m_oldSelectedSectorCodes) {
        m_deps.navigation.pop();
        return;
    }
    CmUpdatableProfileData data{.oldNickname = m_oldNickname,
                                .newNickname = m_nickname,
                                .favouriteIndustries = {},
                                .isAnalysisPublic = m_privateDataShown};
    if (m_industriesLoaded) {
        // Walks the loaded list, so the favourites go out in its order; the set of codes has none.
        for (const market::CompanySector &industry : m_industries)
            if (m_selectedSectorCodes.contains(industry.code))
                data.favouriteIndustries.append(
                    CmFavoriteSector::from(industry, getIconUrl(industry.code)));
    } else if (const auto &record = cmUser().profile()) {
        // Without the list the choice could not change: keep what the member has.
        data.favouriteIndustries = CmProfile::fromAccount(*record).favouriteIndustries;
    }
    m_deps.userBloc.add(CmUpdateUserProfileEvent{std::move(data)});
}

} // namespace tovra::community
