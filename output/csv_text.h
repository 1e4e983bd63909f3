#pragma once
// Comma-separated text as RFC 4180 describes it: fields separated by commas, records ended by
// CR LF, and a field that holds a comma, a double quote, a line break or leading or trailing
// blanks enclosed in double quotes, with its own double quotes doubled.

#include <QByteArray>
#include <QString>
#include <QStringList>

// One field, quoted where it needs to be.
QString csv_field(const QString &text);

// One record: the fields joined by commas, ended by CR LF.
QString csv_record(const QStringList &fields);

// Lengths in internal units (1/100000 inch) as millimetres with four decimals or inches with
// five, rounded half away from zero and never written as "-0.0000".
QString csv_millimetres(qint64 value);
QString csv_inches(qint64 value);
