// Stores the settings given on its command line, "application section times key=value...", as
// one program does, the given number of times over, once a line arrives on its input: a test
// starts several and then lets them write at the same moment. Exits with 1 when the store cannot
// be written.

#include "forms/errors.h"
#include "forms/settings.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const int times = std::atoi(argv[3]);
    QList<std::pair<QString, QString>> keysAndSettings;
    for (int index = 4; index < argc; ++index) {
        const QString pair = QString::fromLocal8Bit(argv[index]);
        const qsizetype equals = pair.indexOf(u'=');
        keysAndSettings.append({pair.left(equals), pair.mid(equals + 1)});
    }
    std::string go;
    std::getline(std::cin, go);
    try {
        for (int time = 0; time < times; ++time)
            forms::saveSettings(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                keysAndSettings);
    } catch (const forms::RuntimeError&) {
        return 1;
    }
    return 0;
}
