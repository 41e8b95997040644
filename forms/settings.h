#pragma once
// Per-user settings: texts stored under an application name, a section and a key.
//
// Each application name has its own INI file, "<name>.ini" in the user's XDG configuration folder
// ($XDG_CONFIG_HOME, else ~/.config); a section is an INI group. A key with no stored value reads
// as the given default. An empty application name, section or key is an invalid-argument
// run-time error, a store that cannot be written a file-cannot-be-written error.

#include <QList>
#include <QString>

#include <utility>

namespace forms {

QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting);
// Stores several keys of one section at once: another program storing the same keys at the same
// moment leaves either all of these values or all of its own, never a mixture.
void saveSettings(const QString& appName, const QString& section,
                  const QList<std::pair<QString, QString>>& keysAndSettings);

// The INI file that holds the settings of `appName`.
QString settingsFile(const QString& appName);

} // namespace forms
