#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

class QSettings;

namespace tovra {

/// The plain key-value preferences: an INI file in the folder given at construction. Values keep
/// their kind (boolean, integer, real, text); reading a key as another kind is an error.
/// Never holds a secret.
class PreferenceStore
{
public:
    using Value = std::variant<bool, qint64, double, QString>;

    explicit PreferenceStore(const QString &folder);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] std::optional<Value> value(const QString &key) const;

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;

    void setBool(const QString &key, bool value);
    void setInt(const QString &key, qint64 value);
    void setDouble(const QString &key, double value);
    void setString(const QString &key, const QString &value);
    void remove(const QString &key);
    void clear();
    /// Writes pending changes to disk (also done by itself shortly after each change).
    void sync();

    [[nodiscard]] QString fileName() const;

private:
    void set(const QString &key, const Value &value);
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tovra
