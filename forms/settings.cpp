/*
 * Stores and reads texts through QSettings, with one INI file for each application name. The
 * writers check the names, set the values in memory, then sync and read the status, so that a
 * failed write surfaces as an exception.
 */
#include "settings.h"

#include "errors.h"

#include <QSettings>

namespace forms {

namespace {

void requireNames(const QString& appName, const QString& section, const QString& key) {
    if (appName.isEmpty() || section.isEmpty() || key.isEmpty())
        throw RuntimeError(ErrorKind::InvalidArgument);
}

// QSettings takes the part before the slash as the group: "Window" and "Left" give "Window/Left",
// stored as Left under [Window].
QString entry(const QString& section, const QString& key) {
    return section + u'/' + key;
}

} // namespace

QString settingsFile(const QString& appName) {
    // The name is passed as the organization, with no application, so the file is named after it
    // alone.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, appName).fileName();
}

QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
    requireNames(appName, section, key);
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, appName);
    return store.value(entry(section, key), defaultValue).toString();
}

void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& setting) {
    requireNames(appName, section, key);
    QSettings store(QSettings::IniFormat, QSettings::UserScope, appName);
    store.setValue(entry(section, key), setting);
    // Without this the write could wait for the destructor, too late for status() to report a
    // failure.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw RuntimeError(ErrorKind::FileCannotBeWritten);
}

void saveSettings(const QString& appName, const QString& section,
                  const QList<std::pair<QString, QString>>& keysAndSettings) {
    // A loop of its own, so that one empty key throws before any value is set.
    for (const auto& [key, setting] : keysAndSettings)
        requireNames(appName, section, key);
    QSettings store(QSettings::IniFormat, QSettings::UserScope, appName);
    for (const auto& [key, setting] : keysAndSettings)
        store.setValue(entry(section, key), setting);
    // One sync: the file is locked, merged and rewritten once, with every value in it.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw RuntimeError(ErrorKind::FileCannotBeWritten);
}

} // namespace forms
