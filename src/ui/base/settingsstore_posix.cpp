/*
 * Keeps registry-style settings, addressed by a backslashed key path and a value name, in one
 * QSettings object shared by the whole process. The path is first turned into a slash-separated
 * group without the program's own prefix, so reads, writes and deletions agree on where an entry
 * lies. Reads give no value for a missing entry, leaving the default to the caller. Writes go to
 * QSettings, and Flush() pushes them out to the file.
 */
#include "base/settingsstore.h"

#include <QSettings>
#include <QStringList>

namespace {

// The configuration file through QSettings' native format.
class QtSettingsStorage : public wirko::SettingsStorage {
 public:
  QtSettingsStorage();  // organisation "Orbeta", application "Wirko"

  bool KeyExists(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  bool ValueExists(const std::string& key, const std::string& name) const override;
  std::optional<int32_t> ReadInteger(const std::string& key,
                                     const std::string& name) const override;
  std::optional<std::string> ReadString(const std::string& key,
                                        const std::string& name) const override;
  void WriteInteger(const std::string& key, const std::string& name, int32_t value) override;
  void WriteString(const std::string& key, const std::string& name,
                   const std::string& value) override;
  void Flush() override;

  // The settings group of a key path: "Software\Orbeta\Wirko\Ustawienia"
  // becomes "Ustawienia".
  static QString GroupOf(const std::string& key);

 private:
  // Mutable because KeyExists(), a const method, has to enter and leave a group.
  mutable QSettings settings_;
};

const QString kApplicationKey = QStringLiteral("Software\\Orbeta\\Wirko");

QString Key(const std::string& key, const std::string& name) {
  const QString group = QtSettingsStorage::GroupOf(key);
  const QString value = QString::fromStdString(name);
  return group.isEmpty() ? value : group + QLatin1Char('/') + value;
}

QtSettingsStorage::QtSettingsStorage()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orbeta"),
                QStringLiteral("Wirko")) {}

QString QtSettingsStorage::GroupOf(const std::string& key) {
  QString path = QString::fromStdString(key);
  if (path.compare(kApplicationKey, Qt::CaseInsensitive) == 0) return QString();
  // Only the prefix is matched without regard to case. Its closing backslash is required:
  // "software\orbeta\wirko\A\B" gives "A/B", while "Software\Orbeta\Wirko2" does not match and
  // becomes "Software/Orbeta/Wirko2".
  if (path.startsWith(kApplicationKey + QLatin1Char('\\'), Qt::CaseInsensitive))
    path = path.mid(kApplicationKey.size() + 1);
  return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool QtSettingsStorage::KeyExists(const std::string& key) const {
  settings_.beginGroup(GroupOf(key));
  // A group exists only through its contents, so a key left without values or subkeys counts as
  // missing. endGroup() has to run before returning, or later lookups would be relative to this
  // group.
  const bool exists = !settings_.childKeys().isEmpty() || !settings_.childGroups().isEmpty();
  settings_.endGroup();
  return exists;
}

void QtSettingsStorage::DeleteKey(const std::string& key) {
  const QString group = GroupOf(key);
  // The program's own key maps to an empty group, and QSettings::remove() with an empty name would
  // wipe every setting, so that call does nothing.
  if (!group.isEmpty()) settings_.remove(group);
}

bool QtSettingsStorage::ValueExists(const std::string& key, const std::string& name) const {
  return settings_.contains(Key(key, name));
}

std::optional<int32_t> QtSettingsStorage::ReadInteger(const std::string& key,
                                                    const std::string& name) const {
  const QVariant value = settings_.value(Key(key, name));
  switch (value.typeId()) {
    case QMetaType::Int:
      return value.toInt();
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      bool ok = false;
      const qlonglong v = value.toLongLong(&ok);
      // 3000000000 is past INT32_MAX (2147483647) and gives no value rather than a wrapped one.
      if (!ok || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
      return static_cast<int32_t>(v);
    }
    // The configuration file holds text, so a number saved by an earlier run comes back as a
    // string.
    case QMetaType::QString:
      return wirko::ParseInt32(value.toString().toStdString());
    default:
      return std::nullopt;  // missing, or a kind of value that is no integer
  }
}

std::optional<std::string> QtSettingsStorage::ReadString(const std::string& key,
                                                       const std::string& name) const {
  const QVariant value = settings_.value(Key(key, name));
  if (!value.isValid()) return std::nullopt;
  // A text with commas in a configuration file reads back as a list.
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(QStringLiteral(", ")).toStdString();
  return value.toString().toStdString();
}

void QtSettingsStorage::WriteInteger(const std::string& key, const std::string& name,
                                   int32_t value) {
  settings_.setValue(Key(key, name), static_cast<int>(value));
}

void QtSettingsStorage::WriteString(const std::string& key, const std::string& name,
                                  const std::string& value) {
  settings_.setValue(Key(key, name), QString::fromStdString(value));
}

void QtSettingsStorage::Flush() { settings_.sync(); }

}  // namespace

wirko::SettingsStorage& SettingsStore() {
  // QSettings settles its file when constructed, so QSettings::setPath() has an effect only before
  // the first call.
  static QtSettingsStorage store;
  return store;
}
