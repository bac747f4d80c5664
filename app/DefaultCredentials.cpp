/*
 * Finds the starting text for the login boxes, taking the environment variable first and then
 * scanning the configuration file line by line until the key turns up.
 */
#include "DefaultCredentials.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

QString DefaultConfigFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vantrel.conf"));
}

QString ReadDefaultCredentials(const QString& configFile)
{
    if (qEnvironmentVariableIsSet(DEFAULT_CREDENTIALS_ENV))
        return qEnvironmentVariable(DEFAULT_CREDENTIALS_ENV);

    QFile file(configFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Splitting at the first '=' lets the value contain more of them: "key = a=b" yields
        // "a=b". When a key is repeated, its first entry wins.
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            continue;
        if (trimmed.left(equals).trimmed() == QLatin1String(DEFAULT_CREDENTIALS_KEY))
            return trimmed.mid(equals + 1).trimmed();
    }
    return {};
}
