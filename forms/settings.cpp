/*
 * Keeps per-user texts in an INI file through QSettings. Reading and writing check their names
 * first, then open a store of their own, so no QSettings object outlives a call.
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

// QSettings splits at the slash: section "View" with key "Width" becomes Width under [View].
QString entry(const QString& section, const QString& key) {
    return section + u'/' + key;
}

} // namespace

QString settingsFile(const QString& appName) {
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
    // setValue reports no failure; sync writes the file now, so that status can tell.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw RuntimeError(ErrorKind::FileCannotBeWritten);
}

} // namespace forms
