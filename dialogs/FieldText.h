#pragma once
// Reading a box the way the record fields take it: at most a given number of UTF-16
// units, then the 8-bit form.

#include <QByteArray>
#include <QString>

// The first `units` UTF-16 units of `text`, one fewer when the cut would split a
// surrogate pair, so that no character is broken.
QString LeadingUnits(const QString& text, qsizetype units);

// The 8-bit form of LeadingUnits(text, units).
QByteArray LeadingUnits8(const QString& text, qsizetype units);
