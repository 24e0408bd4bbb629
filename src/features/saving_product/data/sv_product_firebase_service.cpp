/*
 * Reads two documents of the savings collection and converts them to domain types. Each public
 * call fetches its document afresh through readSavingDocument, then hands the data to a static
 * reader that needs no connection. Nothing is cached between calls.
 */
#include "features/saving_product/data/sv_product_firebase_service.h"

#include "core/json/json_reader.h"
#include "platform/firestore/document_client.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::saving_product {

namespace {

const QString kSavingRef = QStringLiteral("savings");

QTime requireTime(const nlohmann::ordered_json &data, const char *key)
{
    // A text such as "08:30" passes; "24:00" has the right form but is no valid time, so it
    // throws.
    const QTime time = QTime::fromString(json::requireString(data, key), QStringLiteral("HH:mm"));
    if (!time.isValid())
        throw json::JsonFormatError(std::string(key) + " is not a time of day");
    return time;
}

// The client is held by reference across the await and must outlive the task; the name is copied
// into the coroutine.
QCoro::Task<nlohmann::ordered_json> readSavingDocument(firestore::DocumentClient &documents,
                                                       QString name)
{
    const QString path = kSavingRef + QLatin1Char('/') + name;
    auto reading = documents.get(path);
    const firestore::DocumentSnapshot snapshot = co_await std::move(reading);
    if (!snapshot.exists)
        throw std::runtime_error("savings document " + name.toStdString() + " is missing");
    nlohmann::ordered_json data = snapshot.data;
    co_return data;
}

} // namespace

// The function is stored, not its result, so the client is asked for again at each read.
SvProductFirebaseServiceImpl::SvProductFirebaseServiceImpl(Documents documents)
    : m_documents(std::move(documents))
{}

SvProductTimeChecking
SvProductFirebaseServiceImpl::timeCheckingFrom(const nlohmann::ordered_json &data)
{
    return {requireTime(data, "start_time"), requireTime(data, "end_time")};
}

SvProductAccount SvProductFirebaseServiceImpl::accountFrom(const nlohmann::ordered_json &data)
{
    // Missing counts do not fail: the maximum falls back to -1, which stays distinct from a real
    // 0, and the number to 0.
    return {json::optionalInt(data, "max_account").value_or(-1),
            json::optionalInt(data, "number_account").value_or(0)};
}

QCoro::Task<SvProductTimeChecking> SvProductFirebaseServiceImpl::checkingTime()
{
    auto reading = readSavingDocument(m_documents(), QStringLiteral("time_checking"));
    const nlohmann::ordered_json data = co_await std::move(reading);
    co_return timeCheckingFrom(data);
}

QCoro::Task<SvProductAccount> SvProductFirebaseServiceImpl::getTotalAccount()
{
    auto reading = readSavingDocument(m_documents(), QStringLiteral("account"));
    const nlohmann::ordered_json data = co_await std::move(reading);
    co_return accountFrom(data);
}

} // namespace tovra::saving_product
